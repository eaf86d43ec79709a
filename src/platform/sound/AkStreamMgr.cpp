#include "AkStreamMgr.h"

#include "AkCallRecorder.h"
#include "AkFaultInjection.h"
#include "SoundPlatform.h"

namespace {

StreamManager* Manager() { return SoundPlatform::Get().streamManager.get(); }

}  // namespace

namespace AK {

IAkStreamMgr* IAkStreamMgr::Get() { return Manager(); }

namespace StreamMgr {

void GetDefaultSettings(AkStreamMgrSettings& settings)
{
    AkCallRecorder::Record("StreamMgr::GetDefaultSettings");
    settings = AkStreamMgrSettings{};
    settings.maxDevices = 4;
}

IAkStreamMgr* Create(const AkStreamMgrSettings& settings)
{
    AkCallRecorder::Record("StreamMgr::Create");
    SoundPlatform& p = SoundPlatform::Get();
    if (!p.memoryInitialized || p.streamManager || settings.maxDevices == 0 ||
        AkFaultInjection::IsForced(AkFault::StreamMgrCreate)) {
        return nullptr;
    }
    p.streamManager = std::make_unique<StreamManager>(settings);
    return p.streamManager.get();
}

void GetDefaultDeviceSettings(AkDeviceSettings& settings)
{
    AkCallRecorder::Record("StreamMgr::GetDefaultDeviceSettings");
    settings = AkDeviceSettings{};
    settings.schedulerType = AkFaultInjection::IsForced(AkFault::NonBlockingDeviceSettings)
                                 ? AK_SCHEDULER_DEFERRED_LINED_UP
                                 : AK_SCHEDULER_BLOCKING;
    settings.granularity = 32 * 1024;
}

IAkFileLocationResolver* GetFileLocationResolver()
{
    AkCallRecorder::Record("StreamMgr::GetFileLocationResolver");
    StreamManager* m = Manager();
    return m == nullptr ? nullptr : m->Resolver();
}

void SetFileLocationResolver(IAkFileLocationResolver* resolver)
{
    AkCallRecorder::Record(std::string("StreamMgr::SetFileLocationResolver(") + (resolver ? "hook" : "null") + ")");
    if (StreamManager* m = Manager()) {
        m->SetResolver(resolver);
    }
}

AkDeviceID CreateDevice(const AkDeviceSettings& settings, IAkIOHookBlocking* hook)
{
    AkCallRecorder::Record("StreamMgr::CreateDevice");
    StreamManager* m = Manager();
    if (m == nullptr || AkFaultInjection::IsForced(AkFault::CreateDevice)) {
        return AK_INVALID_DEVICE_ID;
    }
    return m->CreateDevice(settings, hook);
}

AKRESULT DestroyDevice(AkDeviceID device)
{
    AkCallRecorder::Record("StreamMgr::DestroyDevice(" + std::to_string(device) + ")");
    StreamManager* m = Manager();
    return m == nullptr ? AK_NotInitialized : m->DestroyDevice(device);
}

AKRESULT SetCurrentLanguage(const AkOSChar* language)
{
    AkCallRecorder::Record(std::string("StreamMgr::SetCurrentLanguage(") + (language ? language : "null") + ")");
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
    return m == nullptr ? "" : m->Language().c_str();
}

}  // namespace StreamMgr
}  // namespace AK
