#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectReader.h"
#include "SceneReference.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "UIMoonTimerBehavior.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so the clock counts down exactly
constexpr const char* kStatsPath = "data/design/Stats/Stats_MoonTimer.json";

// The clock's globals as a fresh run has them.
void GlobalsAfresh()
{
    MoonTimeLeft = MoonTimeMax = MoonTimeGain = -1.0f;
    MoonTimerExpired = false;
    SavedMoonTime = 0.0f;
    HasSavedMoonTime = false;
    MoonTimeRestored = false;
    LevelComplete = false;
}

// A windowless object manager and a "UI_moontimer" object file; each test
// writes the design file it needs.
class MoonTimerTest : public testing::Test {
protected:
    void SetUp() override
    {
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        GlobalsAfresh();
        tree.Write("data/UI_moontimer.json", R"({"Sprite": {}, "Behavior": {"Type": "Moon"}})");
    }
    void TearDown() override { GlobalsAfresh(); }

    void WriteStats(float timerMax, float gain) const
    {
        tree.Write(kStatsPath, R"({"TimerMax": )" + std::to_string(timerMax) + R"(, "TimerGainPerZone": )" +
                                   std::to_string(gain) + "}");
    }

    UIMoonTimerBehavior* CreateMoon()
    {
        moon = manager->CreateObject("UI_moontimer");
        return moon ? moon->GetComponent<UIMoonTimerBehavior>(ComponentType::Behavior) : nullptr;
    }

    void Frames(int count, float dt = kDt)
    {
        for (int i = 0; i < count; ++i) {
            manager->Update(dt);
        }
    }

    int Frame() const { return moon->GetComponent<Sprite>(ComponentType::Sprite)->frame; }

    TempGameTree tree;
    ScopedSystem<GameObjectManager> manager;
    GameObject* moon = nullptr;
};

}  // namespace

TEST(MoonTimerFrame, FractionsGiveFramesZeroToSeven)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float left;
        float max;
        int frame;
    };
    const Case cases[] = {
        {80.0f, 80.0f, 0},
        {70.1f, 80.0f, 0},
        {69.9f, 80.0f, 1},
        {40.0f, 80.0f, 4},
        {10.0f, 80.0f, 7},
        {5.0f, 80.0f, 7},
        {0.0f, 80.0f, 7},
        {-30.0f, 80.0f, 7},
        {1e30f, 1e-30f, 0},
        // More time than the full clock (a restored or raised time) shows a
        // full moon, not a negative frame.
        {85.0f, 80.0f, 0},
        {800.0f, 80.0f, 0},
        // No full time: the last frame, with no division by it.
        {0.0f, 0.0f, 7},
        {5.0f, 0.0f, 7},
        {-1.0f, -1.0f, 7},
        {50.0f, -80.0f, 7},
        {5.0f, nan, 7},
        {nan, 80.0f, 0},
        {inf, 80.0f, 0},
        {5.0f, inf, 7},
    };
    for (const Case& c : cases) {
        const int frame = UIMoonTimerBehavior::FrameFor(c.left, c.max);
        EXPECT_EQ(frame, c.frame) << c.left << " of " << c.max;
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 7);
    }
}

TEST_F(MoonTimerTest, CountsDownFromTheDesignFileAndShowsTheFrame)
{
    WriteStats(2.0f, 0.5f);
    UIMoonTimerBehavior* behavior = CreateMoon();
    ASSERT_NE(behavior, nullptr);
    // The first update enters 0 and reads the file; counting starts with the next.
    struct Step {
        int frames;
        float dt;
        int state;
        float left;
        int frame;
    };
    const Step steps[] = {
        {1, kDt, 0, 2.0f, 0},  {1, kDt, 2, 1.75f, 1}, {2, kDt, 2, 1.25f, 3}, {4, 0.0f, 2, 1.25f, 3},  // paused
        {3, kDt, 2, 0.5f, 6},  {1, kDt, 2, 0.25f, 7},
    };
    for (const Step& step : steps) {
        Frames(step.frames, step.dt);
        EXPECT_EQ(behavior->state, step.state) << step.left;
        EXPECT_EQ(MoonTimeLeft, step.left);
        EXPECT_EQ(Frame(), step.frame) << step.left;
    }
    EXPECT_EQ(MoonTimeMax, 2.0f);
    EXPECT_EQ(MoonTimeGain, 0.5f);
    EXPECT_FALSE(MoonTimerExpired);
}

