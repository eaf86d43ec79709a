#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AkTypes.h"

// One bank file, parsed. Banks are JSON text (documented in the README of the
// bank folder): sounds with their media files, events that play them, game
// parameters that scale the output, and state and switch groups.
struct BankSound {
    std::string name;
    std::string file;      // opened by name, relative to the bank folder
    AkFileID mediaId = 0;  // or by id ("<id>.wem") when no file is given
    bool localized = false;
    float volume = 1.0f;
    bool loop = false;
};

enum class BankEventKind {
    Play,    // one sound, or several taken in turn
    Switch,  // the variant of the posting object's switch
    Music,   // the looping music voice of a state group
};

struct BankEvent {
    AkUniqueID id = 0;
    std::string name;
    BankEventKind kind = BankEventKind::Play;
    std::vector<std::string> sounds;                 // Play
    AkUInt32 group = 0;                              // Switch and Music
    std::map<AkUInt32, std::string> variants;        // Switch and Music: state -> sound
    std::string fallback;                            // Switch: when no variant matches
    int maxInstances = 0;                            // 0: no limit
};

struct BankParameter {
    AkRtpcID id = 0;
    std::string name;
    float min = 0.0f;
    float max = 99.0f;
    float defaultValue = 99.0f;
};

struct BankGroup {
    AkUInt32 id = 0;
    std::string name;
    AkUInt32 defaultState = 0;  // 0: none
};

class SoundBank {
public:
    // Nothing when the text is not a bank of our format; entries that are
    // malformed are skipped one by one.
    static std::optional<SoundBank> Parse(const std::string& text);
    // An id written as a JSON unsigned integer or as a string "0x93D8D66B" or "123".
    static std::optional<AkUInt32> ParseId(const std::string& text);

    const BankSound* FindSound(const std::string& soundName) const;

    std::string name;
    std::vector<BankSound> sounds;
    std::vector<BankEvent> events;
    std::vector<BankParameter> parameters;
    std::vector<BankGroup> stateGroups;
    std::vector<BankGroup> switchGroups;

    static constexpr int kFormatVersion = 1;
};
