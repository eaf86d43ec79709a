/*
 * Puts the sound engine's call interface in front of the core owned by SoundPlatform. PostEvent,
 * SetState, SetSwitch and SetRTPCValue check their arguments, pack them into a command and queue
 * it, and RenderAudio makes the core work through the queue. Bank, object and listener calls go
 * straight to the core instead. Init creates the core and Term destroys it; without one, calls
 * that need it return a failure. Calls are logged before their checks, so refused ones show up
 * too.
 */
#include "AkSoundEngine.h"

#include "AkTestSeams.h"
#include "SoundPlatform.h"

namespace {

// Null before Init, after a failed Init and after Term, so callers test it before use.
// SoundPlatform keeps ownership.
SoundEngineCore* Core() { return SoundPlatform::Get().soundEngine.get(); }

}  // namespace

namespace AK::SoundEngine {

// Object and event are checked now, not at render time, so both must be known to the core before
// the call. The playing id is returned while the event is still waiting in the queue.
AkPlayingID PostEvent(AkUniqueID eventId, AkGameObjectID gameObject, AkUInt32, AkCallbackFunc, void*, AkUInt32,
                      AkExternalSourceInfo*, AkPlayingID)
{
    HEXFORGE_RECORD_SOUND_CALL(
        "SoundEngine::PostEvent(" + AkCallRecorder::Hex(eventId) + ", " + AkCallRecorder::Object(gameObject) + ")");
    SoundEngineCore* core = Core();
    if (core == nullptr || !core->HasObject(gameObject) || !core->HasEvent(eventId)) {
        return AK_INVALID_PLAYING_ID;
    }
    SoundEngineCore::Command command;
    command.type = SoundEngineCore::CommandType::PostEvent;
    command.id = eventId;
    command.gameObject = gameObject;
    // Taken before queuing because the command carries it. If the queue refuses the command, the
    // number is dropped and the caller gets AK_INVALID_PLAYING_ID.
    command.playingId = core->NextPlayingId();
    return core->Enqueue(command) ? command.playingId : AK_INVALID_PLAYING_ID;
}

// Neither group nor state is checked here; AK_Success means that the change was queued, not that
// it has been applied.
AKRESULT SetState(AkStateGroupID group, AkStateID state)
{
    HEXFORGE_RECORD_SOUND_CALL(
        "SoundEngine::SetState(" + AkCallRecorder::Hex(group) + ", " + AkCallRecorder::Hex(state) + ")");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    SoundEngineCore::Command command;
    command.type = SoundEngineCore::CommandType::SetState;
    command.id = group;
    command.value = state;
    return core->Enqueue(command) ? AK_Success : AK_InsufficientMemory;
}

AKRESULT SetSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID gameObject)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::SetSwitch(" + AkCallRecorder::Hex(group) + ", " +
                               AkCallRecorder::Hex(state) + ", " + AkCallRecorder::Object(gameObject) + ")");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    // A switch belongs to one object, so there is no exception for the global id as in
    // SetRTPCValue.
    if (!core->HasObject(gameObject)) {
        return AK_InvalidParameter;
    }
    SoundEngineCore::Command command;
    command.type = SoundEngineCore::CommandType::SetSwitch;
    command.id = group;
    command.value = state;
    command.gameObject = gameObject;
    return core->Enqueue(command) ? AK_Success : AK_InsufficientMemory;
}

AKRESULT SetRTPCValue(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID gameObject, AkTimeMs transitionMs,
                      AkCurveInterpolation curve, bool bypassInternalInterpolation)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::SetRTPCValue(" + AkCallRecorder::Hex(parameter) + ", " +
                               AkCallRecorder::Number(value) + ", " + AkCallRecorder::Object(gameObject) + ", " +
                               std::to_string(transitionMs) + ", " + std::to_string(static_cast<int>(curve)) + ", " +
                               (bypassInternalInterpolation ? "true" : "false") + ")");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    // AK_INVALID_GAME_OBJECT, the default argument, means the global value and skips the
    // registration check.
    if (gameObject != AK_INVALID_GAME_OBJECT && !core->HasObject(gameObject)) {
        return AK_InvalidParameter;
    }
    SoundEngineCore::Command command;
    command.type = SoundEngineCore::CommandType::SetRtpc;
    command.id = parameter;
    command.rtpcValue = value;
    command.gameObject = gameObject;
    return core->Enqueue(command) ? AK_Success : AK_InsufficientMemory;
}

AKRESULT RenderAudio(bool allowSyncRender)
{
    HEXFORGE_RECORD_SOUND_CALL(std::string("SoundEngine::RenderAudio(") + (allowSyncRender ? "true" : "false") + ")");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    // The music flag is read at render time, so an event posted before MusicEngine::Init but
    // rendered after it sees music as running.
    core->Render(SoundPlatform::Get().musicInitialized);
    return AK_Success;
}

