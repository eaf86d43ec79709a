/*
 * Resolves file names and ids to open descriptors under a list of base paths and serves blocking
 * reads from them. Init registers the object as resolver if there is none and creates the device;
 * Term undoes both. Both forms of Open end in OpenRelative, which checks the name, adds the
 * language folder and fills the AkFileDesc that Read and Close then use. The lock covers the base
 * paths, the device id and the registration flag, and it is not held during calls into the
 * streaming manager or the file system.
 */
#include "CAkFilePackageLowLevelIOBlocking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

CAkFilePackageLowLevelIOBlocking::~CAkFilePackageLowLevelIOBlocking() = default;

AKRESULT CAkFilePackageLowLevelIOBlocking::Init(const AkDeviceSettings& deviceSettings, bool)
{
    // Opening is always synchronous with this hook, whatever is asked.
    if (deviceSettings.schedulerType != AK_SCHEDULER_BLOCKING) {
        return AK_Fail;
    }
    // A resolver that is already set stays in place, and the flag then stays false so that Term
    // leaves it alone.
    if (AK::StreamMgr::GetFileLocationResolver() == nullptr) {
        AK::StreamMgr::SetFileLocationResolver(this);
        const std::lock_guard guard(lock);
        registeredAsResolver = true;
    }
    // Runs without the lock: std::mutex is not recursive, so a call back into this object from
    // here would deadlock.
    const AkDeviceID created = AK::StreamMgr::CreateDevice(deviceSettings, this);
    const std::lock_guard guard(lock);
    deviceId = created;
    // After a failure the registration stays until Term, which goes by the flag and not by the
    // device id.
    return created == AK_INVALID_DEVICE_ID ? AK_Fail : AK_Success;
}

void CAkFilePackageLowLevelIOBlocking::Term()
{
    // The state is taken and reset under the lock first, so a second Term finds nothing to undo
    // and the manager calls below run unlocked.
    bool wasRegistered = false;
    AkDeviceID device = AK_INVALID_DEVICE_ID;
    {
        const std::lock_guard guard(lock);
        basePaths.clear();
        wasRegistered = registeredAsResolver;
        registeredAsResolver = false;
        device = deviceId;
        deviceId = AK_INVALID_DEVICE_ID;
    }
    // Another resolver may have replaced this one since Init; it must not be removed.
    if (wasRegistered && AK::StreamMgr::GetFileLocationResolver() == this) {
        AK::StreamMgr::SetFileLocationResolver(nullptr);
    }
    if (device != AK_INVALID_DEVICE_ID) {
        AK::StreamMgr::DestroyDevice(device);
    }
}

AKRESULT CAkFilePackageLowLevelIOBlocking::AddBasePath(const AkOSChar* basePath)
{
    if (basePath == nullptr || *basePath == '\0') {
        return AK_InvalidParameter;
    }
    std::string path = basePath;
    // The closing slash lets OpenRelative join path and name by plain concatenation.
    if (path.back() != '/') {
        path += '/';
    }
    // Room for the language folder and its separator.
    const std::string language = AK::StreamMgr::GetCurrentLanguage();
    // With a 7-letter language, a path of 251 characters gives 259 and fits, one of 252 gives 260
    // and is refused. The file name is not counted, so OpenRelative tests the full length again.
    if (path.size() + language.size() + 1 >= kMaxPath) {
        return AK_InvalidParameter;
    }
    const std::lock_guard guard(lock);
    basePaths.push_back(std::move(path));
    return AK_Success;
}

// The clearing has its own lock scope because AddBasePath takes the lock itself. A refused path
// leaves the list empty.
AKRESULT CAkFilePackageLowLevelIOBlocking::SetBasePath(const AkOSChar* basePath)
{
    {
        const std::lock_guard guard(lock);
        basePaths.clear();
    }
    return AddBasePath(basePath);
}

AkDeviceID CAkFilePackageLowLevelIOBlocking::DeviceId() const
{
    const std::lock_guard guard(lock);
    return deviceId;
}

std::vector<std::string> CAkFilePackageLowLevelIOBlocking::BasePaths() const
{
    const std::lock_guard guard(lock);
    return basePaths;
}

bool CAkFilePackageLowLevelIOBlocking::IsSafeRelativeName(const std::string& name)
{
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // The test includes the end position so that a trailing slash is caught: for "a/" the second
    // round starts at 2, finds an empty segment and refuses the name.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment(name.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    for (const char c : name) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and UTF-8
        // names would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7F) {
            return false;
        }
    }
    return true;
}

