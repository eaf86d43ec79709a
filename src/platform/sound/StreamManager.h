#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AkStreamMgr.h"

// The streaming manager behind AK::StreamMgr: its devices, its resolver and
// the current language. The sound engine reads whole bank and media files
// through it, block by block, with the device's blocking hook.
class StreamManager final : public AK::IAkStreamMgr {
public:
    explicit StreamManager(const AkStreamMgrSettings& settings);
    ~StreamManager() override = default;

    void Destroy() override;

    AK::StreamMgr::IAkFileLocationResolver* Resolver() const { return resolver; }
    void SetResolver(AK::StreamMgr::IAkFileLocationResolver* r) { resolver = r; }
    AkDeviceID CreateDevice(const AkDeviceSettings& settings, AK::StreamMgr::IAkIOHookBlocking* hook);
    AKRESULT DestroyDevice(AkDeviceID device);
    const std::string& Language() const { return language; }
    void SetLanguage(std::string name) { language = std::move(name); }

    // The whole file, or nothing when it cannot be found, is larger than
    // maxBytes, or a read fails.
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& name, const AkFileSystemFlags& flags,
                                                      std::size_t maxBytes);
    std::optional<std::vector<std::uint8_t>> ReadFile(AkFileID id, const AkFileSystemFlags& flags,
                                                      std::size_t maxBytes);

private:
    struct Device {
        AK::StreamMgr::IAkIOHookBlocking* hook = nullptr;
        AkUInt32 granularity = 0;
    };
    std::optional<std::vector<std::uint8_t>> ReadOpened(AkFileDesc& desc, std::size_t maxBytes);

    AkStreamMgrSettings settings;
    AK::StreamMgr::IAkFileLocationResolver* resolver = nullptr;
    std::map<AkDeviceID, Device> devices;
    AkDeviceID nextDevice = 0;
    std::string language;
};
