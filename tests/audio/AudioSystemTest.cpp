/*
 * Drives the one shared AudioSystem through start-up, frames, muting and shutdown, and compares
 * the calls it makes to the sound engine with lists of expected text. AkCallRecorder supplies
 * those calls in order; AkEngineProbe and the engine's own queries show what they led to. The
 * volume tests call Update without Init, since the calls are recorded even when no engine runs.
 * Tests that need a running engine build an AudioTestTree first, then call Init, and Shutdown at
 * the end. Start-up is also cut short at one step after another, to check that shutdown undoes
 * just the steps that succeeded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "AkEngineProbe.h"
#include "AkFaultInjection.h"
#include "AkMemoryMgr.h"
#include "AkMusicEngine.h"
#include "AkSoundEngine.h"
#include "AkSpatialAudio.h"
#include "AkStreamMgr.h"
#include "AudioSystem.h"
#include "AudioTestTree.h"
#include "SoundIds.h"

namespace {

using Lines = std::vector<std::string>;

// These must match the recorder's text to the letter, number format included: 75 is written
// without decimals.
const std::string kRtpc1At75 = "SoundEngine::SetRTPCValue(0x3C00EEEB, 75, 0, 0, 4, false)";
const std::string kRtpc2At75 = "SoundEngine::SetRTPCValue(0x5D3B9143, 75, 0, 0, 4, false)";
const std::string kRtpc1At0 = "SoundEngine::SetRTPCValue(0x3C00EEEB, 0, 0, 0, 4, false)";
const std::string kRtpc2At0 = "SoundEngine::SetRTPCValue(0x5D3B9143, 0, 0, 0, 4, false)";

// The calls of one Update, as the recorder sees them.
Lines UpdateCalls(AudioSystem& audio)
{
    // Drops whatever was recorded before, so index 0 of the result is this Update's render and 1
    // and 2 are its two volume calls. The recorder must have been started by the test.
    AkCallRecorder::Clear();
    audio.Update(0.0f);
    return AkCallRecorder::Calls();
}

// Puts the shared instance back to an unmuted 75 between runs. Without it, an order that ends
// unfocused would leave focusMuted set and the next run would begin silent.
void ResetVolumeFields(AudioSystem& audio)
{
    audio.volume1 = audio.volume2 = audio.savedVolume1 = audio.savedVolume2 = 75.0f;
    audio.muted = audio.focusMuted = false;
}

// The order of the enumerators is the order std::sort and std::next_permutation use below.
enum class Change { ToggleMute, FocusLost, FocusGained };

void Apply(AudioSystem& audio, Change change)
{
    switch (change) {
    case Change::ToggleMute:
        audio.ToggleMute();
        break;
    case Change::FocusLost:
        audio.OnFocusLost();
        break;
    case Change::FocusGained:
        audio.OnFocusGained();
        break;
    }
}

// The whole start-up, 22 calls, in the order Init must make them. The early-stop cases count into
// this list, so a call added or moved here changes their counts too.
const Lines kInitCalls = {
    "MemoryMgr::GetDefaultSettings",
    "MemoryMgr::Init",
    "StreamMgr::GetDefaultSettings",
    "StreamMgr::Create",
    "StreamMgr::GetDefaultDeviceSettings",
    "StreamMgr::GetFileLocationResolver",
    "StreamMgr::SetFileLocationResolver(hook)",
    "StreamMgr::CreateDevice",
    "SoundEngine::GetDefaultInitSettings",
    "SoundEngine::GetDefaultPlatformInitSettings",
    "SoundEngine::Init",
    "MusicEngine::GetDefaultInitSettings",
    "MusicEngine::Init",
    "SpatialAudio::Init",
    "StreamMgr::SetCurrentLanguage(English(US))",
    "SoundEngine::LoadBank(Init.bnk)",
    "SoundEngine::LoadBank(Main.bnk)",
    "SoundEngine::RegisterGameObj(0, My Default Listener)",
    "SoundEngine::SetDefaultListeners({0})",
    "SoundEngine::RegisterGameObj(1, My Emitter)",
    "SoundEngine::RegisterGameObj(2, My Listener #2)",
    "SoundEngine::SetListeners(1, {2})",
};

// The start of a start-up that broke off, the failing call included. The count may not exceed the
// size of kInitCalls, or the range would run past its end.
Lines FirstCalls(std::size_t count) { return Lines(kInitCalls.begin(), kInitCalls.begin() + count); }

// Asks each engine part itself whether it is down, then checks that the I/O hook has let go of its
// device and its base paths. It holds after a full run as well as after a start-up that stopped
// early.
void ExpectEverythingDown(const AudioSystem& audio)
{
    EXPECT_FALSE(AK::MemoryMgr::IsInitialized());
    EXPECT_EQ(AK::IAkStreamMgr::Get(), nullptr);
    EXPECT_FALSE(AK::SoundEngine::IsInitialized());
    EXPECT_FALSE(AK::MusicEngine::IsInitialized());
    EXPECT_FALSE(AK::SpatialAudio::IsInitialized());
    EXPECT_EQ(audio.ioHook.DeviceId(), AK_INVALID_DEVICE_ID);
    EXPECT_TRUE(audio.ioHook.BasePaths().empty());
}

}  // namespace

TEST(AudioSystem, StartsWithTheFieldsAtTheirFirstValues)
{
    AudioSystem* audio = AudioSystem::GetInstance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio, AudioSystem::GetInstance());
    EXPECT_EQ(audio->type, SystemType::AudioSystem);
    EXPECT_EQ(audio->volume1, 75.0f);
    EXPECT_EQ(audio->volume2, 75.0f);
    EXPECT_EQ(audio->savedVolume1, 75.0f);
    EXPECT_EQ(audio->savedVolume2, 75.0f);
    EXPECT_FALSE(audio->muted);
    EXPECT_FALSE(audio->focusMuted);
    EXPECT_EQ(audio->listener, 0u);
    EXPECT_EQ(audio->emitter, 1u);
    EXPECT_EQ(audio->listener2, 2u);
    EXPECT_EQ(audio->ioHook.DeviceId(), AK_INVALID_DEVICE_ID);
}

// The render comes first, so the volumes sent in a frame wait for the next frame's render.
TEST(AudioSystem, UpdateRendersThenSetsBothVolumeParameters)
{
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    EXPECT_EQ(UpdateCalls(audio), (Lines{"SoundEngine::RenderAudio(true)", kRtpc1At75, kRtpc2At75}));
}

TEST(AudioSystem, VolumesAreClampedTo0And99)
{
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    // The expected value is text because it is pasted into the recorder's line: 98.5 must arrive
    // unrounded, while 150 becomes 99 and -3 becomes 0.
    struct Case {
        float saved;
        const char* sent;
    };
    const Case cases[] = {{150.0f, "99"}, {99.0f, "99"}, {98.5f, "98.5"}, {0.5f, "0.5"}, {0.0f, "0"}, {-3.0f, "0"}};
    for (const Case& c : cases) {
        // With no mute set, Update takes what it sends from the saved pair, so setting only these
        // two is enough.
        audio.savedVolume1 = audio.savedVolume2 = c.saved;
        const Lines calls = UpdateCalls(audio);
        // Stops the test before the indexing below if a call is missing.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[1], std::string("SoundEngine::SetRTPCValue(0x3C00EEEB, ") + c.sent + ", 0, 0, 4, false)");
        EXPECT_EQ(calls[2], std::string("SoundEngine::SetRTPCValue(0x5D3B9143, ") + c.sent + ", 0, 0, 4, false)");
    }
}

// Mute toggled on and off, focus lost and regained, in every order, with or
// without a frame between the changes: silent while a mute is set, and back at
// 75 once none is left.
TEST(AudioSystem, VolumeRuleEndsAt75InEveryOrder)
{
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    std::vector<Change> changes = {Change::FocusGained, Change::FocusLost, Change::ToggleMute, Change::ToggleMute};
    // next_permutation only visits every order when it starts from the lowest. The list as written
    // above is the highest, so unsorted the loop would end after one pass.
    std::sort(changes.begin(), changes.end());
    int orders = 0;
    int endingUnmuted = 0;
    do {
        // Without frames between, the changes pile up and only the last Update sees their sum;
        // with them, each step on the way is checked as well.
        for (const bool frameBetween : {true, false}) {
            ResetVolumeFields(audio);
            audio.Update(0.0f);
            for (const Change change : changes) {
                Apply(audio, change);
                if (frameBetween) {
                    const Lines calls = UpdateCalls(audio);
                    // Either mute alone is enough for silence; the volume returns only when both
                    // are clear.
                    const bool silent = audio.muted || audio.focusMuted;
                    EXPECT_EQ(calls[1], silent ? kRtpc1At0 : kRtpc1At75) << "order " << orders;
                    EXPECT_EQ(calls[2], silent ? kRtpc2At0 : kRtpc2At75) << "order " << orders;
                }
            }
            const Lines calls = UpdateCalls(audio);
            // Muting must leave the saved volumes alone: a zero written here would leave nothing
            // to come back to.
            EXPECT_EQ(audio.savedVolume1, 75.0f);
            EXPECT_EQ(audio.savedVolume2, 75.0f);
            if (audio.focusMuted) {
                // Focus regained before it was lost: the window is still unfocused.
                EXPECT_EQ(calls, (Lines{"SoundEngine::RenderAudio(true)", kRtpc1At0, kRtpc2At0})) << "order " << orders;
                continue;
            }
            // The two toggles cancel out wherever they fall in the order.
            ASSERT_FALSE(audio.muted);
            EXPECT_EQ(calls, (Lines{"SoundEngine::RenderAudio(true)", kRtpc1At75, kRtpc2At75})) << "order " << orders;
            ++endingUnmuted;
        }
        ++orders;
    } while (std::next_permutation(changes.begin(), changes.end()));
    // Four changes, two of them the same, give 4! / 2! = 12 distinct orders.
    EXPECT_EQ(orders, 12);
    EXPECT_EQ(endingUnmuted, 12);  // the six orders with focus lost before regained, each with and without frames
}

TEST(AudioSystem, MuteWhileUnfocusedStaysOffUntilTheMuteIsLifted)
{
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    // Holds a reference to one of the constants above, which outlive the steps. Only the first
    // volume parameter is compared.
    struct Step {
        Change change;
        const std::string& rtpc1;
    };
    // The third step is the one that matters: focus is back, but the mute set while unfocused
    // still holds the volume at 0 until the last step lifts it.
    const Step steps[] = {{Change::FocusLost, kRtpc1At0},
                          {Change::ToggleMute, kRtpc1At0},
                          {Change::FocusGained, kRtpc1At0},
                          {Change::ToggleMute, kRtpc1At75}};
    audio.Update(0.0f);
    for (const Step& step : steps) {
        Apply(audio, step.change);
        EXPECT_EQ(UpdateCalls(audio)[1], step.rtpc1);
    }
}

TEST(AudioSystem, TogglingTheMuteTwiceRestoresThePreviousVolumes)
{
    AudioSystem& audio = *AudioSystem::GetInstance();
    // Two different values, so that a swap of the two volumes would show.
    audio.savedVolume1 = 40.0f;
    audio.savedVolume2 = 60.0f;
    // Brings volume1 and volume2 to 40 and 60 before the mute; both toggles then happen within one
    // frame.
    audio.Update(0.0f);
    audio.ToggleMute();
    audio.ToggleMute();
    audio.Update(0.0f);
    EXPECT_EQ(audio.volume1, 40.0f);
    EXPECT_EQ(audio.volume2, 60.0f);
}

TEST(AudioSystem, FullStartUpCallsEveryStepInOrder)
{
    AudioTestTree tree;
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    audio.Init();
    EXPECT_EQ(AkCallRecorder::Calls(), kInitCalls);
    EXPECT_NE(audio.initBankId, AK_INVALID_BANK_ID);
    EXPECT_NE(audio.mainBankId, AK_INVALID_BANK_ID);
    EXPECT_NE(audio.initBankId, audio.mainBankId);
    EXPECT_NE(audio.ioHook.DeviceId(), AK_INVALID_DEVICE_ID);
    EXPECT_EQ(audio.ioHook.BasePaths(), (std::vector<std::string>{"../Hexforge_Wwise/GeneratedSoundBanks/Windows/"}));
    EXPECT_TRUE(AK::SoundEngine::IsInitialized());
    EXPECT_TRUE(AK::MusicEngine::IsInitialized());
    EXPECT_TRUE(AK::SpatialAudio::IsInitialized());

    // Leaves only the shutdown's calls to compare. They undo the start-up roughly backwards: the
    // music engine goes before the sound engine, the hook is taken out before its device is
    // destroyed, and the memory manager goes last. Spatial audio gets no call of its own, yet must
    // be down afterwards.
    AkCallRecorder::Clear();
    audio.Shutdown();
    EXPECT_EQ(AkCallRecorder::Calls(), (Lines{"SoundEngine::UnregisterAllGameObj", "SoundEngine::ClearBanks",
                                              "MusicEngine::Term", "SoundEngine::Term",
                                              "StreamMgr::GetFileLocationResolver",
                                              "StreamMgr::SetFileLocationResolver(null)",
                                              "StreamMgr::DestroyDevice(0)", "StreamMgr::Destroy",
                                              "MemoryMgr::Term"}));
    ExpectEverythingDown(audio);
}

// A bank that fails to load does not stop Init: the engine runs, events find nothing to play, and
// Shutdown still has everything to take down.
TEST(AudioSystem, MissingBankFolderLeavesEverythingElseRunning)
{
    AudioTestTree tree(AudioTestTree::Banks::None);
    AudioSystem& audio = *AudioSystem::GetInstance();
    audio.Init();
    EXPECT_EQ(audio.initBankId, AK_INVALID_BANK_ID);
    EXPECT_EQ(audio.mainBankId, AK_INVALID_BANK_ID);
    EXPECT_TRUE(AK::SoundEngine::IsInitialized());
    EXPECT_EQ(AK::SoundEngine::PostEvent(SoundIds::Event::Hover, 0), AK_INVALID_PLAYING_ID);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
    audio.Shutdown();
    ExpectEverythingDown(audio);
}

// One way for start-up to break off, with the exact calls expected before and after. The count
// includes the call that failed: 8 for the streaming device ends with StreamMgr::CreateDevice.
struct EarlyStop {
    const char* name;
    std::optional<AkFault> fault;  // none: no output device
    AudioTestTree::Output output = AudioTestTree::Output::WaveFile;
    std::size_t initCallCount;     // how many of the start-up calls are made
    Lines shutdownCalls;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const EarlyStop& stop, std::ostream* out) { *out << stop.name; }

class AudioSystemEarlyStop : public testing::TestWithParam<EarlyStop> {};

// What every stop after the streaming device was created has to undo, whatever else comes before
// it.
const Lines kUndoHookAndManagers = {"StreamMgr::GetFileLocationResolver", "StreamMgr::SetFileLocationResolver(null)",
                                    "StreamMgr::DestroyDevice(0)", "StreamMgr::Destroy", "MemoryMgr::Term"};

// Takes the first list by value, so it can be extended and returned without touching the caller's.
Lines Concat(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each list of shutdown calls grows with how far start-up came. A failed CreateDevice leaves no
// device, so DestroyDevice is missing there though the hook is still taken out; a failed music
// engine gets no Term, while a failure one step later, in spatial audio, does bring
// MusicEngine::Term.
INSTANTIATE_TEST_SUITE_P(
    EachStep, AudioSystemEarlyStop,
    testing::Values(
        EarlyStop{"MemoryManager", AkFault::MemoryMgrInit, {}, 2, {}},
        EarlyStop{"StreamManager", AkFault::StreamMgrCreate, {}, 4, {"MemoryMgr::Term"}},
        EarlyStop{"NonBlockingScheduler", AkFault::NonBlockingDeviceSettings, {}, 5,
                  {"StreamMgr::Destroy", "MemoryMgr::Term"}},
        EarlyStop{"StreamingDevice", AkFault::CreateDevice, {}, 8,
                  {"StreamMgr::GetFileLocationResolver", "StreamMgr::SetFileLocationResolver(null)",
                   "StreamMgr::Destroy", "MemoryMgr::Term"}},
        EarlyStop{"SoundEngine", AkFault::SoundEngineInit, {}, 11, kUndoHookAndManagers},
        EarlyStop{"NoOutputDevice", std::nullopt, AudioTestTree::Output::NoDevice, 11, kUndoHookAndManagers},
        EarlyStop{"OutputDeviceFailsNoisily", std::nullopt, AudioTestTree::Output::NoisyFailure, 11,
                  kUndoHookAndManagers},
        EarlyStop{"MusicEngine", AkFault::MusicEngineInit, {}, 13,
                  Concat({"SoundEngine::UnregisterAllGameObj", "SoundEngine::ClearBanks", "SoundEngine::Term"},
                         kUndoHookAndManagers)},
        EarlyStop{"SpatialAudio", AkFault::SpatialAudioInit, {}, 14,
                  Concat({"SoundEngine::UnregisterAllGameObj", "SoundEngine::ClearBanks", "MusicEngine::Term",
                          "SoundEngine::Term"},
                         kUndoHookAndManagers)}),
    [](const testing::TestParamInfo<EarlyStop>& info) { return std::string(info.param.name); });

TEST_P(AudioSystemEarlyStop, StopsSilentlyAndShutsDownOnlyWhatStarted)
{
    const EarlyStop& stop = GetParam();
    AudioTestTree tree(AudioTestTree::Banks::Committed, stop.output);
    if (stop.fault) {
        // The fault has to be set before Init, which is where it strikes.
        AkFaultInjection::Force(*stop.fault);
    }
    AudioSystem& audio = *AudioSystem::GetInstance();
    AkCallRecorder::Start();
    // Both streams are captured from before Init until after Shutdown, so a message printed at any
    // point in between fails the test.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    audio.Init();
    EXPECT_EQ(AkCallRecorder::Calls(), FirstCalls(stop.initCallCount));
    // Banks are loaded only from the 16th call on, and the latest of these stops comes after the
    // 14th.
    EXPECT_EQ(audio.initBankId, AK_INVALID_BANK_ID);

    // The game goes on making its calls; none does anything.
    EXPECT_EQ(AK::SoundEngine::PostEvent(SoundIds::Event::Hover, 0), AK_INVALID_PLAYING_ID);
    audio.Update(0.0f);
    audio.Update(0.0f);
    EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);

    // Forgets the event and the two frames above, so that only the shutdown's calls are compared.
    AkCallRecorder::Clear();
    audio.Shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(AkCallRecorder::Calls(), stop.shutdownCalls);
    ExpectEverythingDown(audio);

    // A second shutdown has nothing left to undo.
    AkCallRecorder::Clear();
    audio.Shutdown();
    EXPECT_EQ(AkCallRecorder::Calls(), Lines{});
}

TEST(AudioSystem, VolumeSetInFrameNIsAppliedByTheRenderOfFrameNPlus1)
{
    AudioTestTree tree;
    AudioSystem& audio = *AudioSystem::GetInstance();
    audio.Init();
    // Each of the two parameters scales the gain by its share of 99, and the shares multiply: 75 /
    // 99 is about 0.758, squared about 0.574.
    const float full = (75.0f / 99.0f) * (75.0f / 99.0f);
    // The first Update only queues the 75s; the second one's render applies them and then queues
    // them again.
    audio.Update(0.0f);
    audio.Update(0.0f);
    EXPECT_FLOAT_EQ(AkEngineProbe::ParameterGain(0), full);

    AkCallRecorder::Start();
    audio.ToggleMute();
    audio.Update(0.0f);  // frame N: the zeros are only queued
    EXPECT_FLOAT_EQ(AkEngineProbe::ParameterGain(0), full);
    EXPECT_EQ(AkEngineProbe::QueuedCalls(), 2u);
    // Renders directly instead of through Update, so no further volumes are queued and the
    // recorded list ends with the zeros being applied.
    EXPECT_TRUE(AK::SoundEngine::RenderAudio(true) == AK_Success);  // frame N + 1's render
    EXPECT_FLOAT_EQ(AkEngineProbe::ParameterGain(0), 0.0f);

    const Lines calls = AkCallRecorder::Calls();
    // The first two applied values are still the 75s queued by the Update before the mute. The
    // "apply" lines appear here because the engine is running and its renders work off the queue.
    const Lines expected = {"SoundEngine::RenderAudio(true)",
                            "apply SetRTPCValue(0x3C00EEEB, 75, 0)",
                            "apply SetRTPCValue(0x5D3B9143, 75, 0)",
                            kRtpc1At0,
                            kRtpc2At0,
                            "SoundEngine::RenderAudio(true)",
                            "apply SetRTPCValue(0x3C00EEEB, 0, 0)",
                            "apply SetRTPCValue(0x5D3B9143, 0, 0)"};
    EXPECT_EQ(calls, expected);
    audio.Shutdown();
}

TEST(AudioSystem, CallsBeforeInitAndAfterShutdownDoNothing)
{
    AudioTestTree tree;
    // Run twice, before Init and after Shutdown, since an engine that was taken down must refuse
    // calls just like one that never started.
    const auto expectNothing = [] {
        // Starts from a value that is not the invalid ID, so the check after LoadBank proves that
        // a failed load overwrites it.
        AkBankID bank = 123;
        EXPECT_EQ(AK::SoundEngine::PostEvent(SoundIds::Event::Hover, 0), AK_INVALID_PLAYING_ID);
        EXPECT_NE(AK::SoundEngine::SetState(SoundIds::State::MusicGroup, SoundIds::State::MusicMenu), AK_Success);
        EXPECT_NE(AK::SoundEngine::SetSwitch(SoundIds::Switch::ElementGroup, SoundIds::Switch::Fire, 0), AK_Success);
        EXPECT_NE(AK::SoundEngine::SetRTPCValue(SoundIds::Rtpc::Volume1, 10.0f, 0), AK_Success);
        EXPECT_NE(AK::SoundEngine::RenderAudio(true), AK_Success);
        EXPECT_NE(AK::SoundEngine::LoadBank("Main.bnk", bank), AK_Success);
        EXPECT_EQ(bank, AK_INVALID_BANK_ID);
        EXPECT_NE(AK::SoundEngine::RegisterGameObj(5, "x"), AK_Success);
        EXPECT_NE(AK::SoundEngine::UnregisterAllGameObj(), AK_Success);
        EXPECT_NE(AK::SoundEngine::ClearBanks(), AK_Success);
        const AkGameObjectID one = 0;
        EXPECT_NE(AK::SoundEngine::SetDefaultListeners(&one, 1), AK_Success);
        EXPECT_NE(AK::SoundEngine::SetListeners(1, &one, 1), AK_Success);
        EXPECT_NE(AK::StreamMgr::SetCurrentLanguage("English(US)"), AK_Success);
        EXPECT_EQ(AK::StreamMgr::CreateDevice(AkDeviceSettings{}, nullptr), AK_INVALID_DEVICE_ID);
        EXPECT_NE(AK::StreamMgr::DestroyDevice(0), AK_Success);
        AkMusicSettings music;
        AK::MusicEngine::GetDefaultInitSettings(music);
        EXPECT_NE(AK::MusicEngine::Init(&music), AK_Success);
        EXPECT_NE(AK::SpatialAudio::Init(AkSpatialAudioInitSettings{}), AK_Success);
        // Ending engines that are not running must be harmless too; the checks below run after it.
        AK::MusicEngine::Term();
        AK::SoundEngine::Term();
        EXPECT_EQ(AkEngineProbe::ActiveVoices(), 0u);
        EXPECT_FALSE(AK::SoundEngine::IsInitialized());
    };
    expectNothing();
    AudioSystem& audio = *AudioSystem::GetInstance();
    audio.Init();
    // Without a real start in between, the second round would say nothing about the state after a
    // shutdown.
    ASSERT_TRUE(AK::SoundEngine::IsInitialized());
    audio.Update(0.0f);
    audio.Shutdown();
    expectNothing();
}
