/*
 * Checks how SoundBank turns bank text into events, sounds, parameters and state groups. Two tests
 * parse the committed Main.bnk and Init.bnk and compare them with the constants in SoundIds, so
 * banks and code can't drift apart unnoticed. The others feed in literal text: ids at the edges of
 * the 32-bit range, text that must be refused as a whole, and a bank whose bad entries are dropped
 * one by one while the good ones stay.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SoundBank.h"
#include "SoundIds.h"

namespace {

// A file that can't be opened gives an empty string, which Parse refuses, so the caller's
// ASSERT_TRUE reports it.
std::string ReadCommitted(const std::string& name)
{
    std::ifstream in(std::string(HEXFORGE_SOURCE_DIR) + "/game/Hexforge_Wwise/GeneratedSoundBanks/Windows/" + name,
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The result points into bank.events, so it is valid only while the bank lives and its events stay
// unchanged. Of several events with one id, the first is found.
const BankEvent* FindEvent(const SoundBank& bank, AkUniqueID id)
{
    for (const BankEvent& e : bank.events) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

TEST(SoundBank, ParsesIds)
{
    struct Case {
        const char* text;
        std::optional<AkUInt32> id;
    };
    // The whole text has to be one unsigned 32-bit number: 0xFFFFFFFF is the last that fits, and
    // 4294967296, one more, is refused like signs, spaces and trailing letters.
    const Case cases[] = {{"0x93D8D66B", 0x93D8D66Bu}, {"0X10", 16u},       {"2480658027", 2480658027u},
                          {"0", 0u},                   {"0xFFFFFFFF", ~0u}, {"0x100000000", std::nullopt},
                          {"4294967296", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt},
                          {" 1", std::nullopt},        {"0x", std::nullopt}, {"12ab", std::nullopt},
                          {"0x-1", std::nullopt},      {"+5", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoundBank::ParseId(c.text), c.id) << c.text;
    }
}

TEST(SoundBank, CommittedMainBankMapsEveryEventOfTheTable)
{
    const auto bank = SoundBank::Parse(ReadCommitted("Main.bnk"));
    ASSERT_TRUE(bank.has_value());
    using namespace SoundIds;
    const AkUniqueID events[] = {Event::MusicStart,   Event::MusicSecondLayer, Event::Hover,       Event::Press,
                                 Event::Hit,          Event::ElementalCast,    Event::ShieldAbsorb, Event::ShieldBreak,
                                 Event::HealthLoss,   Event::Footstep};
    for (const AkUniqueID id : events) {
        EXPECT_NE(FindEvent(*bank, id), nullptr) << std::hex << id;
    }
    const BankEvent* music = FindEvent(*bank, Event::MusicStart);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->kind, BankEventKind::Music);
    EXPECT_EQ(music->group, State::MusicGroup);
    // at() throws when the state has no variant, which fails the test instead of adding an empty
    // entry as operator[] would.
    EXPECT_EQ(music->variants.at(State::MusicLevel), "music_level");
    EXPECT_EQ(music->variants.at(State::MusicMenu), "music_menu");
    const BankEvent* cast = FindEvent(*bank, Event::ElementalCast);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->kind, BankEventKind::Switch);
    EXPECT_EQ(cast->group, Switch::ElementGroup);
    EXPECT_EQ(cast->variants.size(), 3u);
    EXPECT_EQ(FindEvent(*bank, Event::Footstep)->maxInstances, 2);
    // An event may be present and still name a sound the bank lacks, so every name is looked up,
    // in the plain lists and in the variants.
    for (const BankEvent& e : bank->events) {
        for (const auto& s : e.sounds) {
            EXPECT_NE(bank->FindSound(s), nullptr) << s;
        }
        for (const auto& [state, s] : e.variants) {
            EXPECT_NE(bank->FindSound(s), nullptr) << s;
        }
    }
}

TEST(SoundBank, CommittedInitBankHoldsTheTwoVolumeParameters)
{
    const auto bank = SoundBank::Parse(ReadCommitted("Init.bnk"));
    ASSERT_TRUE(bank.has_value());
    // The count is asserted first because the lines below index into the vector; they also fix the
    // order of the two parameters.
    ASSERT_EQ(bank->parameters.size(), 2u);
    EXPECT_EQ(bank->parameters[0].id, SoundIds::Rtpc::Volume1);
    EXPECT_EQ(bank->parameters[1].id, SoundIds::Rtpc::Volume2);
    EXPECT_EQ(bank->parameters[0].max, 99.0f);
}

TEST(SoundBank, RefusesTextThatIsNotABank)
{
    // The cases go from no JSON, through the wrong top-level type and missing or wrong header
    // fields, to an object without its closing brace. Version has to be the number 1, not the
    // string "1".
    const char* texts[] = {"",
                           "not json",
                           "[]",
                           "{}",
                           R"({"Format": "Other", "Version": 1})",
                           R"({"Format": "HexforgeBank", "Version": 2})",
                           R"({"Format": "HexforgeBank", "Version": "1"})",
                           "{\"Format\": \"HexforgeBank\", \"Version\": 1"};
    for (const char* text : texts) {
        EXPECT_FALSE(SoundBank::Parse(text).has_value()) << text;
    }
}

TEST(SoundBank, SkipsMalformedEntries)
{
    const auto bank = SoundBank::Parse(R"({
        "Format": "HexforgeBank", "Version": 1,
        "Sounds": [{"Name": "a", "File": "a.wav", "Volume": 7}, {"Name": "", "File": "b.wav"},
                   {"Name": "c"}, {"Name": "a", "File": "again.wav"}, 5, {"Name": "m", "Media": 12}],
        "Events": [{"Id": "0x10", "Play": "a"}, {"Play": "a"}, {"Id": -4, "Play": "a"}, {"Id": "0", "Play": "a"},
                   {"Id": 17, "Play": ["a", 3, "m"]}, {"Id": "0x11", "SwitchGroup": "0x5",
                    "Variants": {"0x6": "a", "bad": "a", "0x7": 4}}],
        "Parameters": [{"Id": "0x20", "Min": 5, "Max": 5}, {"Id": "0x21"}, {"Name": "no id"}],
        "StateGroups": [{"Id": "0x30", "Default": "0x31"}, {"Id": "x"}]
    })");
    ASSERT_TRUE(bank.has_value());
    // Left are "a" and "m". The entries with an empty name, with neither File nor Media, with a
    // name already taken, and the bare 5 are dropped. The volume of 7 comes out as 1.
    ASSERT_EQ(bank->sounds.size(), 2u);
    EXPECT_EQ(bank->sounds[0].volume, 1.0f);
    EXPECT_EQ(bank->sounds[1].mediaId, 12u);
    // Ids 0x10, 17 and 0x11 remain. The last two are the same number, so a repeated event id is
    // kept, unlike a repeated sound name.
    ASSERT_EQ(bank->events.size(), 3u);
    EXPECT_EQ(bank->events[1].sounds, (std::vector<std::string>{"a", "m"}));
    // Only 0x6 stays: "bad" is no id, and the value of 0x7 is no string.
    EXPECT_EQ(bank->events[2].variants.size(), 1u);
    ASSERT_EQ(bank->parameters.size(), 1u);
    // No entry states a default, so 99 is what the parser fills in.
    EXPECT_EQ(bank->parameters[0].defaultValue, 99.0f);
    ASSERT_EQ(bank->stateGroups.size(), 1u);
    EXPECT_EQ(bank->stateGroups[0].defaultState, 0x31u);
}
