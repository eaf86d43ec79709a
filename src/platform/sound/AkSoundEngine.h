#pragma once

#include "AkTypes.h"

// Start-up record of the sound engine.
struct AkInitSettings {
    AkUInt32 maxVoices = 0;         // voices playing at once; set by GetDefaultInitSettings
    AkUInt32 maxQueuedCommands = 0; // calls kept between two renders; later ones are refused
};

// Start-up record of the output: the device name (empty: the system's default)
// and the mixing rate (0: the device's own).
struct AkPlatformInitSettings {
    const char* outputDeviceName = nullptr;
    AkUInt32 sampleRate = 0;
};

// The sound engine. Every call is safe before Init, after a failed Init and
// after Term: it then returns a failure (or AK_INVALID_PLAYING_ID) and does
// nothing. PostEvent, SetState, SetSwitch and SetRTPCValue are queued and
// applied, in call order, by the next RenderAudio.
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

void GetDefaultInitSettings(AkInitSettings& settings);
void GetDefaultPlatformInitSettings(AkPlatformInitSettings& settings);
// Needs the memory manager; opens the output device. Fails when there is none.
AKRESULT Init(AkInitSettings* settings, AkPlatformInitSettings* platformSettings);
bool IsInitialized();
// Stops every voice, unloads every bank, forgets every game object and closes the output.
void Term();

// Reads the bank through the streaming manager. The id is the bank name's
// hash; AK_INVALID_BANK_ID when it fails.
AKRESULT LoadBank(const char* bankName, AkBankID& outBankId);
AKRESULT ClearBanks();

AKRESULT RegisterGameObj(AkGameObjectID gameObject, const char* name = nullptr);
AKRESULT UnregisterAllGameObj();
AKRESULT SetDefaultListeners(const AkGameObjectID* listeners, AkUInt32 count);
AKRESULT SetListeners(AkGameObjectID emitter, const AkGameObjectID* listeners, AkUInt32 count);

}  // namespace AK::SoundEngine
