/*
 * Runs the audio system's real start-up on sound banks written as JSON text and checks which
 * sounds become audible. A test writes its media, then the bank through Start, posts events by id
 * and asks AkEngineProbe what is playing after an update. Bad entries must cost only their own
 * sound, never the bank. The AudioSystem is a single shared instance, so each test ends by
 * shutting it down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "AkEngineProbe.h"
#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "AudioTestTree.h"
#include "SoundIds.h"

namespace {

constexpr const char* kFolder = "Hexforge_Wwise/GeneratedSoundBanks/Windows/";

// Builds a 16-bit mono WAV at 22050 Hz holding a sine wave, with every number written low byte
// first. The 36 counts the header bytes after the RIFF size field: 4 for WAVE, 24 for the format
// chunk and 8 for the data chunk's own header. For 2000 frames that makes 4000 data bytes, a RIFF
// size of 4036 and about 91 ms of sound.
std::string Wav(int frames)
{
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1));
        samples += static_cast<char>(v & 0xFF);
        samples += static_cast<char>((v >> 8) & 0xFF);
    }
    const auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(samples.size())) +
           samples;
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check where
// that matters.
std::string Fixture(const std::string& relativeToFixtures)
{
    std::ifstream file(std::string(HEXFORGE_SOURCE_DIR) + "/tests/fixtures/" + relativeToFixtures, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Our own banks in a fresh tree, loaded by the audio system's start-up.
class BankLoadingTest : public testing::Test {
protected:
    void Start(const std::string& mainBank)
    {
        // The bank must be on disk before Init, which loads it. Only the engine is asserted here,
        // not the bank, so a test can also start with a broken one.
        tree.WriteFile(std::string(kFolder) + "Main.bnk", mainBank);
        audio.Init();
        ASSERT_TRUE(AK::SoundEngine::IsInitialized());
    }
    void TearDown() override { audio.Shutdown(); }

    // Posts the event and reports the sounds playing after one frame.
    std::vector<std::string> Play(AkUniqueID event)
    {
        // Sounds from earlier calls that are still playing are reported too, so the order in which
        // a test posts its events matters.
        AK::SoundEngine::PostEvent(event, 0);
        audio.Update(0.0f);
        return AkEngineProbe::Sounds();
    }

    AudioTestTree tree{AudioTestTree::Banks::None};
    AudioSystem& audio = *AudioSystem::GetInstance();
};

}  // namespace

TEST_F(BankLoadingTest, BankEntriesCannotReachFilesOutsideTheBankFolder)
{
    // Each escaping entry points at a file that does exist, so silence means the path was refused,
    // not that nothing was found. For example, three steps up from the Windows folder lead to the
    // tree root, where assets/outside.wav lies.
    tree.WriteFile("Hexforge_Wwise/GeneratedSoundBanks/outside.wav", Wav(2000));
    tree.WriteFile("assets/outside.wav", Wav(2000));
    tree.WriteFile(std::string(kFolder) + "inside.wav", Wav(2000));
    Start(R"({"Format": "HexforgeBank", "Version": 1,
        "Sounds": [{"Name": "up", "File": "../outside.wav"},
                   {"Name": "absolute", "File": ")" + tree.Root() + R"(/assets/outside.wav"},
                   {"Name": "dotted", "File": "./../../../assets/outside.wav"},
                   {"Name": "inside", "File": "inside.wav"}],
        "Events": [{"Id": 1, "Play": "up"}, {"Id": 2, "Play": "absolute"}, {"Id": 3, "Play": "dotted"},
                   {"Id": 4, "Play": "inside"}]})");
    // The refused entries do not stop the bank itself from loading.
    EXPECT_NE(audio.mainBankId, AK_INVALID_BANK_ID);
    EXPECT_EQ(Play(1), std::vector<std::string>{});
    EXPECT_EQ(Play(2), std::vector<std::string>{});
    EXPECT_EQ(Play(3), std::vector<std::string>{});
    EXPECT_EQ(Play(4), std::vector<std::string>{"inside"});
}

TEST_F(BankLoadingTest, BadMediaLeaveOnlyTheirSoundSilent)
{
    tree.WriteFile(std::string(kFolder) + "good.wav", Wav(2000));
    // The size field is all ones, claiming far more data than the file holds.
    tree.WriteFile(std::string(kFolder) + "garbage.wav", "RIFF\xff\xff\xff\xffWAVEfmt \x10\x00\x00\x00 nonsense");
    tree.WriteFile(std::string(kFolder) + "empty.wav", "");
    tree.WriteFile(std::string(kFolder) + "fake.ogg", "OggS but not really a vorbis stream at all......");
    Start(R"({"Format": "HexforgeBank", "Version": 1,
        "Sounds": [{"Name": "good", "File": "good.wav"}, {"Name": "garbage", "File": "garbage.wav"},
                   {"Name": "empty", "File": "empty.wav"}, {"Name": "ogg", "File": "fake.ogg"},
                   {"Name": "missing", "File": "missing.wav"}],
        "Events": [{"Id": 1, "Play": "good"}, {"Id": 2, "Play": "garbage"}, {"Id": 3, "Play": "empty"},
                   {"Id": 4, "Play": "ogg"}, {"Id": 5, "Play": "missing"}, {"Id": 6, "Play": "undefined"}]})");
    // The silent events go first, because "good" would still be playing and show up in their
    // lists. Event 6 names a sound the bank does not define.
    for (const AkUniqueID silent : {2u, 3u, 4u, 5u, 6u}) {
        EXPECT_EQ(Play(silent), std::vector<std::string>{}) << silent;
    }
    EXPECT_EQ(Play(1), std::vector<std::string>{"good"});
}

TEST_F(BankLoadingTest, MediaByIdAndLocalizedMediaAreFound)
{
    tree.WriteFile(std::string(kFolder) + "4242.wem", Wav(2000));
    tree.WriteFile(std::string(kFolder) + "English(US)/voice.wav", Wav(2000));
    Start(R"({"Format": "HexforgeBank", "Version": 1,
        "Sounds": [{"Name": "byId", "Media": 4242}, {"Name": "voice", "File": "voice.wav", "Localized": true}],
        "Events": [{"Id": 1, "Play": "byId"}, {"Id": 2, "Play": "voice"}]})");
    EXPECT_EQ(Play(1), std::vector<std::string>{"byId"});
    // The first sound is still playing, so both are listed. The voice file lies only in the
    // language folder, so "Localized" is what leads to it.
    EXPECT_EQ(Play(2), (std::vector<std::string>{"byId", "voice"}));
}

TEST_F(BankLoadingTest, UnreadableBankFailsQuietly)
{
    // The engine still comes up, so posting is possible but returns the invalid playing id.
    Start("{ this is not a bank");
    EXPECT_EQ(audio.mainBankId, AK_INVALID_BANK_ID);
    EXPECT_EQ(AK::SoundEngine::PostEvent(1, 0), AK_INVALID_PLAYING_ID);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
}

TEST_F(BankLoadingTest, VoicePoolLimitDropsExtraPosts)
{
    tree.WriteFile(std::string(kFolder) + "long.wav", Wav(22050));
    Start(R"({"Format": "HexforgeBank", "Version": 1,
        "Sounds": [{"Name": "long", "File": "long.wav", "Loop": true}], "Events": [{"Id": 1, "Play": "long"}]})");
    // Looping keeps every accepted voice alive until the count, so of 100 posts 64 remain and 36
    // are dropped.
    for (int i = 0; i < 100; ++i) {
        AK::SoundEngine::PostEvent(1, 0);
    }
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 64u);
}

// The shipped banks with some media replaced: each damaged Ogg file (which once
// crashed the game at start-up) silences only its own sound, and media are
// read as Ogg by their bytes, not by their names.
TEST(ShippedBankMedia, DamagedOggSilencesOnlyItsSound)
{
    const AudioTestTree tree;
    const std::string folder = std::string(kFolder);
    const std::pair<AkUniqueID, const char*> damaged[] = {
        {SoundIds::Event::Hover, "hover.wav"},           {SoundIds::Event::Press, "press.wav"},
        {SoundIds::Event::Footstep, "footstep.wav"},     {SoundIds::Event::ShieldAbsorb, "shield_absorb.wav"},
        {SoundIds::Event::ShieldBreak, "shield_break.wav"}, {SoundIds::Event::HealthLoss, "health_loss.wav"},
    };
    // Paired with the table above by index, so both must keep the same length: a seventh event
    // without a fixture would read past the end.
    const char* fixtures[] = {"ogg-null-deref.ogg", "ogg-wild-free.ogg", "ogg-alloc.raw",
                              "ogg-shift.min",      "ogg-floatcast.raw", "ogg-timeout.raw"};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        const std::string bytes = Fixture(std::string("damaged/") + fixtures[i]);
        // An empty file would be silent as well, and the test would pass without trying the
        // damaged data.
        ASSERT_FALSE(bytes.empty()) << fixtures[i];
        tree.WriteFile(folder + damaged[i].second, bytes);
    }
    // Ogg data under a .wav name: the cast can only be heard if the format is taken from the
    // bytes.
    tree.WriteFile(folder + "cast.wav", Fixture("ogg/tone_mono.ogg"));

    AudioSystem& audio = *AudioSystem::GetInstance();
    audio.Init();
    ASSERT_NE(audio.mainBankId, AK_INVALID_BANK_ID);
    for (const auto& [event, file] : damaged) {
        AK::SoundEngine::PostEvent(event, SoundIds::kListener);
        audio.Update(0.0f);
        EXPECT_EQ(AkEngineProbe::Sounds(), std::vector<std::string>{}) << file;
    }
    AK::SoundEngine::PostEvent(SoundIds::Event::Hit, SoundIds::kListener);
    AK::SoundEngine::PostEvent(SoundIds::Event::ElementalCast, SoundIds::kListener);
    audio.Update(0.0f);
    // The list does not follow the order of posting: the hit was posted first. Its own file was
    // left as shipped.
    EXPECT_EQ(AkEngineProbe::Sounds(), (std::vector<std::string>{"cast", "hit_1"}));
    audio.Shutdown();
}
