#include "AkMemoryMgr.h"

#include "AkCallRecorder.h"
#include "AkFaultInjection.h"
#include "SoundPlatform.h"

namespace AK::MemoryMgr {

void GetDefaultSettings(AkMemSettings& settings)
{
    AkCallRecorder::Record("MemoryMgr::GetDefaultSettings");
    settings = AkMemSettings{};
    settings.maxFileBytes = AkUInt64{64} << 20;
}

AKRESULT Init(AkMemSettings* settings)
{
    AkCallRecorder::Record("MemoryMgr::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (p.memoryInitialized) {
        return AK_AlreadyInitialized;
    }
    if (settings == nullptr || settings->maxFileBytes == 0) {
        return AK_InvalidParameter;
    }
    if (AkFaultInjection::IsForced(AkFault::MemoryMgrInit)) {
        return AK_InsufficientMemory;
    }
    p.memorySettings = *settings;
    p.memoryInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().memoryInitialized; }

void Term()
{
    AkCallRecorder::Record("MemoryMgr::Term");
    SoundPlatform::Get().memoryInitialized = false;
}

}  // namespace AK::MemoryMgr
