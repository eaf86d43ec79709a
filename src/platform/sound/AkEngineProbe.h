#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "AkTypes.h"

// Test-only view into the running sound engine; every answer is "nothing"
// while it is not running. Only the test build of the core has it.
class AkEngineProbe {
public:
    static std::size_t ActiveVoices();
    static std::size_t ActiveVoices(AkUniqueID eventId);
    // Sound names of every playing voice, and of the music voices of a state group.
    static std::vector<std::string> Sounds();
    static std::vector<std::string> MusicVoices(AkUInt32 group);
    // The product of the game parameters' gains for sounds on this object (0 to 1).
    static float ParameterGain(AkGameObjectID object);
    static std::optional<AkStateID> State(AkStateGroupID group);
    static std::size_t QueuedCalls();
};
