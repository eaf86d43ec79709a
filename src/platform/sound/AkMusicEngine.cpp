#include "AkMusicEngine.h"

#include "AkCallRecorder.h"
#include "AkFaultInjection.h"
#include "SoundPlatform.h"

namespace AK::MusicEngine {

void GetDefaultInitSettings(AkMusicSettings& settings)
{
    AkCallRecorder::Record("MusicEngine::GetDefaultInitSettings");
    settings = AkMusicSettings{};
    settings.maxMusicGroups = 8;
}

AKRESULT Init(AkMusicSettings* settings)
{
    AkCallRecorder::Record("MusicEngine::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (!p.soundEngine) {
        return AK_NotInitialized;
    }
    if (p.musicInitialized) {
        return AK_AlreadyInitialized;
    }
    if (settings == nullptr || settings->maxMusicGroups == 0) {
        return AK_InvalidParameter;
    }
    if (AkFaultInjection::IsForced(AkFault::MusicEngineInit)) {
        return AK_Fail;
    }
    p.musicSettings = *settings;
    p.musicInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().musicInitialized; }

void Term()
{
    AkCallRecorder::Record("MusicEngine::Term");
    SoundPlatform::Get().musicInitialized = false;
}

}  // namespace AK::MusicEngine
