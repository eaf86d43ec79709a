/*
 * Holds no allocator: it keeps the start-up settings and a flag in SoundPlatform.
 * SoundEngine::Init refuses to start until the flag is set, and LoadBank later takes its size
 * limit from the settings.
 */
#include "AkMemoryMgr.h"

#include "AkTestSeams.h"
#include "SoundPlatform.h"

namespace AK::MemoryMgr {

void GetDefaultSettings(AkMemSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("MemoryMgr::GetDefaultSettings");
    settings = AkMemSettings{};
    // 64 shifted left by 20 is 67108864 bytes, or 64 MiB.
    settings.maxFileBytes = AkUInt64{64} << 20;
}

// The running check comes first, so a repeated call reports AK_AlreadyInitialized even with null
// settings.
AKRESULT Init(AkMemSettings* settings)
{
    HEXFORGE_RECORD_SOUND_CALL("MemoryMgr::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (p.memoryInitialized) {
        return AK_AlreadyInitialized;
    }
    if (settings == nullptr || settings->maxFileBytes == 0) {
        return AK_InvalidParameter;
    }
    if (HEXFORGE_SOUND_FAULT(MemoryMgrInit)) {
        return AK_InsufficientMemory;
    }
    p.memorySettings = *settings;
    p.memoryInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().memoryInitialized; }

void Term()
{
    HEXFORGE_RECORD_SOUND_CALL("MemoryMgr::Term");
    SoundPlatform::Get().memoryInitialized = false;
}

}  // namespace AK::MemoryMgr