// The whole record is replaced first, so changes a caller wants must be made after this call. Both
// values must stay above zero or Init refuses them.
void GetDefaultInitSettings(AkInitSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::GetDefaultInitSettings");
    settings = AkInitSettings{};
    settings.maxVoices = 64;
    settings.maxQueuedCommands = 4096;
}

// Leaves a null device name and a rate of 0, which stand for the system's device and its own rate.
void GetDefaultPlatformInitSettings(AkPlatformInitSettings& settings)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::GetDefaultPlatformInitSettings");
    settings = AkPlatformInitSettings{};
}

// The order of the checks decides the error: a running engine is reported first, then a missing
// memory manager, then bad settings. A second Init needs a Term before it.
AKRESULT Init(AkInitSettings* settings, AkPlatformInitSettings* platformSettings)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::Init");
    SoundPlatform& p = SoundPlatform::Get();
    if (p.soundEngine) {
        return AK_AlreadyInitialized;
    }
    if (!p.memoryInitialized) {
        return AK_NotInitialized;
    }
    if (settings == nullptr || platformSettings == nullptr || settings->maxVoices == 0 ||
        settings->maxQueuedCommands == 0) {
        return AK_InvalidParameter;
    }
    if (HEXFORGE_SOUND_FAULT(SoundEngineInit)) {
        return AK_Fail;
    }
    // When Create gives nothing, the pointer stays null, so the other calls keep failing cleanly
    // and Init can be tried again.
    p.soundEngine = SoundEngineCore::Create(*settings, *platformSettings);
    return p.soundEngine ? AK_Success : AK_Fail;
}

bool IsInitialized() { return SoundPlatform::Get().soundEngine != nullptr; }

void Term()
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::Term");
    SoundPlatform& p = SoundPlatform::Get();
    // The music engine and spatial audio end with the sound engine.
    p.musicInitialized = false;
    // If these flags stayed set, MusicEngine::Init would answer AK_AlreadyInitialized for the next
    // engine. The memory manager's flag is kept, so Init can follow without starting it again.
    p.spatialInitialized = false;
    p.soundEngine.reset();
}

AKRESULT LoadBank(const char* bankName, AkBankID& outBankId)
{
    HEXFORGE_RECORD_SOUND_CALL(std::string("SoundEngine::LoadBank(") + (bankName ? bankName : "null") + ")");
    // Set before any check, so the caller never reads an old id after a failure.
    outBankId = AK_INVALID_BANK_ID;
    SoundPlatform& p = SoundPlatform::Get();
    if (!p.soundEngine) {
        return AK_NotInitialized;
    }
    if (bankName == nullptr) {
        return AK_InvalidParameter;
    }
    // The size limit is the one given to MemoryMgr::Init, and the stream manager is lent as a
    // plain pointer.
    return p.soundEngine->LoadBank(bankName, outBankId, p.streamManager.get(),
                                   static_cast<std::size_t>(p.memorySettings.maxFileBytes));
}

// Reaches the core at once, ahead of commands still waiting for a render.
AKRESULT ClearBanks()
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::ClearBanks");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    core->ClearBanks();
    return AK_Success;
}

// Not queued, because PostEvent and SetSwitch test for the object at the moment they are called. A
// null name is logged as empty text but passed on as null.
AKRESULT RegisterGameObj(AkGameObjectID gameObject, const char* name)
{
    HEXFORGE_RECORD_SOUND_CALL(
        "SoundEngine::RegisterGameObj(" + AkCallRecorder::Object(gameObject) + ", " + (name ? name : "") + ")");
    SoundEngineCore* core = Core();
    return core == nullptr ? AK_NotInitialized : core->RegisterObject(gameObject, name);
}

AKRESULT UnregisterAllGameObj()
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::UnregisterAllGameObj");
    SoundEngineCore* core = Core();
    if (core == nullptr) {
        return AK_NotInitialized;
    }
    core->UnregisterAll();
    return AK_Success;
}

// List and count go to the core unchecked, and its result is returned as it is.
AKRESULT SetDefaultListeners(const AkGameObjectID* listeners, AkUInt32 count)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::SetDefaultListeners(" + AkCallRecorder::List(listeners, count) + ")");
    SoundEngineCore* core = Core();
    return core == nullptr ? AK_NotInitialized : core->SetDefaultListeners(listeners, count);
}

AKRESULT SetListeners(AkGameObjectID emitter, const AkGameObjectID* listeners, AkUInt32 count)
{
    HEXFORGE_RECORD_SOUND_CALL("SoundEngine::SetListeners(" + AkCallRecorder::Object(emitter) + ", " +
                               AkCallRecorder::List(listeners, count) + ")");
    SoundEngineCore* core = Core();
    return core == nullptr ? AK_NotInitialized : core->SetListeners(emitter, listeners, count);
}

}  // namespace AK::SoundEngine
