#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "AkStreamMgr.h"

// The blocking file I/O hook of the streaming device: it resolves file names
// and ids to files under its base paths and reads them with blocking reads.
// Names come from bank data, so only plain relative names are opened: no
// absolute path, no "." or ".." segment, no empty segment, no backslash or
// control character. Its state is guarded by its lock, since the streaming
// manager may call it from any thread. It must outlive the sound engine.
class CAkFilePackageLowLevelIOBlocking final : public AK::StreamMgr::IAkFileLocationResolver,
                                               public AK::StreamMgr::IAkIOHookBlocking {
public:
    // Longest full path accepted, as on the platform the banks were made for.
    static constexpr std::size_t kMaxPath = 260;

    CAkFilePackageLowLevelIOBlocking() = default;
    ~CAkFilePackageLowLevelIOBlocking();
    CAkFilePackageLowLevelIOBlocking(const CAkFilePackageLowLevelIOBlocking&) = delete;
    CAkFilePackageLowLevelIOBlocking& operator=(const CAkFilePackageLowLevelIOBlocking&) = delete;

    // Accepts only the blocking scheduler; registers as the file-location
    // resolver when there is none, then creates the streaming device. Files
    // are always opened synchronously (asynchronous opening stays off).
    AKRESULT Init(const AkDeviceSettings& deviceSettings, bool asyncOpen = false);
    // Undoes only what Init did: drops the base paths, unregisters as resolver
    // while still registered, destroys the device when one was created.
    void Term();

    // Adds a base path (searched newest first); it must fit, with the current
    // language's folder, within kMaxPath.
    AKRESULT AddBasePath(const AkOSChar* basePath);
    AKRESULT SetBasePath(const AkOSChar* basePath);

    AkDeviceID DeviceId() const;
    std::vector<std::string> BasePaths() const;

    AKRESULT Open(const AkOSChar* fileName, AkOpenMode mode, const AkFileSystemFlags* flags, bool& syncOpen,
                  AkFileDesc& out) override;
    AKRESULT Open(AkFileID fileId, AkOpenMode mode, const AkFileSystemFlags* flags, bool& syncOpen,
                  AkFileDesc& out) override;
    AKRESULT Read(AkFileDesc& file, const AkIoHeuristics& heuristics, void* buffer,
                  AkIOTransferInfo& transfer) override;
    AKRESULT Close(AkFileDesc& file) override;
    AkUInt32 GetBlockSize(AkFileDesc& file) override;

    // True for a name that stays inside the folder it is appended to.
    static bool IsSafeRelativeName(const std::string& name);

private:
    AKRESULT OpenRelative(const std::string& name, AkOpenMode mode, const AkFileSystemFlags* flags, bool& syncOpen,
                          AkFileDesc& out);

    mutable std::mutex lock;
    std::vector<std::string> basePaths;
    AkDeviceID deviceId = AK_INVALID_DEVICE_ID;
    bool registeredAsResolver = false;
};