TEST_F(MoonTimerTest, RunningOutSetsTheExpiryOnTheNextUpdate)
{
    struct Case {
        const char* stats;  // null: no design file
        int framesToZero;   // updates until the count reaches 0 or below
    };
    const Case cases[] = {
        {R"({"TimerMax": 1, "TimerGainPerZone": 5})", 5},
        {R"({"TimerGainPerZone": 5})", 2},  // a missing TimerMax reads 0
        {R"({"TimerMax": "80"})", 2},
        {R"([80])", 2},  // not an object: both keys read as missing
        {nullptr, 2},    // no file: -1 left, the level is lost at once
    };
    for (const Case& c : cases) {
        GlobalsAfresh();
        if (c.stats) {
            tree.Write(kStatsPath, c.stats);
        } else {
            tree.Remove(kStatsPath);
        }
        UIMoonTimerBehavior* behavior = CreateMoon();
        ASSERT_NE(behavior, nullptr);
        Frames(c.framesToZero);
        EXPECT_LE(MoonTimeLeft, 0.0f) << (c.stats ? c.stats : "none");
        EXPECT_EQ(behavior->nextState, UIMoonTimerBehavior::kExpired);
        EXPECT_FALSE(MoonTimerExpired) << (c.stats ? c.stats : "none");
        EXPECT_EQ(Frame(), 7);
        Frames(1);
        EXPECT_EQ(behavior->state, UIMoonTimerBehavior::kExpired);
        EXPECT_TRUE(MoonTimerExpired) << (c.stats ? c.stats : "none");
        const float left = MoonTimeLeft;
        Frames(3);
        EXPECT_EQ(behavior->state, UIMoonTimerBehavior::kExpired);
        EXPECT_EQ(MoonTimeLeft, left);  // an expired clock no longer counts
        moon->destroyed = true;
        Frames(1);
    }
}

TEST_F(MoonTimerTest, RemovalSavesTheTimeAndTheNextTimerTakesItOnce)
{
    WriteStats(8.0f, 1.0f);
    CreateMoon();
    Frames(5);  // read, then 4 x 0.25
    ASSERT_EQ(MoonTimeLeft, 7.0f);
    MoonTimerExpired = true;  // as if the player had been told
    moon->destroyed = true;
    Frames(1);
    EXPECT_EQ(SavedMoonTime, 7.0f);
    EXPECT_TRUE(HasSavedMoonTime);
    EXPECT_FALSE(MoonTimerExpired);
    EXPECT_FALSE(MoonTimeRestored);

    // The next timer takes the saved time over instead of reading the file...
    WriteStats(4.0f, 1.0f);
    UIMoonTimerBehavior* second = CreateMoon();
    Frames(2);
    EXPECT_EQ(MoonTimeLeft, 6.75f);
    EXPECT_EQ(MoonTimeMax, 8.0f);
    EXPECT_TRUE(MoonTimeRestored);
    EXPECT_EQ(second->state, UIMoonTimerBehavior::kCounting);

    // ...and the one after it starts afresh from the file.
    moon->destroyed = true;
    Frames(1);
    EXPECT_EQ(SavedMoonTime, 6.75f);
    CreateMoon();
    Frames(1);
    EXPECT_EQ(MoonTimeLeft, 4.0f);
    EXPECT_EQ(MoonTimeMax, 4.0f);
}

TEST_F(MoonTimerTest, LevelOneMarksClocksFreshSoASavedTimeIsIgnored)
{
    WriteStats(8.0f, 1.0f);
    SavedMoonTime = 3.0f;
    HasSavedMoonTime = true;
    MoonTimeRestored = true;  // what level 1's Init does
    CreateMoon();
    Frames(1);
    EXPECT_EQ(MoonTimeLeft, 8.0f);
}

