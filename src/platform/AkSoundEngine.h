/*
 * Declares the types, result codes and calls through which sound events are posted and states,
 * switches and parameters are set. The ids are plain integer aliases, so the compiler accepts a
 * state id where an event id belongs; check the argument order by hand. PostEvent answers with a
 * playing id, the other calls with an AKRESULT.
 */
#pragma once

#include <cstdint>

// The play-time calls of the sound engine, under the names the game was
// written against. Our own sound engine implements them (see AudioSystem).
using AkUInt32 = std::uint32_t;
using AkUniqueID = std::uint32_t;
using AkStateGroupID = std::uint32_t;
using AkStateID = std::uint32_t;
using AkSwitchGroupID = std::uint32_t;
using AkSwitchStateID = std::uint32_t;
using AkRtpcID = std::uint32_t;
using AkRtpcValue = float;
using AkGameObjectID = std::uint64_t;
using AkPlayingID = std::uint32_t;
using AkTimeMs = std::int32_t;

// All 64 bits set; SetRTPCValue takes it when no object is named.
constexpr AkGameObjectID AK_INVALID_GAME_OBJECT = ~AkGameObjectID{0};
// Zero, so a playing id can be tested as a condition.
constexpr AkPlayingID AK_INVALID_PLAYING_ID = 0;

// Compare results with AK_Success: as a bare condition AK_Fail (2) is true as well, and only
// AK_NotImplemented is false.
enum AKRESULT : int {
    AK_NotImplemented = 0,
    AK_Success = 1,
    AK_Fail = 2,
    AK_InvalidParameter = 31,
    AK_NotInitialized = 102,
};

enum AkCurveInterpolation : int {
    AkCurveInterpolation_Log3 = 0,
    AkCurveInterpolation_Sine = 1,
    AkCurveInterpolation_Log1 = 2,
    AkCurveInterpolation_InvSCurve = 3,
    AkCurveInterpolation_Linear = 4,
    AkCurveInterpolation_SCurve = 5,
    AkCurveInterpolation_Exp1 = 6,
    AkCurveInterpolation_SineRecip = 7,
    AkCurveInterpolation_Exp3 = 8,
};

// Used through pointers alone, so the declaration is enough here.
struct AkCallbackInfo;
using AkCallbackFunc = void (*)(int type, AkCallbackInfo* info);
struct AkExternalSourceInfo;

namespace AK::SoundEngine {

AkPlayingID PostEvent(AkUniqueID eventId, AkGameObjectID gameObject, AkUInt32 flags = 0,
                      AkCallbackFunc callback = nullptr, void* cookie = nullptr, AkUInt32 externalCount = 0,
                      AkExternalSourceInfo* externalSources = nullptr, AkPlayingID playingId = 0);
AKRESULT SetState(AkStateGroupID group, AkStateID state);
AKRESULT SetSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID gameObject);
AKRESULT SetRTPCValue(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID gameObject = AK_INVALID_GAME_OBJECT,
                      AkTimeMs transitionMs = 0, AkCurveInterpolation curve = AkCurveInterpolation_Linear,
                      bool bypassInternalInterpolation = false);
AKRESULT RenderAudio(bool allowSyncRender = true);

}  // namespace AK::SoundEngine
