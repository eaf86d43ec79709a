/*
 * Answers questions about the running sound engine by forwarding each one to the core held by
 * SoundPlatform, with an empty or zero answer when there is no core. The second half defines the
 * SoundEngineCore members that read voices, states and the command queue for it.
 */
#include "AkEngineProbe.h"

#include <algorithm>
#include <mutex>

#include "SoundPlatform.h"

namespace {
// Looked up at each call and not kept, because the engine can be created and destroyed between
// probes.
const SoundEngineCore* Core() { return SoundPlatform::Get().soundEngine.get(); }
}  // namespace

std::size_t AkEngineProbe::ActiveVoices() { return Core() ? Core()->ActiveVoiceCount() : 0; }

std::size_t AkEngineProbe::ActiveVoices(AkUniqueID eventId) { return Core() ? Core()->ActiveVoiceCount(eventId) : 0; }

std::vector<std::string> AkEngineProbe::Sounds()
{
    return Core() ? Core()->PlayingSounds() : std::vector<std::string>{};
}

std::vector<std::string> AkEngineProbe::MusicVoices(AkUInt32 group)
{
    return Core() ? Core()->MusicVoices(group) : std::vector<std::string>{};
}

float AkEngineProbe::ParameterGain(AkGameObjectID object) { return Core() ? Core()->VoiceGainFor(object) : 0.0f; }

std::optional<AkStateID> AkEngineProbe::State(AkStateGroupID group)
{
    return Core() ? Core()->CurrentState(group) : std::nullopt;
}

std::size_t AkEngineProbe::QueuedCalls() { return Core() ? Core()->QueuedCommands() : 0; }

// The engine's side of the probe, kept here so that only the test build has it.

std::size_t SoundEngineCore::ActiveVoiceCount() const
{
    return static_cast<std::size_t>(
        std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v->Active(); }));
}

// Names come in the order of the voices list, unsorted, unlike PlayingSounds.
std::vector<std::string> SoundEngineCore::MusicVoices(AkUInt32 group) const
{
    std::vector<std::string> names;
    for (const auto& voice : voices) {
        if (voice->Active() && voice->musicGroup == group) {
            names.push_back(voice->soundName);
        }
    }
    return names;
}

// Sorted so that the result does not depend on voice order; a sound playing on two voices is
// listed twice.
std::vector<std::string> SoundEngineCore::PlayingSounds() const
{
    std::vector<std::string> names;
    for (const auto& voice : voices) {
        if (voice->Active()) {
            names.push_back(voice->soundName);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

float SoundEngineCore::VoiceGainFor(AkGameObjectID object) const { return ParameterGain(object); }

// State 0 stands for no state and becomes an empty optional.
std::optional<AkStateID> SoundEngineCore::CurrentState(AkStateGroupID group) const
{
    const AkStateID state = StateOf(group);
    return state == 0 ? std::nullopt : std::optional<AkStateID>(state);
}

// Counts commands waiting for a render, under the lock that guards the queue.
std::size_t SoundEngineCore::QueuedCommands() const
{
    const std::lock_guard guard(queueLock);
    return queue.size();
}
