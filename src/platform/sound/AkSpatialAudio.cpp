#include "AkSpatialAudio.h"

#include <cmath>

#include "AkCallRecorder.h"
#include "AkFaultInjection.h"
#include "SoundPlatform.h"

namespace AK::SpatialAudio {

AKRESULT Init(const AkSpatialAudioInitSettings& settings)
{
    AkCallRecorder::Record("SpatialAudio::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (!p.soundEngine) {
        return AK_NotInitialized;
    }
    if (p.spatialInitialized) {
        return AK_AlreadyInitialized;
    }
    if (!std::isfinite(settings.maxPathLength) || settings.maxPathLength <= 0.0f ||
        !std::isfinite(settings.movementThreshold) || settings.movementThreshold < 0.0f) {
        return AK_InvalidParameter;
    }
    if (AkFaultInjection::IsForced(AkFault::SpatialAudioInit)) {
        return AK_Fail;
    }
    p.spatialSettings = settings;
    p.spatialInitialized = true;
    return AK_Success;
}

bool IsInitialized() { return SoundPlatform::Get().spatialInitialized; }

}  // namespace AK::SpatialAudio
