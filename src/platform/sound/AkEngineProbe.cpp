#include "AkEngineProbe.h"

#include "SoundPlatform.h"

namespace {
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
