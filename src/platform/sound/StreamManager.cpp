/*
 * Keeps a table of blocking I/O devices and reads whole files through them. Both ReadFile
 * overloads ask the resolver to open the file, then pass the descriptor to ReadOpened, which finds
 * the device named in it, reads chunk after chunk through that device's hook and closes the
 * descriptor. A resolver must be set and a device created before a read can succeed.
 */
#include "StreamManager.h"

#include <algorithm>

#include "AkTestSeams.h"
#include "SoundPlatform.h"

StreamManager::StreamManager(const AkStreamMgrSettings& s) : settings(s) {}

void StreamManager::Destroy()
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::Destroy");
    // Deletes this object; nothing may touch it afterwards.
    SoundPlatform::Get().streamManager.reset();
}

AkDeviceID StreamManager::CreateDevice(const AkDeviceSettings& device, AK::StreamMgr::IAkIOHookBlocking* hook)
{
    if (hook == nullptr || device.schedulerType != AK_SCHEDULER_BLOCKING || devices.size() >= settings.maxDevices) {
        return AK_INVALID_DEVICE_ID;
    }
    // Ids come from a counter that DestroyDevice does not turn back, so an id from a destroyed
    // device does not find a newer one.
    const AkDeviceID id = nextDevice++;
    devices[id] = Device{hook, std::max<AkUInt32>(device.granularity, 512)};
    return id;
}

AKRESULT StreamManager::DestroyDevice(AkDeviceID device)
{
    return devices.erase(device) == 1 ? AK_Success : AK_InvalidParameter;
}

std::optional<std::vector<std::uint8_t>> StreamManager::ReadFile(const std::string& name,
                                                                 const AkFileSystemFlags& flags,
                                                                 std::size_t maxBytes)
{
    if (resolver == nullptr) {
        return std::nullopt;
    }
    AkFileDesc desc;
    // Going in as true, syncOpen asks for the file to be open on return, since ReadOpened uses the
    // descriptor at once.
    bool syncOpen = true;
    if (resolver->Open(name.c_str(), AK_OpenModeRead, &flags, syncOpen, desc) != AK_Success) {
        return std::nullopt;
    }
    return ReadOpened(desc, maxBytes);
}

std::optional<std::vector<std::uint8_t>> StreamManager::ReadFile(AkFileID id, const AkFileSystemFlags& flags,
                                                                 std::size_t maxBytes)
{
    if (resolver == nullptr) {
        return std::nullopt;
    }
    AkFileDesc desc;
    bool syncOpen = true;
    if (resolver->Open(id, AK_OpenModeRead, &flags, syncOpen, desc) != AK_Success) {
        return std::nullopt;
    }
    return ReadOpened(desc, maxBytes);
}

std::optional<std::vector<std::uint8_t>> StreamManager::ReadOpened(AkFileDesc& desc, std::size_t maxBytes)
{
    const auto device = devices.find(desc.deviceId);
    if (device == devices.end()) {
        // Opened by a resolver whose device is gone: nobody can read or close it but
        // the resolver itself, which is also a hook in every case we build.
        if (auto* hook = dynamic_cast<AK::StreamMgr::IAkIOHookBlocking*>(resolver)) {
            hook->Close(desc);
        }
        return std::nullopt;
    }
    AK::StreamMgr::IAkIOHookBlocking* hook = device->second.hook;
    std::optional<std::vector<std::uint8_t>> result;
    // A negative size is refused before the cast, which would turn it into a huge unsigned number.
    if (desc.fileSize >= 0 && static_cast<std::uint64_t>(desc.fileSize) <= maxBytes) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(desc.fileSize));
        const AkUInt32 block = std::max<AkUInt32>(1, hook->GetBlockSize(desc));
        // Chunks are whole multiples of the block size and at least one block: granularity 5000
        // with block 2048 gives 5000 / 2048 * 2048 = 4096, while granularity 512 gives 0, raised
        // to 2048.
        const AkUInt32 chunk = std::max(block, device->second.granularity / block * block);
        bool ok = true;
        for (std::size_t at = 0; at < bytes.size() && ok;) {
            AkIOTransferInfo transfer;
            transfer.filePosition = at;
            transfer.requestedSize = static_cast<AkUInt32>(std::min<std::size_t>(chunk, bytes.size() - at));
            transfer.bufferSize = transfer.requestedSize;
            ok = hook->Read(desc, AkIoHeuristics{}, bytes.data() + at, transfer) == AK_Success;
            at += transfer.requestedSize;
        }
        if (ok) {
            result = std::move(bytes);
        }
    }
    // Reached after a refused size or a failed read too, so a descriptor whose device was found
    // does not stay open.
    hook->Close(desc);
    return result;
}
