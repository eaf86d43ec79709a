/*
 * Builds the two sound banks as JSON text, piece by piece in one string, and leaves saving them to
 * the caller. The ids come from SoundIds, the same constants that callers post and set, so text
 * and code agree on them. InitBank is fixed text, while MainBank lists the sounds it is given and
 * then a fixed set of events. Those events refer to sounds by literal name, so a sound renamed in
 * PlaceholderSounds.cpp must be renamed here too.
 */
#include "BankWriter.h"

#include <cstdio>

#include "SoundIds.h"

namespace {

// Ids are written as quoted hexadecimal strings with eight digits, so 255 becomes "0x000000FF".
// The quotes are part of the result, which lets an id serve as a key in "Variants" as well as a
// value.
std::string Id(std::uint32_t id)
{
    char text[16];
    std::snprintf(text, sizeof text, "\"0x%08X\"", id);
    return text;
}

// Two decimals are kept: 0.6 becomes 0.60, and anything finer is rounded away.
std::string Volume(double v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

std::string BankWriter::InitBank()
{
    using namespace SoundIds;
    std::string t;
    t += "{\n";
    t += "  \"Format\": \"HexforgeBank\",\n";
    t += "  \"Version\": 1,\n";
    t += "  \"Name\": \"Init\",\n";
    t += "  \"Parameters\": [\n";
    t += "    {\"Id\": " + Id(Rtpc::Volume1) + ", \"Name\": \"volume1\", \"Min\": 0, \"Max\": 99, \"Default\": 75},\n";
    t += "    {\"Id\": " + Id(Rtpc::Volume2) + ", \"Name\": \"volume2\", \"Min\": 0, \"Max\": 99, \"Default\": 75}\n";
    t += "  ],\n";
    t += "  \"StateGroups\": [\n";
    t += "    {\"Id\": " + Id(State::MusicGroup) + ", \"Name\": \"Music\"},\n";
    // Only the layer group names a default state; the music group has none, so its state has to be
    // set before music is started.
    t += "    {\"Id\": " + Id(State::LayerGroup) + ", \"Name\": \"MusicLayer\", \"Default\": " + Id(State::LayerStart) +
         "}\n";
    t += "  ],\n";
    t += "  \"SwitchGroups\": [\n";
    t += "    {\"Id\": " + Id(Switch::ElementGroup) + ", \"Name\": \"Element\"}\n";
    t += "  ]\n";
    t += "}\n";
    return t;
}

std::string BankWriter::MainBank(const std::vector<PlaceholderSound>& sounds)
{
    using namespace SoundIds;
    std::string t;
    t += "{\n";
    t += "  \"Format\": \"HexforgeBank\",\n";
    t += "  \"Version\": 1,\n";
    t += "  \"Name\": \"Main\",\n";
    t += "  \"Sounds\": [\n";
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const PlaceholderSound& s = sounds[i];
        // The name also forms the file name, "hover" giving "hover.wav". It is inserted without
        // escaping, so it must hold no quote or backslash.
        t += "    {\"Name\": \"" + s.name + "\", \"File\": \"" + s.name + ".wav\", \"Volume\": " + Volume(s.volume);
        if (s.loop) {
            t += ", \"Loop\": true";
        }
        // JSON allows no comma after the last entry, so that one closes without it. An empty list
        // of sounds gives an empty array.
        t += i + 1 < sounds.size() ? "},\n" : "}\n";
    }
    t += "  ],\n";
    t += "  \"Events\": [\n";
    t += "    {\"Id\": " + Id(Event::MusicStart) + ", \"Name\": \"Music\", \"MusicGroup\": " + Id(State::MusicGroup) +
         ",\n     \"Variants\": {" + Id(State::MusicLevel) + ": \"music_level\", " + Id(State::MusicMenu) +
         ": \"music_menu\"}},\n";
    t += "    {\"Id\": " + Id(Event::MusicSecondLayer) + ", \"Name\": \"MusicLayer\", \"MusicGroup\": " +
         Id(State::LayerGroup) + ",\n     \"Variants\": {" + Id(State::LayerStart) + ": \"layer_a\", " +
         Id(State::LayerAlternate) + ": \"layer_b\"}},\n";
    t += "    {\"Id\": " + Id(Event::Hover) + ", \"Name\": \"Hover\", \"Play\": \"hover\", \"MaxInstances\": 4},\n";
    t += "    {\"Id\": " + Id(Event::Press) + ", \"Name\": \"Press\", \"Play\": \"press\", \"MaxInstances\": 4},\n";
    t += "    {\"Id\": " + Id(Event::Hit) + ", \"Name\": \"Hit\", \"Play\": [\"hit_1\", \"hit_2\"], \"MaxInstances\": 6},\n";
    // The variants are keyed by switch id, and the plain cast stands beside them as the default.
    t += "    {\"Id\": " + Id(Event::ElementalCast) + ", \"Name\": \"ElementalCast\", \"SwitchGroup\": " +
         Id(Switch::ElementGroup) + ",\n     \"Variants\": {" + Id(Switch::Fire) + ": \"cast_fire\", " +
         Id(Switch::Lightning) + ": \"cast_lightning\", " + Id(Switch::Water) +
         ": \"cast_water\"},\n     \"Default\": \"cast\", \"MaxInstances\": 4},\n";
    t += "    {\"Id\": " + Id(Event::ShieldAbsorb) + ", \"Name\": \"ShieldAbsorb\", \"Play\": \"shield_absorb\"},\n";
    t += "    {\"Id\": " + Id(Event::ShieldBreak) + ", \"Name\": \"ShieldBreak\", \"Play\": \"shield_break\"},\n";
    t += "    {\"Id\": " + Id(Event::HealthLoss) + ", \"Name\": \"HealthLoss\", \"Play\": \"health_loss\"},\n";
    t += "    {\"Id\": " + Id(Event::Footstep) + ", \"Name\": \"Footstep\", \"Play\": \"footstep\", \"MaxInstances\": 2}\n";
    t += "  ]\n";
    t += "}\n";
    return t;
}
