/*
 * Runs the engine singleton through start-up, frame loop and shutdown without a window, using a
 * scripted clock in place of real time. A test obtains the instance, usually calls Init, runs a
 * limited number of frames and finishes with Shutdown. Shutdown deletes the singleton, so the next
 * GetInstance builds a fresh one and no engine state carries over through it. Recorder behaviours
 * attached to live objects show what time step the systems received. Other tests shut one system
 * down early and check that the rest no longer refer to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <filesystem>

#include "AudioSystem.h"
#include "EngineTestEnvironment.h"
#include "Engine.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PauseMenu.h"
#include "SceneManager.h"
#include "TestBehavior.h"

namespace {

// A clock the test steps by hand, in nanoseconds.
struct FakeClock {
    // Must hold at least one entry, because the last one is repeated once the list runs out.
    // Surplus reads therefore produce frames of zero length.
    std::vector<std::int64_t> ticks;
    std::size_t next = 0;
    std::int64_t operator()()
    {
        const std::int64_t t = ticks[next < ticks.size() ? next : ticks.size() - 1];
        ++next;
        return t;
    }
};

// The lambda holds the clock by reference, so the clock must outlive the loop that uses these
// options.
FrameLoopOptions Frames(FakeClock& clock, std::int64_t count)
{
    FrameLoopOptions options;
    options.clock = [&clock] { return clock(); };
    options.frameLimit = count;
    options.runWithoutWindow = true;
    return options;
}

// A live object whose behaviour records the dt it is given.
TestBehavior* AddRecorder(Engine& engine)
{
    auto* objects = engine.GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    // Outlives the engine, whose shutdown still finalises live objects.
    static std::vector<std::unique_ptr<GameObject>> keep;
    // The vector may reallocate as it grows, but it holds pointers, so objects already given to a
    // manager keep their addresses.
    keep.push_back(std::make_unique<GameObject>("recorder"));
    GameObject* object = keep.back().get();
    auto* behavior =
        static_cast<TestBehavior*>(object->AddComponent(std::make_unique<TestBehavior>()));
    objects->AddObject(object);
    return behavior;
}

// The engine's start-up reads the shipped shaders and data, so every test
// runs from the game's working directory.
class EngineTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::current_path(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets"); }
    void TearDown() override { std::filesystem::current_path(previous); }
    // Initialised when the fixture is constructed, before SetUp changes the directory, so TearDown
    // can restore the original one.
    std::filesystem::path previous = std::filesystem::current_path();
};

}  // namespace

TEST_F(EngineTest, StartsWithEmptyUninitialisedRecord)
{
    Engine* engine = Engine::GetInstance();
    EXPECT_EQ(engine, Engine::GetInstance());
    EXPECT_TRUE(engine->systems.empty());
    EXPECT_EQ(engine->systemCount, Engine::kNotInitialised);
    EXPECT_FALSE(engine->running);
    EXPECT_EQ(engine->pauseMenu, nullptr);
    EXPECT_FLOAT_EQ(FrameDeltaTime, 1.0f);

    // The all-bits-set count must not make the loops run past the empty list.
    FakeClock clock{{0, 1000}};
    // The loop must accept an engine that was never initialised, and so must Shutdown, which also
    // frees the instance for the next test.
    engine->RunLoop(Frames(clock, 1));
    engine->Shutdown();
}

TEST_F(EngineTest, InitCreatesSevenSystemsInListOrder)
{
    Engine* engine = Engine::GetInstance();
    // Init writes to standard output, and the capture pins the exact text.
    testing::internal::CaptureStdout();
    engine->Init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "test");

    ASSERT_EQ(engine->systemCount, 7u);
    const std::vector<SystemType> expected{SystemType::PauseMenu,         SystemType::GraphicsSystem,
                                           SystemType::Input,             SystemType::Gamepad,
                                           SystemType::GameObjectManager, SystemType::SceneManager,
                                           SystemType::AudioSystem};
    // Position matters as well as presence, since the checks below and in other tests index this
    // list directly.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine->systems[i]->type, expected[i]) << "position " << i;
    }
    EXPECT_TRUE(engine->running);
    EXPECT_EQ(engine->pauseMenu, PauseMenu::GetInstance());
    EXPECT_EQ(engine->systems[0], PauseMenu::GetInstance());
    EXPECT_EQ(engine->systems[1], GraphicsSystem::GetInstance());
    EXPECT_EQ(engine->systems[6], AudioSystem::GetInstance());
    // No installed system has this type value, so the lookup must end in null rather than return a
    // neighbouring entry.
    EXPECT_EQ(engine->GetSystem(static_cast<SystemType>(5)), nullptr);
    for (SystemType t : expected) {
        ASSERT_NE(engine->GetSystem(t), nullptr);
        EXPECT_EQ(engine->GetSystem(t)->type, t);
    }
    engine->Shutdown();
}

TEST_F(EngineTest, FrameTimeIsWholeMicrosecondsAndPauseZeroesOnlyTheSystemsStep)
{
    Engine* engine = Engine::GetInstance();
    engine->Init();
    TestBehavior* recorder = AddRecorder(*engine);

    // Start, then frames of 16.6667 ms, 2 s (a stall, unclamped) and 999 ns.
    FakeClock clock{{1'000'000, 17'666'700, 2'017'666'700, 2'017'667'699}};
    engine->RunLoop(Frames(clock, 3));
    ASSERT_EQ(recorder->updates.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->updates[0], 16666.0f / 1e6f);
    EXPECT_FLOAT_EQ(recorder->updates[1], 2.0f);
    EXPECT_FLOAT_EQ(recorder->updates[2], 0.0f);
    EXPECT_FLOAT_EQ(FrameDeltaTime, 0.0f);

    // Pausing hands the systems a step of zero, while the global FrameDeltaTime still reports the
    // real 50 ms.
    engine->pauseMenu->paused = true;
    FakeClock paused{{0, 50'000'000}};
    engine->RunLoop(Frames(paused, 1));
    ASSERT_EQ(recorder->updates.size(), 4u);
    EXPECT_FLOAT_EQ(recorder->updates[3], 0.0f);
    EXPECT_FLOAT_EQ(FrameDeltaTime, 0.05f);
    engine->Shutdown();
}

TEST_F(EngineTest, ClearingRunningMidFrameFinishesThatFrameThenStops)
{
    Engine* engine = Engine::GetInstance();
    engine->Init();
    TestBehavior* recorder = AddRecorder(*engine);
    // The current update is already recorded when this callback runs, so a size of 2 means the
    // second frame. The frame limit of 5 leaves room for more, so only the cleared flag can
    // explain stopping at 2.
    recorder->onUpdate = [engine](TestBehavior& self, float) {
        if (self.updates.size() == 2) {
            engine->running = false;
        }
    };
    FakeClock clock{{0, 1000, 2000, 3000, 4000, 5000}};
    engine->RunLoop(Frames(clock, 5));
    EXPECT_EQ(recorder->updates.size(), 2u);
    engine->Shutdown();
}

TEST_F(EngineTest, SelfDeletingSystemsLeaveNoDanglingSlot)
{
    Engine* engine = Engine::GetInstance();
    engine->Init();
    PauseMenu* pause = engine->pauseMenu;
    // The system deletes itself here, so the local pointer must not be used again. Its slot
    // becomes null instead of being erased, which keeps the other systems at their positions.
    pause->Shutdown();
    EXPECT_EQ(engine->systems[0], nullptr);
    EXPECT_EQ(engine->pauseMenu, nullptr);
    EXPECT_EQ(engine->GetSystem(SystemType::PauseMenu), nullptr);
    EXPECT_NE(engine->GetSystem(SystemType::Input), nullptr);

    // The loop and the shutdown skip the empty slot.
    FakeClock clock{{0, 1000, 2000}};
    engine->RunLoop(Frames(clock, 2));
    engine->Shutdown();
}

TEST_F(EngineTest, ShutdownDeletesTheEngineAndAFreshOneCanBeMade)
{
    Engine* engine = Engine::GetInstance();
    engine->Init();
    engine->Shutdown();
    Engine* fresh = Engine::GetInstance();
    EXPECT_TRUE(fresh->systems.empty());
    EXPECT_EQ(fresh->systemCount, Engine::kNotInitialised);
    // The replacement engine needs its own shutdown even though Init was not called on it, or the
    // next test would receive this instance.
    fresh->Shutdown();
}

TEST_F(EngineTest, CreateGameObjectGoesThroughTheObjectManager)
{
    Engine* engine = Engine::GetInstance();
    EXPECT_EQ(engine->CreateGameObject("anything"), nullptr);  // no manager yet
    engine->Init();
    // With a manager present, an object file that does not exist also gives null, so callers must
    // check the result in both situations.
    EXPECT_EQ(engine->CreateGameObject("no_such_object_file"), nullptr);
    engine->Shutdown();
}

TEST_F(EngineTest, SystemsShutDownAfterGraphicsNoLongerPointIntoIt)
{
    Engine* engine = Engine::GetInstance();
    engine->Init();
    auto* objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    auto* scenes = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    ASSERT_EQ(objects->graphics, graphics);
    ASSERT_EQ(scenes->fade, &graphics->fade);
    // Written through the graphics system while the scene manager still points at this field, so
    // the value read after the shutdown shows that it was carried over, not reset.
    graphics->fade = 0.25f;

    graphics->Shutdown();
    EXPECT_EQ(engine->GetSystem(SystemType::GraphicsSystem), nullptr);
    EXPECT_EQ(objects->graphics, nullptr);
    EXPECT_FLOAT_EQ(*scenes->fade, 0.25f);  // kept by the manager itself
    GameObject late("late");
    objects->AddObject(&late);  // a scene exit creating objects after graphics is gone
    EXPECT_EQ(objects->objects.back(), &late);
    // Taken off the list again so that the engine's shutdown does not handle an object that lives
    // on this test's stack.
    objects->objects.pop_back();
    engine->Shutdown();
}
