/*
 * Runs the real audio system through the AK::SoundEngine calls and checks what plays. Each test
 * starts from a fresh Init and ends in Shutdown. Calls such as PostEvent and SetState are queued
 * and take effect at the next render, which audio.Update or RenderAudio triggers, so a test makes
 * its calls, renders, and then asks AkEngineProbe for voices, music or gain. The last tests also
 * shut the system down early and read the captured output to check how loud the mix was.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AkCallRecorder.h"
#include "AkEngineProbe.h"
#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "AudioTestTree.h"
#include "SoundIds.h"

namespace {

using namespace SoundIds;

// Starts the whole audio system on the wave-file output with the committed banks.
class SoundEngineTest : public testing::Test {
protected:
    // The assertion stops a test whose engine did not start. The update then renders once, so that
    // the test body begins with a running frame loop.
    void SetUp() override
    {
        audio.Init();
        ASSERT_TRUE(AK::SoundEngine::IsInitialized());
        audio.Update(0.0f);
    }
    void TearDown() override { audio.Shutdown(); }

    // Renders frames (about 100 a second, as the wave writer plays in real
    // time) until no cue is left playing, or at most a few seconds.
    void RenderUntilQuiet()
    {
        using namespace std::chrono;
        // steady_clock is used because a change of the system time must not stretch or cut the
        // wait.
        const auto start = steady_clock::now();
        while (steady_clock::now() - start < seconds(5)) {
            audio.Update(0.0f);
            // The 200 ms minimum keeps a cue that ends at once, or has not started yet, from
            // cutting the capture short.
            if (AkEngineProbe::ActiveVoices() == 0 && steady_clock::now() - start > milliseconds(200)) {
                break;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        // The wave writer runs in real time, so this leaves it time to write the tail of the last
        // cue.
        std::this_thread::sleep_for(milliseconds(100));
    }

    // Declared before audio, so the tree is constructed before GetInstance is called. The audio
    // system is a single shared instance, which is why each test has to shut it down.
    AudioTestTree tree;
    AudioSystem& audio = *AudioSystem::GetInstance();
};

TEST_F(SoundEngineTest, CallsWaitForTheNextRender)
{
    // The playing id is handed out at once, but the voice exists only after the render.
    EXPECT_NE(AK::SoundEngine::PostEvent(Event::Hover, kListener), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
    EXPECT_EQ(AK::SoundEngine::RenderAudio(true), AK_Success);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(Event::Hover), 1u);
}

TEST_F(SoundEngineTest, TwoPostsOfOneEventPlayTwice)
{
    const AkPlayingID first = AK::SoundEngine::PostEvent(Event::ShieldBreak, kListener);
    const AkPlayingID second = AK::SoundEngine::PostEvent(Event::ShieldBreak, kListener);
    EXPECT_NE(first, second);
    audio.Update(0.0f);
    // Posts of one event in the same frame are not merged; each gets its own id and its own voice.
    EXPECT_EQ(AkEngineProbe::ActiveVoices(Event::ShieldBreak), 2u);
}

TEST_F(SoundEngineTest, EveryCueOfTheTablePlays)
{
    // The music events are left out, because what they play depends on a state group.
    const AkUniqueID cues[] = {Event::Hover,        Event::Press,       Event::Hit,        Event::ElementalCast,
                               Event::ShieldAbsorb, Event::ShieldBreak, Event::HealthLoss, Event::Footstep};
    for (const AkUniqueID cue : cues) {
        EXPECT_NE(AK::SoundEngine::PostEvent(cue, kListener), AK_INVALID_PLAYING_ID) << cue;
    }
    audio.Update(0.0f);
    for (const AkUniqueID cue : cues) {
        EXPECT_EQ(AkEngineProbe::ActiveVoices(cue), 1u) << cue;
    }
}

TEST_F(SoundEngineTest, UnknownIdsAreIgnored)
{
    // PostEvent looks up the event and the object right away and reports a failure through its
    // return value. The setters below accept unknown ids and return success, and the render then
    // ignores them.
    EXPECT_EQ(AK::SoundEngine::PostEvent(0x12345678, kListener), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AK::SoundEngine::PostEvent(Event::Hover, 77), AK_INVALID_PLAYING_ID);  // unregistered object
    EXPECT_EQ(AK::SoundEngine::SetState(0x1111, 0x2222), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetSwitch(0x1111, 0x2222, kListener), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetRTPCValue(0x3333, 5.0f, kListener), AK_Success);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
    // Both volumes still stand at 75 of 99, so the gain is about 0.758 * 0.758 = 0.574; the
    // unknown parameter has not changed it.
    EXPECT_FLOAT_EQ(AkEngineProbe::ParameterGain(kListener), (75.0f / 99.0f) * (75.0f / 99.0f));
}

TEST_F(SoundEngineTest, MusicEventPostedTwiceKeepsOneMusicVoice)
{
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicMenu);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::MusicVoices(State::MusicGroup), (std::vector<std::string>{"music_menu"}));
    // The first two posts fell into one render; this one meets music that is already playing.
    // Neither may add a voice.
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::MusicVoices(State::MusicGroup), (std::vector<std::string>{"music_menu"}));
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 1u);
}

TEST_F(SoundEngineTest, MusicFollowsItsStateGroup)
{
    struct Step {
        AkStateGroupID group;
        AkStateID state;
        AkUniqueID post;  // 0: none
        std::vector<std::string> music;
        std::vector<std::string> layer;
    };
    // The steps build on each other, as states and voices carry over from row to row; a row
    // inserted or moved changes what the later ones expect. Both music lists are checked at every
    // step, so a change in one group that disturbs the other shows up.
    const std::vector<Step> steps = {
        // No state set yet: the music group has no default, so nothing plays.
        {0, 0, Event::MusicStart, {}, {}},
        {State::MusicGroup, State::MusicMenu, Event::MusicStart, {"music_menu"}, {}},
        // The state already set changes nothing.
        {State::MusicGroup, State::MusicMenu, 0, {"music_menu"}, {}},
        {State::MusicGroup, State::MusicLevel, 0, {"music_level"}, {}},
        {State::MusicGroup, State::MusicLevel, Event::MusicStart, {"music_level"}, {}},
        // The second layer starts on its default state and switches with its own group.
        {0, 0, Event::MusicSecondLayer, {"music_level"}, {"layer_a"}},
        {State::LayerGroup, State::LayerAlternate, Event::MusicSecondLayer, {"music_level"}, {"layer_b"}},
        {State::LayerGroup, State::LayerStart, 0, {"music_level"}, {"layer_a"}},
        {State::MusicGroup, State::MusicMenu, Event::MusicStart, {"music_menu"}, {"layer_a"}},
    };
    int index = 0;
    for (const Step& step : steps) {
        // The state is set before the event is posted, so an event in the same row already starts
        // with the new state.
        if (step.group != 0) {
            AK::SoundEngine::SetState(step.group, step.state);
        }
        if (step.post != 0) {
            AK::SoundEngine::PostEvent(step.post, kListener);
        }
        audio.Update(0.0f);
        EXPECT_EQ(AkEngineProbe::MusicVoices(State::MusicGroup), step.music) << "step " << index;
        EXPECT_EQ(AkEngineProbe::MusicVoices(State::LayerGroup), step.layer) << "step " << index;
        ++index;
    }
}

TEST_F(SoundEngineTest, SettingTheSameStateDoesNotRestartTheMusic)
{
    AkCallRecorder::Start();
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicLevel);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    audio.Update(0.0f);
    const auto state = AkEngineProbe::State(State::MusicGroup);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(*state, State::MusicLevel);
    // Repeats the state already set. A second voice would show as a second "music_level" in the
    // list.
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicLevel);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::MusicVoices(State::MusicGroup), (std::vector<std::string>{"music_level"}));
}

TEST_F(SoundEngineTest, ElementalCastPlaysTheVariantOfTheListenersSwitch)
{
    struct Case {
        AkSwitchStateID element;  // 0: none set yet
        std::string sound;
    };
    // The row without a switch has to come first, since the switch stays set on the listener once
    // a later row has set it.
    const Case cases[] = {{0, "cast"},
                          {Switch::Fire, "cast_fire"},
                          {Switch::Lightning, "cast_lightning"},
                          {Switch::Water, "cast_water"}};
    for (const Case& c : cases) {
        if (c.element != 0) {
            EXPECT_EQ(AK::SoundEngine::SetSwitch(Switch::ElementGroup, c.element, kListener), AK_Success);
        }
        AK::SoundEngine::PostEvent(Event::ElementalCast, kListener);
        audio.Update(0.0f);
        EXPECT_EQ(AkEngineProbe::Sounds(), (std::vector<std::string>{c.sound})) << c.sound;
        // Sounds() lists whatever is playing, so the cast of this row has to be stopped before the
        // next. ClearBanks also forgets the events, hence the bank is loaded again.
        AK::SoundEngine::ClearBanks();
        AkBankID id = 0;
        AK::SoundEngine::LoadBank("Main.bnk", id);
    }
}

TEST_F(SoundEngineTest, CastsBeyondTheLimitAreDropped)
{
    for (int i = 0; i < 6; ++i) {
        AK::SoundEngine::PostEvent(Event::ElementalCast, kListener);
    }
    audio.Update(0.0f);
    // Of six posts in one frame, four get a voice and two are dropped.
    EXPECT_EQ(AkEngineProbe::ActiveVoices(Event::ElementalCast), 4u);
}

TEST_F(SoundEngineTest, HitsTakeTheirVariantsInTurn)
{
    AK::SoundEngine::PostEvent(Event::Hit, kListener);
    AK::SoundEngine::PostEvent(Event::Hit, kListener);
    AK::SoundEngine::PostEvent(Event::Hit, kListener);
    audio.Update(0.0f);
    // In turn, the three posts take hit_1, hit_2 and hit_1. The list has equal names side by side,
    // so it shows how often each variant plays, not the order in which they started.
    EXPECT_EQ(AkEngineProbe::Sounds(), (std::vector<std::string>{"hit_1", "hit_1", "hit_2"}));
}

TEST_F(SoundEngineTest, FootstepsDoNotPileUp)
{
    // All ten posts wait for the single update below, so the limit has to hold within one render.
    // It is the maxInstances of 2 that the committed bank gives this event.
    for (int frame = 0; frame < 10; ++frame) {
        AK::SoundEngine::PostEvent(Event::Footstep, kListener);
    }
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(Event::Footstep), 2u);
}

TEST_F(SoundEngineTest, CallsApplyInCallOrder)
{
    // Empties the queue first, so that calls left over from SetUp don't appear in the list below.
    AK::SoundEngine::RenderAudio(true);
    AkCallRecorder::Start();
    AK::SoundEngine::SetSwitch(Switch::ElementGroup, Switch::Fire, kListener);
    AK::SoundEngine::PostEvent(Event::ElementalCast, kListener);
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicMenu);
    AK::SoundEngine::SetRTPCValue(Rtpc::Volume1, 10.0f, kListener);
    // Removes the records of the four calls themselves; what remains is the render and what it
    // applies. The order matters to the sound too: the switch must be applied before the cast that
    // picks its variant by it.
    AkCallRecorder::Clear();
    AK::SoundEngine::RenderAudio(true);
    EXPECT_EQ(AkCallRecorder::Calls(), (std::vector<std::string>{"SoundEngine::RenderAudio(true)",
                                                                  "apply SetSwitch(0xFA1D7E52, 0x9FAC79C9, 0)",
                                                                  "apply PostEvent(0x3368B996, 0)",
                                                                  "apply SetState(0xEDF036D6, 0x9B6C25F0)",
                                                                  "apply SetRTPCValue(0x3C00EEEB, 10, 0)"}));
}

TEST_F(SoundEngineTest, VolumeParametersScaleTheSoundsOnTheListener)
{
    struct Case {
        float volume1, volume2, gain;
    };
    // The gain is the product of both volumes, each limited to 0..99 and divided by 99: 49.5 and
    // 99 give 0.5 * 1, 120 counts as 99, and -5 as 0. One volume at 0 silences everything.
    const Case cases[] = {{99, 99, 1.0f},     {0, 99, 0.0f},     {99, 0, 0.0f},   {49.5f, 99, 0.5f},
                          {120, 99, 1.0f},    {-5, 99, 0.0f},    {75, 75, (75.0f / 99) * (75.0f / 99)}};
    for (const Case& c : cases) {
        AK::SoundEngine::SetRTPCValue(Rtpc::Volume1, c.volume1, kListener);
        AK::SoundEngine::SetRTPCValue(Rtpc::Volume2, c.volume2, kListener);
        // Renders directly instead of through audio.Update, which queues volumes of its own, as
        // the mute test below relies on.
        AK::SoundEngine::RenderAudio(true);
        EXPECT_FLOAT_EQ(AkEngineProbe::ParameterGain(kListener), c.gain) << c.volume1 << " " << c.volume2;
    }
}

// Real output, captured by OpenAL Soft's wave writer.
TEST_F(SoundEngineTest, PostedCueIsHeardInTheMix)
{
    // Follows a cue through its whole life: one voice after the update, none once it has played
    // out, and a clear peak in the captured samples.
    AK::SoundEngine::PostEvent(Event::ShieldBreak, kListener);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 1u);
    RenderUntilQuiet();
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
    // Shuts down before reading, so that the output is finished when the samples are loaded.
    // TearDown then calls Shutdown a second time.
    audio.Shutdown();
    const auto samples = tree.CapturedSamples();
    ASSERT_GT(samples.size(), 0u);
    EXPECT_GT(AudioTestTree::PeakOf(samples), 1000);
}

TEST_F(SoundEngineTest, MutedCueIsSilentInTheMix)
{
    audio.ToggleMute();
    audio.Update(0.0f);  // queues the zero volumes
    AK::SoundEngine::PostEvent(Event::ShieldBreak, kListener);
    audio.Update(0.0f);  // applies them, then starts the cue
    // A muted cue still takes a voice; it plays at gain zero instead of being dropped.
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 1u);
    RenderUntilQuiet();
    audio.Shutdown();
    const auto samples = tree.CapturedSamples();
    // Needed before the peak check, as a capture without any samples would say nothing about
    // silence.
    ASSERT_GT(samples.size(), 0u);
    EXPECT_EQ(AudioTestTree::PeakOf(samples), 0);
}

TEST_F(SoundEngineTest, MusicPostedTwiceIsOneVoiceInTheMix)
{
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicLevel);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 1u);
    // About 300 ms of output. The music is still playing afterwards, so waiting for silence with
    // RenderUntilQuiet would take its full five seconds.
    for (int frame = 0; frame < 30; ++frame) {
        audio.Update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(AkEngineProbe::MusicVoices(State::MusicGroup), (std::vector<std::string>{"music_level"}));
    audio.Shutdown();
    EXPECT_GT(AudioTestTree::PeakOf(tree.CapturedSamples()), 1000);
}

TEST_F(SoundEngineTest, ClearBanksStopsEverythingAndForgetsTheEvents)
{
    AK::SoundEngine::PostEvent(Event::Hover, kListener);
    audio.Update(0.0f);
    // Takes effect at once, unlike the queued calls: the voice is gone and the event unknown
    // without another render.
    EXPECT_EQ(AK::SoundEngine::ClearBanks(), AK_Success);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
    EXPECT_EQ(AK::SoundEngine::PostEvent(Event::Hover, kListener), AK_INVALID_PLAYING_ID);
    AkBankID id = 0;
    EXPECT_EQ(AK::SoundEngine::LoadBank("Main.bnk", id), AK_Success);
    // Loading the same bank again gives the id that the audio system stored when it started, so
    // that stored id stays valid.
    EXPECT_EQ(id, audio.mainBankId);
    EXPECT_NE(AK::SoundEngine::PostEvent(Event::Hover, kListener), AK_INVALID_PLAYING_ID);
}

}  // namespace
