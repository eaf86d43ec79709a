/*
 * Plays bank events on a fixed pool of voices. Calls arrive as commands in a queue; Render takes
 * the whole queue, applies it in order, then refreshes gains if a parameter changed and frees the
 * voices that have ended. A posted event leads through the event index to a sound name, then to a
 * clip of the same bank and a free voice. The index points into the loaded banks, so it must be
 * rebuilt whenever they change. The lock covers the queue and the playing id counter; banks,
 * objects and voices are used without it, so calls that touch them must not overlap with Render.
 */
#include "SoundEngineCore.h"

#include <algorithm>
#include <cctype>

#include "AkTestSeams.h"
#include "FileReadRecorder.h"
#include "PcmDecoder.h"
#include "StreamManager.h"

std::unique_ptr<SoundEngineCore> SoundEngineCore::Create(const AkInitSettings& settings,
                                                         const AkPlatformInitSettings& platformSettings)
{
    // The output is opened first because OpenAL sources and buffers can only be made with a
    // current context.
    std::unique_ptr<OpenAlOutput> output = OpenAlOutput::Open(platformSettings);
    if (!output) {
        return nullptr;
    }
    return std::unique_ptr<SoundEngineCore>(new SoundEngineCore(settings, std::move(output)));
}

SoundEngineCore::SoundEngineCore(const AkInitSettings& s, std::unique_ptr<OpenAlOutput> out)
    : settings(s), output(std::move(out))
{
    // The whole pool up front: nothing is created while the game plays.
    for (AkUInt32 i = 0; i < settings.maxVoices; ++i) {
        auto voice = std::make_unique<Voice>();
        // The first voice that cannot be made ends the pool, and the engine runs with fewer voices
        // than maxVoices asks for.
        if (!voice->Valid()) {
            break;
        }
        voices.push_back(std::move(voice));
    }
    // Both vectors get the same reserve because Render swaps them, so each serves in turn as the
    // queue.
    queue.reserve(64);
    applying.reserve(64);
}

SoundEngineCore::~SoundEngineCore()
{
    // Voices go before the clips they play, as OpenAL refuses to delete a buffer that is still
    // attached to a source. The output member outlives this body, so its context is still there
    // for both.
    voices.clear();
    banks.clear();
}

AkBankID SoundEngineCore::BankIdFromName(const std::string& bankName)
{
    // 32-bit FNV-1 of the lower-case name without its extension.
    std::string base = bankName;
    if (const auto dot = base.rfind('.'); dot != std::string::npos) {
        base.resize(dot);
    }
    AkUInt32 hash = 2166136261u;
    for (const char c : base) {
        // FNV-1 multiplies before it mixes in the character; swapping the two steps gives FNV-1a
        // and other ids. "A.bnk" and "a" both hash the single letter "a" and give 0x050C5D7E.
        hash *= 16777619u;
        hash ^= static_cast<AkUInt32>(std::tolower(static_cast<unsigned char>(c)));
    }
    return hash;
}

