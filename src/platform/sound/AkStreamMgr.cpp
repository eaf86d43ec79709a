/*
 * Forwards the free streaming functions to the one StreamManager held by SoundPlatform. Create
 * builds it, which needs a running memory manager. While there is none, the calls that depend on
 * it return null, an invalid id, AK_NotInitialized or an empty string, and setting a resolver does
 * nothing. A resolver and a device come after Create, since both are kept by the manager.
 */
#include "AkStreamMgr.h"

#include "AkTestSeams.h"
#include "SoundPlatform.h"

namespace {

StreamManager* Manager() { return SoundPlatform::Get().streamManager.get(); }

}  // namespace

namespace AK {

IAkStreamMgr* IAkStreamMgr::Get() { return Manager(); }

namespace StreamMgr {

void GetDefaultSettings(AkStreamMgrSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::GetDefaultSettings");
    settings = AkStreamMgrSettings{};
    settings.maxDevices = 4;
}

IAkStreamMgr* Create(const AkStreamMgrSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::Create");
    SoundPlatform& p = SoundPlatform::Get();
    // A second Create returns null and not the existing manager, so null alone does not mean that
    // none exists; IAkStreamMgr::Get tells the two cases apart.
    if (!p.memoryInitialized || p.streamManager || settings.maxDevices == 0 ||
        HEXFORGE_SOUND_FAULT(StreamMgrCreate)) {
        return nullptr;
    }
    p.streamManager = std::make_unique<StreamManager>(settings);
    // The caller borrows this pointer; the platform's smart pointer keeps ownership.
    return p.streamManager.get();
}

void GetDefaultDeviceSettings(AkDeviceSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::GetDefaultDeviceSettings");
    settings = AkDeviceSettings{};
    // The forced fault picks the scheduler type that the blocking I/O hook refuses in its Init, so
    // a test can reach that failure.
    settings.schedulerType = HEXFORGE_SOUND_FAULT(NonBlockingDeviceSettings)
                                 ? AK_SCHEDULER_DEFERRED_LINED_UP
                                 : AK_SCHEDULER_BLOCKING;
    settings.granularity = 32 * 1024;
}

IAkFileLocationResolver* GetFileLocationResolver()
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::GetFileLocationResolver");
    StreamManager* m = Manager();
    return m == nullptr ? nullptr : m->Resolver();
}

void SetFileLocationResolver(IAkFileLocationResolver* resolver)
{
    HEXFORGE_RECORD_SOUND_CALL(std::string("StreamMgr::SetFileLocationResolver(") + (resolver ? "hook" : "null") + ")");
    if (StreamManager* m = Manager()) {
        m->SetResolver(resolver);
    }
}

AkDeviceID CreateDevice(const AkDeviceSettings& settings, IAkIOHookBlocking* hook)
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::CreateDevice");
    StreamManager* m = Manager();
    if (m == nullptr || HEXFORGE_SOUND_FAULT(CreateDevice)) {
        return AK_INVALID_DEVICE_ID;
    }
    return m->CreateDevice(settings, hook);
}

AKRESULT DestroyDevice(AkDeviceID device)
{
    HEXFORGE_RECORD_SOUND_CALL("StreamMgr::DestroyDevice(" + std::to_string(device) + ")");
    StreamManager* m = Manager();
    return m == nullptr ? AK_NotInitialized : m->DestroyDevice(device);
}

AKRESULT SetCurrentLanguage(const AkOSChar* language)
{
    // Recorded before the null test below, so null needs its own text here: a std::string must not
    // be built from a null pointer.
    HEXFORGE_RECORD_SOUND_CALL(std::string("StreamMgr::SetCurrentLanguage(") + (language ? language : "null") + ")");
    StreamManager* m = Manager();
    if (m == nullptr) {
        return AK_NotInitialized;
    }
    if (language == nullptr) {
        return AK_InvalidParameter;
    }
    m->SetLanguage(language);
    return AK_Success;
}

const AkOSChar* GetCurrentLanguage()
{
    StreamManager* m = Manager();
    // Gives an empty string without a manager, so callers can build a std::string from the result
    // without a null test.
    return m == nullptr ? "" : m->Language().c_str();
}

}  // namespace StreamMgr
}  // namespace AK
