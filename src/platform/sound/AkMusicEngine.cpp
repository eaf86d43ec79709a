/*
 * Stores the music settings and a running flag in SoundPlatform; RenderAudio hands that flag to
 * the core at each render. Init needs a live sound engine, and ending that engine clears the flag
 * too.
 */
#include "AkMusicEngine.h"

#include "AkTestSeams.h"
#include "SoundPlatform.h"

namespace AK::MusicEngine {

void GetDefaultInitSettings(AkMusicSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("MusicEngine::GetDefaultInitSettings");
    settings = AkMusicSettings{};
    settings.maxMusicGroups = 8;
}

// A failed call changes neither settings nor flag, so it can be tried again.
AKRESULT Init(AkMusicSettings* settings)
{
    HEXFORGE_RECORD_SOUND_CALL("MusicEngine::Init");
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
    if (HEXFORGE_SOUND_FAULT(MusicEngineInit)) {
        return AK_Fail;
    }
    p.musicSettings = *settings;
    p.musicInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().musicInitialized; }

// Only lowers the flag; the core and the stored settings stay.
void Term()
{
    HEXFORGE_RECORD_SOUND_CALL("MusicEngine::Term");
    SoundPlatform::Get().musicInitialized = false;
}

}  // namespace AK::MusicEngine