AKRESULT SoundEngineCore::LoadBank(const std::string& bankName, AkBankID& outId, StreamManager* streams,
                                   std::size_t maxBytes)
{
    outId = AK_INVALID_BANK_ID;
    if (bankName.empty()) {
        return AK_InvalidParameter;
    }
    const AkBankID id = BankIdFromName(bankName);
    // Loading is idempotent by id: a second name that differs only in case or extension finds the
    // bank already loaded. This comes before the stream check, so a loaded bank is reported as
    // success even without a stream manager.
    for (const auto& bank : banks) {
        if (bank->id == id) {
            outId = id;
            return AK_Success;
        }
    }
    if (streams == nullptr) {
        return AK_NotInitialized;
    }
    AkFileSystemFlags flags;
    flags.fileType = AkFileType_Bank;
    const auto bytes = streams->ReadFile(bankName, flags, maxBytes);
    auto parsed = bytes ? SoundBank::Parse(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    // Recorded before the early returns, so that failed reads and failed parses are recorded as
    // well.
    HEXFORGE_RECORD_FILE_READ(bankName, bytes.has_value(), parsed.has_value());
    if (!bytes) {
        return AK_FileNotFound;
    }
    if (!parsed) {
        return AK_Fail;
    }
    auto loaded = std::make_unique<LoadedBank>();
    loaded->id = id;
    loaded->data = std::move(*parsed);
    // A media file that is missing or unreadable leaves its sound silent; the bank still loads.
    for (const BankSound& sound : loaded->data.sounds) {
        AkFileSystemFlags media;
        media.fileType = AkFileType_Media;
        media.isLanguageSpecific = sound.localized;
        // A file name takes precedence over the media id when the bank gives both.
        const auto data = sound.file.empty() ? streams->ReadFile(sound.mediaId, media, maxBytes)
                                             : streams->ReadFile(sound.file, media, maxBytes);
        const auto pcm = data ? PcmDecoder::Decode(*data) : std::nullopt;
        HEXFORGE_RECORD_FILE_READ(sound.file.empty() ? "media " + std::to_string(sound.mediaId) : sound.file,
                                  data.has_value(), pcm.has_value());
        if (!pcm) {
            continue;
        }
        if (auto clip = SoundClip::Create(*pcm)) {
            loaded->clips.emplace(sound.name, std::move(clip));
        }
    }
    // The index is rebuilt only after the bank has its final place on the heap. Later growth of
    // the banks vector moves the owning pointers and not the banks, so the stored event pointers
    // stay good.
    banks.push_back(std::move(loaded));
    RebuildIndex();
    outId = id;
    return AK_Success;
}

void SoundEngineCore::ClearBanks()
{
    // Voices are stopped while the banks still hold their clips, and the index is rebuilt last
    // because its entries would otherwise point into destroyed banks.
    for (auto& voice : voices) {
        voice->Stop();
    }
    banks.clear();
    RebuildIndex();
}

void SoundEngineCore::RebuildIndex()
{
    eventIndex.clear();
    parameters.clear();
    defaultStates.clear();
    defaultSwitches.clear();
    // Earlier banks win on duplicate ids.
    for (const auto& bank : banks) {
        for (const BankEvent& event : bank->data.events) {
            // emplace leaves an existing entry alone, which is what gives the earlier bank
            // precedence here and in the maps below.
            eventIndex.emplace(event.id, EventRef{bank.get(), &event});
        }
        for (const BankParameter& parameter : bank->data.parameters) {
            parameters.emplace(parameter.id, parameter);
        }
        for (const BankGroup& group : bank->data.stateGroups) {
            if (group.defaultState != 0) {
                defaultStates.emplace(group.id, group.defaultState);
            }
        }
        for (const BankGroup& group : bank->data.switchGroups) {
            if (group.defaultState != 0) {
                defaultSwitches.emplace(group.id, group.defaultState);
            }
        }
    }
    // A bank can bring new parameters, and each one scales every voice, so voices already playing
    // need a new gain.
    UpdateGains();
}

AKRESULT SoundEngineCore::RegisterObject(AkGameObjectID id, const char* name)
{
    if (id == AK_INVALID_GAME_OBJECT) {
        return AK_InvalidParameter;
    }
    // Registering an id again only renames the object; its listeners, switches and parameter
    // values are kept.
    GameObject& object = objects[id];
    object.name = name != nullptr ? name : "";
    return AK_Success;
}

void SoundEngineCore::UnregisterAll()
{
    // Commands still queued for the removed objects need no cleanup, because applying them looks
    // the object up and ignores an unknown one.
    for (auto& voice : voices) {
        if (voice->Active()) {
            voice->Stop();
        }
    }
    objects.clear();
    defaultListeners.clear();
}

bool SoundEngineCore::HasObject(AkGameObjectID id) const { return objects.contains(id); }

AKRESULT SoundEngineCore::SetDefaultListeners(const AkGameObjectID* listeners, AkUInt32 count)
{
    if (count > 0 && listeners == nullptr) {
        return AK_InvalidParameter;
    }
    defaultListeners.assign(listeners, listeners + count);
    return AK_Success;
}

AKRESULT SoundEngineCore::SetListeners(AkGameObjectID emitter, const AkGameObjectID* listeners, AkUInt32 count)
{
    const auto it = objects.find(emitter);
    if (it == objects.end() || (count > 0 && listeners == nullptr)) {
        return AK_InvalidParameter;
    }
    it->second.listeners.assign(listeners, listeners + count);
    return AK_Success;
}

bool SoundEngineCore::HasEvent(AkUniqueID id) const { return eventIndex.contains(id); }

bool SoundEngineCore::Enqueue(const Command& command)
{
    const std::lock_guard guard(queueLock);
    // A full queue drops the new command and keeps the older ones, so the order of accepted calls
    // is never disturbed.
    if (queue.size() >= settings.maxQueuedCommands) {
        return false;
    }
    queue.push_back(command);
    return true;
}

AkPlayingID SoundEngineCore::NextPlayingId()
{
    const std::lock_guard guard(queueLock);
    ++lastPlayingId;
    // Steps over the invalid id when the counter lands on it, so a caller never receives it as a
    // real playing id.
    if (lastPlayingId == AK_INVALID_PLAYING_ID) {
        ++lastPlayingId;
    }
    return lastPlayingId;
}

void SoundEngineCore::Render(bool musicEnabled)
{
    {
        const std::lock_guard guard(queueLock);
        // The lock is held only for the swap, so other threads can go on queueing while the
        // commands are applied. What they add waits for the next Render. The swap relies on the
        // applying vector having been cleared at the end of the last pass.
        applying.swap(queue);
    }
    output->BeginBatch();
    bool gainsChanged = false;
    for (const Command& command : applying) {
        Apply(command, musicEnabled);
        // Gains are refreshed once after the loop, however many parameters changed. That also
        // corrects voices started earlier in this batch, before the parameter command was reached.
        gainsChanged = gainsChanged || command.type == CommandType::SetRtpc;
    }
    if (gainsChanged) {
        UpdateGains();
    }
    output->EndBatch();
    applying.clear();
    ReapFinished();
}

void SoundEngineCore::Apply(const Command& c, bool musicEnabled)
{
    switch (c.type) {
    case CommandType::PostEvent:
        HEXFORGE_RECORD_SOUND_CALL(
            "apply PostEvent(" + AkCallRecorder::Hex(c.id) + ", " + AkCallRecorder::Object(c.gameObject) + ")");
        ApplyPostEvent(c, musicEnabled);
        break;
    case CommandType::SetState:
        HEXFORGE_RECORD_SOUND_CALL(
            "apply SetState(" + AkCallRecorder::Hex(c.id) + ", " + AkCallRecorder::Hex(c.value) + ")");
        ApplySetState(c.id, c.value);
        break;
    case CommandType::SetSwitch:
        HEXFORGE_RECORD_SOUND_CALL("apply SetSwitch(" + AkCallRecorder::Hex(c.id) + ", " +
                                   AkCallRecorder::Hex(c.value) + ", " + AkCallRecorder::Object(c.gameObject) + ")");
        // Only the stored switch changes: a voice already playing keeps its sound, and the next
        // Switch event on this object uses the new value.
        if (const auto it = objects.find(c.gameObject); it != objects.end()) {
            it->second.switches[c.id] = c.value;
        }
        break;
    case CommandType::SetRtpc:
        HEXFORGE_RECORD_SOUND_CALL("apply SetRTPCValue(" + AkCallRecorder::Hex(c.id) + ", " +
                                   AkCallRecorder::Number(c.rtpcValue) + ", " + AkCallRecorder::Object(c.gameObject) +
                                   ")");
        // The invalid object id stands for the global scope; an id that is valid but not
        // registered is ignored.
        if (c.gameObject == AK_INVALID_GAME_OBJECT) {
            globalRtpcs[c.id] = c.rtpcValue;
        } else if (const auto it = objects.find(c.gameObject); it != objects.end()) {
            it->second.rtpcs[c.id] = c.rtpcValue;
        }
        break;
    }
}

void SoundEngineCore::ApplyPostEvent(const Command& c, bool musicEnabled)
{
    const auto found = eventIndex.find(c.id);
    const auto object = objects.find(c.gameObject);
    if (found == eventIndex.end() || object == objects.end()) {
        return;
    }
    const EventRef& ref = found->second;
    const BankEvent& event = *ref.event;
    if (event.kind == BankEventKind::Music) {
        // Music returns before the instance limit below, since StartMusic replaces the old voice
        // of the group.
        if (musicEnabled) {
            StartMusic(ref, StateOf(event.group), c.playingId, c.gameObject);
        }
        return;
    }
    // At the limit the new post is dropped and the playing voices go on. With a limit of 2, a
    // third post while two voices are active does nothing.
    if (event.maxInstances > 0 && ActiveVoiceCount(event.id) >= static_cast<std::size_t>(event.maxInstances)) {
        return;
    }
    std::string sound;
    if (event.kind == BankEventKind::Play) {
        if (event.sounds.empty()) {
            return;
        }
        // The position belongs to the event id and is shared by all objects: three sounds play as
        // 0, 1, 2, 0. It outlives ClearBanks, so the modulo on reading keeps an old position
        // inside a shorter list. It moves on even when no voice can be started.
        std::size_t& next = roundRobin[event.id];
        sound = event.sounds[next % event.sounds.size()];
        next = (next + 1) % event.sounds.size();
    } else {
        // The object's own switch comes first, then the bank's default, then 0. If the resulting
        // state has no variant the fallback plays, and an empty fallback means silence.
        const auto sw = object->second.switches.find(event.group);
        AkSwitchStateID state = 0;
        if (sw != object->second.switches.end()) {
            state = sw->second;
        } else if (const auto d = defaultSwitches.find(event.group); d != defaultSwitches.end()) {
            state = d->second;
        }
        const auto variant = event.variants.find(state);
        sound = variant != event.variants.end() ? variant->second : event.fallback;
    }
    if (!sound.empty()) {
        StartVoice(*ref.bank, sound, event, c.gameObject, c.playingId, false, 0);
    }
}

void SoundEngineCore::ApplySetState(AkStateGroupID group, AkStateID state)
{
    // Setting the current state again must not restart the music. The comparison includes the
    // bank's default state when none has been set.
    if (StateOf(group) == state) {
        return;
    }
    states[group] = state;
    // A playing music voice of the group follows the state at once.
    Voice* music = MusicVoice(group);
    if (music == nullptr) {
        return;
    }
    const auto found = eventIndex.find(music->eventId);
    // Copied out first, because StartMusic stops this voice and may then reuse it. The new variant
    // keeps the playing id and object of the original post.
    const AkPlayingID playingId = music->playingId;
    const AkGameObjectID object = music->gameObject;
    if (found == eventIndex.end()) {
        music->Stop();
        return;
    }
    StartMusic(found->second, state, playingId, object);
}

void SoundEngineCore::StartMusic(const EventRef& ref, AkStateID state, AkPlayingID playingId, AkGameObjectID object)
{
    const BankEvent& event = *ref.event;
    // One looping voice per group: a new start replaces the old one.
    if (Voice* old = MusicVoice(event.group)) {
        old->Stop();
    }
    const auto variant = event.variants.find(state);
    // A state without a variant leaves the group silent after the stop above. As ApplySetState
    // needs an active music voice, the music returns only with another music event.
    if (variant != event.variants.end()) {
        StartVoice(*ref.bank, variant->second, event, object, playingId, true, event.group);
    }
}

// Looks the sound up in the event's own bank only, so equal names in different banks do not mix.
// Returns false when the sound is unknown, its clip was not loaded or the pool is full; a playing
// voice is never cut off to make room.
bool SoundEngineCore::StartVoice(const LoadedBank& bank, const std::string& soundName, const BankEvent& event,
                                 AkGameObjectID object, AkPlayingID playingId, bool forceLoop, AkUInt32 musicGroup)
{
    const BankSound* sound = bank.data.FindSound(soundName);
    const auto clip = bank.clips.find(soundName);
    if (sound == nullptr || clip == bank.clips.end()) {
        return false;
    }
    Voice* voice = FreeVoice();
    if (voice == nullptr) {
        return false;
    }
    voice->eventId = event.id;
    voice->playingId = playingId;
    voice->gameObject = object;
    voice->musicGroup = musicGroup;
    voice->soundName = soundName;
    // The bank volume is stored without the parameter gain, so that UpdateGains can recompute from
    // it instead of scaling an already scaled value.
    voice->baseVolume = sound->volume;
    voice->Start(clip->second, sound->volume * ParameterGain(object), forceLoop || sound->loop);
    return voice->Active();
}

// A voice whose sound has ended still counts as active until ReapFinished stops it, so it becomes
// free for the next Render at the earliest.
Voice* SoundEngineCore::FreeVoice()
{
    for (auto& voice : voices) {
        if (!voice->Active()) {
            return voice.get();
        }
    }
    return nullptr;
}

Voice* SoundEngineCore::MusicVoice(AkUInt32 group)
{
    for (auto& voice : voices) {
        // Voices outside music carry group 0, so a lookup of 0 must find nothing; otherwise an
        // ordinary sound could be taken for music.
        if (voice->Active() && voice->musicGroup == group && group != 0) {
            return voice.get();
        }
    }
    return nullptr;
}

// A state that was set wins over the bank's default, and 0 means that neither exists.
AkStateID SoundEngineCore::StateOf(AkStateGroupID group) const
{
    if (const auto it = states.find(group); it != states.end()) {
        return it->second;
    }
    if (const auto it = defaultStates.find(group); it != defaultStates.end()) {
        return it->second;
    }
    return 0;
}

// Multiplies the gains of all known parameters. For each one the object's own value beats the
// global value, which beats the default; an object that is no longer registered uses the last two
// only.
float SoundEngineCore::ParameterGain(AkGameObjectID objectId) const
{
    const auto object = objects.find(objectId);
    float gain = 1.0f;
    for (const auto& [id, parameter] : parameters) {
        float value = parameter.defaultValue;
        if (const auto global = globalRtpcs.find(id); global != globalRtpcs.end()) {
            value = global->second;
        }
        if (object != objects.end()) {
            if (const auto own = object->second.rtpcs.find(id); own != object->second.rtpcs.end()) {
                value = own->second;
            }
        }
        // NaN compares false both ways and so reads as silent.
        const float t = (value - parameter.min) / (parameter.max - parameter.min);
        // Values outside the range are held at its ends. With a range of 0 to 99, a value of 49.5
        // gives 0.5, and two such parameters together give 0.25.
        gain *= t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    }
    return gain;
}

void SoundEngineCore::UpdateGains()
{
    for (auto& voice : voices) {
        if (voice->Active()) {
            voice->SetGain(voice->baseVolume * ParameterGain(voice->gameObject));
        }
    }
}

// Stop is what returns a voice to the pool, so without this pass finished sounds would use up the
// voices and keep counting against maxInstances.
void SoundEngineCore::ReapFinished()
{
    for (auto& voice : voices) {
        if (voice->Active() && !voice->Playing()) {
            voice->Stop();
        }
    }
}

// Counts the event's voices across all objects, so maxInstances is a limit for the whole engine
// and not for each object.
std::size_t SoundEngineCore::ActiveVoiceCount(AkUniqueID eventId) const
{
    return static_cast<std::size_t>(std::count_if(
        voices.begin(), voices.end(), [eventId](const auto& v) { return v->Active() && v->eventId == eventId; }));
}
