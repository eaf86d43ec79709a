#include "AkSoundEngine.h"

// Placeholder until our sound engine lands: every call fails and does nothing.
namespace AK::SoundEngine {

AkPlayingID PostEvent(AkUniqueID, AkGameObjectID, AkUInt32, AkCallbackFunc, void*, AkUInt32, AkExternalSourceInfo*,
                      AkPlayingID)
{
    return AK_INVALID_PLAYING_ID;
}
AKRESULT SetState(AkStateGroupID, AkStateID) { return AK_NotInitialized; }
AKRESULT SetSwitch(AkSwitchGroupID, AkSwitchStateID, AkGameObjectID) { return AK_NotInitialized; }
AKRESULT SetRTPCValue(AkRtpcID, AkRtpcValue, AkGameObjectID, AkTimeMs, AkCurveInterpolation, bool)
{
    return AK_NotInitialized;
}
AKRESULT RenderAudio(bool) { return AK_NotInitialized; }

}  // namespace AK::SoundEngine