AKRESULT CAkFilePackageLowLevelIOBlocking::Open(const AkOSChar* fileName, AkOpenMode mode,
                                                const AkFileSystemFlags* flags, bool& syncOpen, AkFileDesc& out)
{
    // Must come before the call below, which builds a std::string from the pointer.
    if (fileName == nullptr) {
        return AK_InvalidParameter;
    }
    return OpenRelative(fileName, mode, flags, syncOpen, out);
}

AKRESULT CAkFilePackageLowLevelIOBlocking::Open(AkFileID fileId, AkOpenMode mode, const AkFileSystemFlags* flags,
                                                bool& syncOpen, AkFileDesc& out)
{
    // Id 123 becomes "123.wem" for media and "123.bnk" otherwise, also when flags is null.
    const bool media = flags != nullptr && flags->fileType == AkFileType_Media;
    return OpenRelative(std::to_string(fileId) + (media ? ".wem" : ".bnk"), mode, flags, syncOpen, out);
}

AKRESULT CAkFilePackageLowLevelIOBlocking::OpenRelative(const std::string& name, AkOpenMode mode,
                                                        const AkFileSystemFlags* flags, bool& syncOpen,
                                                        AkFileDesc& out)
{
    // The game only reads; and a name from bank data may not leave the bank folder.
    if (mode != AK_OpenModeRead || !IsSafeRelativeName(name)) {
        return AK_InvalidParameter;
    }
    std::string relative = name;
    if (flags != nullptr && flags->isLanguageSpecific) {
        const std::string language = AK::StreamMgr::GetCurrentLanguage();
        // The language must be a single folder name. An empty one fails as well, so
        // language-specific files are not found until a language is set.
        if (!IsSafeRelativeName(language) || language.find('/') != std::string::npos) {
            return AK_FileNotFound;
        }
        relative = language + "/" + name;
    }
    // Works on a copy, so a base path added or cleared meanwhile cannot invalidate the loop, and
    // slow file access does not hold the lock.
    std::vector<std::string> paths;
    AkDeviceID device = AK_INVALID_DEVICE_ID;
    {
        const std::lock_guard guard(lock);
        paths = basePaths;
        device = deviceId;
    }
    syncOpen = true;
    // A later base path hides earlier ones: after adding "base/" and then "patch/", "patch/1.bnk"
    // wins over "base/1.bnk". A path that fails in any way just passes the search on to the next.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        const std::string full = *it + relative;
        if (full.size() >= kMaxPath) {
            continue;
        }
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        // Opening a directory for reading succeeds on POSIX systems, so the file type has to be
        // checked on the descriptor.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            continue;
        }
        out.fileSize = info.st_size;
        // The descriptor now belongs to the holder of the AkFileDesc, who must hand it to Close.
        out.handle = fd;
        out.deviceId = device;
        return AK_Success;
    }
    return AK_FileNotFound;
}

AKRESULT CAkFilePackageLowLevelIOBlocking::Read(AkFileDesc& file, const AkIoHeuristics&, void* buffer,
                                                AkIOTransferInfo& transfer)
{
    if (file.handle < 0 || buffer == nullptr || transfer.requestedSize > transfer.bufferSize) {
        return AK_InvalidParameter;
    }
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One pread may deliver less than asked, so the loop goes on from where it stopped. The
    // position is passed explicitly and the descriptor's own offset stays unchanged, so reads of
    // one file do not disturb each other.
    while (done < transfer.requestedSize) {
        const ssize_t got = ::pread(static_cast<int>(file.handle), bytes + done, transfer.requestedSize - done,
                                    static_cast<off_t>(transfer.filePosition + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 is the end of the file: a request reaching past it fails, though the
        // buffer may already hold its first part.
        if (got <= 0) {
            return AK_Fail;
        }
        done += static_cast<std::size_t>(got);
    }
    return AK_Success;
}

AKRESULT CAkFilePackageLowLevelIOBlocking::Close(AkFileDesc& file)
{
    if (file.handle < 0) {
        return AK_InvalidParameter;
    }
    ::close(static_cast<int>(file.handle));
    // A second Close then gets AK_InvalidParameter and cannot close a descriptor number that the
    // system has since reused.
    file.handle = -1;
    return AK_Success;
}

AkUInt32 CAkFilePackageLowLevelIOBlocking::GetBlockSize(AkFileDesc&)
{
    // Plain files: any position and size may be read.
    return 1;
}
