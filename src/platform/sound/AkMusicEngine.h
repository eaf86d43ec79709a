#pragma once

#include "AkTypes.h"

// Start-up record of the music engine: how many music groups (each with its
// one looping voice) may play at once.
struct AkMusicSettings {
    AkUInt32 maxMusicGroups = 0;  // set by GetDefaultInitSettings
};

namespace AK::MusicEngine {

void GetDefaultInitSettings(AkMusicSettings& settings);
// Needs a started sound engine. Music events play nothing until it has run.
AKRESULT Init(AkMusicSettings* settings);
bool IsInitialized();
void Term();

}  // namespace AK::MusicEngine
