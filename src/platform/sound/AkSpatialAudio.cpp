/*
 * Stores validated spatial audio settings and a started flag in the shared SoundPlatform, which
 * must already hold a sound engine.
 */
#include "AkSpatialAudio.h"

#include <cmath>

#include "AkTestSeams.h"
#include "SoundPlatform.h"

namespace AK::SpatialAudio {

AKRESULT Init(const AkSpatialAudioInitSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("SpatialAudio::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (!p.soundEngine) {
        return AK_NotInitialized;
    }
    if (p.spatialInitialized) {
        return AK_AlreadyInitialized;
    }
    // NaN compares false with everything, so it would pass both range tests without the finite
    // checks. A movement threshold of 0 is accepted, a path length of 0 is not.
    if (!std::isfinite(settings.maxPathLength) || settings.maxPathLength <= 0.0f ||
        !std::isfinite(settings.movementThreshold) || settings.movementThreshold < 0.0f) {
        return AK_InvalidParameter;
    }
    if (HEXFORGE_SOUND_FAULT(SpatialAudioInit)) {
        return AK_Fail;
    }
    p.spatialSettings = settings;
    p.spatialInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().spatialInitialized; }

}  // namespace AK::SpatialAudio
