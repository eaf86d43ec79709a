#pragma once

#include "AkTypes.h"

// Start-up record of spatial audio, in the order the game fills it. Our engine
// keeps the values only; every sound of the game plays on its listener.
struct AkSpatialAudioInitSettings {
    AkUInt32 maxPropagationDepth = 8;
    AkReal32 movementThreshold = 1.0f;
    AkUInt32 primaryRayCount = 100;
    AkUInt32 maxReflectionOrder = 1;
    AkReal32 maxPathLength = 10000.0f;
    AkReal32 cpuLimitPercent = 0.0f;
    bool diffractionOnReflection = true;
    bool geometricDiffractionAndTransmission = true;
    bool emitterVirtualPosition = true;
    bool obstruction = true;
    bool occlusion = true;
};

namespace AK::SpatialAudio {

// Needs a started sound engine; ends with it (AK::SoundEngine::Term).
AKRESULT Init(const AkSpatialAudioInitSettings& settings);
bool IsInitialized();

}  // namespace AK::SpatialAudio