TEST_F(MoonTimerTest, ShutdownFinalizesLiveTimersButFreedArchetypesLeaveTheGlobals)
{
    WriteStats(8.0f, 1.0f);
    {
        ScopedSystem<GameObjectManager> own;
        own->CreateObject("UI_moontimer");
        own->Update(kDt);
        own->Update(kDt);
        MoonTimerExpired = true;
        own->Shutdown();
        EXPECT_EQ(SavedMoonTime, 7.75f);
        EXPECT_TRUE(HasSavedMoonTime);
        EXPECT_FALSE(MoonTimerExpired);

        // Freeing the records at exit (the archetype among them) is no removal.
        MoonTimerExpired = true;
        MoonTimeLeft = 1.0f;
        own->LoadArchetype("UI_moontimer");
    }
    EXPECT_TRUE(MoonTimerExpired);
    EXPECT_EQ(SavedMoonTime, 7.75f);
}

TEST_F(MoonTimerTest, ACompleteLevelSavesTheClockInsteadOfCountingIt)
{
    WriteStats(8.0f, 2.0f);
    LevelComplete = true;  // left over from the last level
    UIMoonTimerBehavior* behavior = CreateMoon();
    Frames(1);
    EXPECT_FALSE(LevelComplete);
    Frames(4);
    ASSERT_EQ(MoonTimeLeft, 7.0f);
    EXPECT_FALSE(HasSavedMoonTime);

    LevelComplete = true;
    Frames(8);
    EXPECT_EQ(MoonTimeLeft, 7.0f);
    EXPECT_EQ(SavedMoonTime, 7.0f);
    EXPECT_TRUE(HasSavedMoonTime);
    EXPECT_EQ(behavior->state, UIMoonTimerBehavior::kCounting);

    // The level's last camera move still adds its gain, and that is saved.
    MoonTimeLeft = std::min(MoonTimeLeft + MoonTimeGain, MoonTimeMax);
    Frames(1);
    EXPECT_EQ(SavedMoonTime, 8.0f);
    EXPECT_EQ(Frame(), 0);

    // Completion with no time left still stops the clock, but it expires.
    MoonTimeLeft = 0.0f;
    Frames(2);
    EXPECT_TRUE(MoonTimerExpired);
    EXPECT_EQ(SavedMoonTime, 0.0f);
}

TEST(MoonTimerFactory, MoonRowBuildsATimerThatReadsNothingYet)
{
    TempGameTree tree;
    GlobalsAfresh();
    tree.Write(kStatsPath, R"({"TimerMax": 80, "TimerGainPerZone": 5})");
    struct Case {
        const char* type;
        bool moon;
    };
    const Case cases[] = {{"Moon", true}, {"moon", false}, {"UI_Moon", false}, {"Moon ", false}};
    for (const Case& c : cases) {
        rapidjson::Document document;
        document.Parse((std::string(R"({"Behavior": {"Type": ")") + c.type + "\"}}").c_str());
        GameObject object("UI_moontimer");
        ReadObject(document, object);
        const auto* behavior = object.GetComponent<UIMoonTimerBehavior>(ComponentType::Behavior);
        EXPECT_EQ(behavior != nullptr, c.moon) << c.type;
        EXPECT_EQ(object.GetComponent(ComponentType::Behavior) != nullptr, c.moon) << c.type;
        if (behavior) {
            EXPECT_EQ(behavior->prevState, -1);
            EXPECT_EQ(behavior->state, -1);
            EXPECT_EQ(behavior->nextState, 0);
            EXPECT_EQ(behavior->owner, &object);
            EXPECT_EQ(behavior->sprite, nullptr);
        }
    }
    // The file is read on entering state 0, not when the object file is.
    EXPECT_EQ(MoonTimeLeft, -1.0f);
    EXPECT_EQ(MoonTimeMax, -1.0f);
    EXPECT_EQ(MoonTimeGain, -1.0f);
}
