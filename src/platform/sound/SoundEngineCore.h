#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AkSoundEngine.h"
#include "OpenAlOutput.h"
#include "SoundBank.h"
#include "SoundClip.h"
#include "Voice.h"

class StreamManager;

// The running sound engine: loaded banks, game objects, the queue of calls
// waiting for the next render, global states and the voice pool. RenderAudio
// applies the queue in call order.
class SoundEngineCore {
public:
    enum class CommandType { PostEvent, SetState, SetSwitch, SetRtpc };
    struct Command {
        CommandType type = CommandType::PostEvent;
        AkUInt32 id = 0;     // event, state group, switch group or parameter
        AkUInt32 value = 0;  // state or switch state
        float rtpcValue = 0.0f;
        AkGameObjectID gameObject = AK_INVALID_GAME_OBJECT;
        AkPlayingID playingId = 0;
    };

    // Nothing when the output device cannot be opened.
    static std::unique_ptr<SoundEngineCore> Create(const AkInitSettings& settings,
                                                   const AkPlatformInitSettings& platformSettings);
    ~SoundEngineCore();
    SoundEngineCore(const SoundEngineCore&) = delete;
    SoundEngineCore& operator=(const SoundEngineCore&) = delete;

    AKRESULT LoadBank(const std::string& bankName, AkBankID& outId, StreamManager* streams, std::size_t maxBytes);
    void ClearBanks();

    AKRESULT RegisterObject(AkGameObjectID id, const char* name);
    void UnregisterAll();
    bool HasObject(AkGameObjectID id) const;
    AKRESULT SetDefaultListeners(const AkGameObjectID* listeners, AkUInt32 count);
    AKRESULT SetListeners(AkGameObjectID emitter, const AkGameObjectID* listeners, AkUInt32 count);
    bool HasEvent(AkUniqueID id) const;

    // False when the queue is full.
    bool Enqueue(const Command& command);
    AkPlayingID NextPlayingId();
    // Applies the queued calls; music events play only when musicEnabled.
    void Render(bool musicEnabled);

    std::size_t ActiveVoiceCount(AkUniqueID eventId) const;

    // What tests may look at through AkEngineProbe; defined with it, in the
    // test build of the core only.
    std::size_t ActiveVoiceCount() const;
    std::vector<std::string> MusicVoices(AkUInt32 group) const;
    std::vector<std::string> PlayingSounds() const;
    float VoiceGainFor(AkGameObjectID object) const;
    std::optional<AkStateID> CurrentState(AkStateGroupID group) const;
    std::size_t QueuedCommands() const;

    static AkBankID BankIdFromName(const std::string& bankName);

private:
    struct LoadedBank {
        AkBankID id = 0;
        SoundBank data;
        std::map<std::string, std::shared_ptr<SoundClip>> clips;
    };
    struct GameObject {
        std::string name;
        std::vector<AkGameObjectID> listeners;
        std::map<AkSwitchGroupID, AkSwitchStateID> switches;
        std::map<AkRtpcID, float> rtpcs;
    };
    struct EventRef {
        const LoadedBank* bank = nullptr;
        const BankEvent* event = nullptr;
    };

    SoundEngineCore(const AkInitSettings& settings, std::unique_ptr<OpenAlOutput> output);
    void RebuildIndex();
    void Apply(const Command& command, bool musicEnabled);
    void ApplyPostEvent(const Command& command, bool musicEnabled);
    void ApplySetState(AkStateGroupID group, AkStateID state);
    void StartMusic(const EventRef& ref, AkStateID state, AkPlayingID playingId, AkGameObjectID object);
    bool StartVoice(const LoadedBank& bank, const std::string& soundName, const BankEvent& event,
                    AkGameObjectID object, AkPlayingID playingId, bool forceLoop, AkUInt32 musicGroup);
    Voice* FreeVoice();
    Voice* MusicVoice(AkUInt32 group);
    float ParameterGain(AkGameObjectID object) const;
    AkStateID StateOf(AkStateGroupID group) const;
    void ReapFinished();
    void UpdateGains();

    AkInitSettings settings;
    // Destroyed last: clips and voices need the output's context.
    std::unique_ptr<OpenAlOutput> output;
    std::vector<std::unique_ptr<LoadedBank>> banks;
    std::map<AkUniqueID, EventRef> eventIndex;
    std::map<AkRtpcID, BankParameter> parameters;
    std::map<AkStateGroupID, AkStateID> defaultStates;
    std::map<AkSwitchGroupID, AkSwitchStateID> defaultSwitches;

    std::map<AkGameObjectID, GameObject> objects;
    std::vector<AkGameObjectID> defaultListeners;
    std::map<AkStateGroupID, AkStateID> states;
    std::map<AkRtpcID, float> globalRtpcs;
    std::map<AkUniqueID, std::size_t> roundRobin;

    mutable std::mutex queueLock;
    std::vector<Command> queue;
    std::vector<Command> applying;
    AkPlayingID lastPlayingId = 0;

    // Destroyed first.
    std::vector<std::unique_ptr<Voice>> voices;
};
