/*
 * Drives EnemyWaves by hand, one update at a time, and checks when waves start, when spawners
 * switch, what holds a wave's end and when an area or a level is finished. The fixture supplies a
 * manager without a window, small object files in a temporary tree and enemies that the tests own.
 * A test builds an EnemyWaves, may feed it rules through Read, calls Start to collect spawners and
 * begin the rest, then calls Update until something changes. Clearing an area leaves the waves
 * inactive, so WalkOn has to restart them before the next area can run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "EnemyWaves.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ObjectLayer.h"
#include "Spawner.h"
#include "TempGameTree.h"
#include "UIMoveIndicator.h"

using emitter_test::Parse;
using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so the timers count exactly
// CreateObject is given this name, and SetUp writes the matching file under data/design/Objects.
const std::string kDogSpawner = "./design/Objects/Spawner_Dog";

// A windowless manager with a move indicator whose archetype is given the
// indicator behaviour by hand, and spawners that spawn nothing (no stats file).
class EnemyWavesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The files written here must exist before a test creates a spawner or loads the
        // indicator's archetype.
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        tree.Write("data/UI_MoveIndicator.json", R"({"Behavior": {"Type": "UI_MoveIndicator"}})");
        tree.Write("data/design/Objects/Spawner_Dog.json", R"({"Behavior": {"Type": "Spawner"}})");
    }

    // Call this before constructing EnemyWaves: the tests read moveIndicator straight after
    // construction, so the archetype must already carry the behaviour.
    void GiveIndicatorBehavior()
    {
        manager->LoadArchetype(EnemyWaves::kIndicatorName);
        manager->FindArchetype(EnemyWaves::kIndicatorName)->AddComponent(std::make_unique<UIMoveIndicator>());
    }

    Spawner* AddSpawner(const std::string& name = kDogSpawner)
    {
        GameObject* object = manager->CreateObject(name);
        // Null when no object could be created, so a test that relies on the spawner has to check
        // it.
        return object ? object->GetComponent<Spawner>(ComponentType::Behavior) : nullptr;
    }

    // An object the test owns; it outlives the manager's lists.
    GameObject* AddEnemy(int layer = ObjectLayer::Enemy, bool active = true)
    {
        // Each enemy sits behind its own unique_ptr, so the raw pointer given to the manager and
        // the caller stays valid when the vector grows.
        enemies.push_back(std::make_unique<GameObject>("enemy"));
        enemies.back()->layer = layer;
        enemies.back()->active = active;
        manager->AddObject(enemies.back().get());
        return enemies.back().get();
    }

    // Runs frames and logs what changed after each, as "frame: event".
    std::vector<std::string> Run(EnemyWaves& waves, int frames, const std::function<void(int)>& before = {})
    {
        std::vector<std::string> log;
        for (int i = 1; i <= frames; ++i) {
            // The count lives in the fixture and carries on over calls: after a first run of 60
            // frames, the next run logs from frame 61.
            ++frame;
            // An empty function tests false, so the hook is optional. It runs ahead of the
            // snapshot below, which keeps the hook's own changes out of the log and leaves only
            // what Update did.
            if (before) {
                before(frame);
            }
            const int count = waves.waveCount;
            const bool on = SpawnersOn(waves);
            const bool cleared = waves.areaCleared;
            waves.Update(kDt);
            std::ostringstream event;
            if (waves.waveCount != count) {
                event << " wave " << waves.waveCount;
            }
            if (SpawnersOn(waves) != on) {
                // Here "on" is the state before the update, so a change from true is logged as
                // off.
                event << (on ? " off" : " on");
            }
            if (waves.areaCleared != cleared) {
                event << (waves.areaCleared ? " cleared" : " uncleared");
            }
            if (!event.str().empty()) {
                log.push_back(std::to_string(frame) + ":" + event.str());
            }
        }
        return log;
    }

    // The first spawner stands for all of them. With no spawners this is false, and the log then
    // shows no on or off.
    static bool SpawnersOn(const EnemyWaves& waves)
    {
        return !waves.spawners.empty() && waves.spawners.front()->active;
    }

    // What the level scene does when the player walks off a cleared area.
    static void WalkOn(EnemyWaves& waves)
    {
        // The wave count is left alone, so the next area goes on from the last wave. The rest is
        // refilled here because Start, which would also do it, would append the spawners again.
        waves.areaCleared = false;
        if (waves.moveIndicator) {
            waves.moveIndicator->show = false;
        }
        waves.active = true;
        waves.restLeft = waves.restTimer;
    }

    // Members are destroyed in reverse order, so the manager goes before the objects it points to.
    // Keep the enemies declared ahead of it.
    std::vector<std::unique_ptr<GameObject>> enemies;
    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> manager;
    int frame = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EnemyWavesTest, TheDefaultLevelWaveByWave)
{
    GiveIndicatorBehavior();
    EnemyWaves waves(&*manager, &*input);
    ASSERT_NE(waves.moveIndicator, nullptr);
    AddSpawner();
    AddSpawner();
    waves.Start();
    ASSERT_EQ(waves.spawners.size(), 2u);

    // Rest 2 s (8 frames), wave 1 for 3 s, wave 2 for 4 s; an enemy that
    // lives from frame 15 to 29 holds the end of wave 1.
    GameObject* enemy = nullptr;
    // Wave 1 starts on frame 9 and already counts 0.25 s there, so its twelfth count is on frame
    // 20 and frame 21 finds no time left. The spawners go off at once, but the enemy keeps the
    // wave open. It is marked destroyed just before frame 30's update, which closes the wave, and
    // wave 2 starts one frame later.
    const Log firstArea = Run(waves, 60, [&](int f) {
        if (f == 15) enemy = AddEnemy();
        if (f == 30) enemy->destroyed = true;
    });
    EXPECT_EQ(firstArea, (Log{"9: wave 1 on", "21: off", "31: wave 2 on", "47: off cleared"}));
    EXPECT_FALSE(waves.active);
    EXPECT_TRUE(waves.moveIndicator->show);
    // The next wave's length is already loaded when the area clears: 3 s, then 4 s, now 5 s for
    // wave 3.
    EXPECT_EQ(waves.waveTimer, 5.0f);
    // The log only follows the first spawner, so the second is checked here.
    EXPECT_FALSE(waves.spawners[1]->active);

    // The second area: rest, wave 3 for 5 s, wave 4 for 6 s.
    WalkOn(waves);
    // The rest uses frames 61 to 68. Wave 3 counts 20 frames, 69 to 88, and with no enemy alive it
    // ends on frame 89, the same frame its spawners go off. Wave 4 counts 24 frames, 90 to 113.
    const Log secondArea = Run(waves, 60);
    EXPECT_EQ(secondArea, (Log{"69: wave 3 on", "89: off", "90: wave 4 on", "114: off cleared"}));
    EXPECT_EQ(waves.waveCount, waves.wavesPerLevel);
}

TEST_F(EnemyWavesTest, WhatHoldsAWavesEnd)
{
    struct Case {
        const char* what;
        int layer;
        bool active;
        bool destroyed;
        bool holds;
    };
    // The layer and the destroyed flag decide, not the active flag: an inactive enemy still holds
    // the wave.
    const Case cases[] = {
        {"a live enemy", ObjectLayer::Enemy, true, false, true},
        {"an inactive enemy", ObjectLayer::Enemy, false, false, true},
        {"a destroyed enemy", ObjectLayer::Enemy, true, true, false},
        {"a dying enemy (layer -1)", ObjectLayer::Unset, true, false, false},
        {"an obstacle", ObjectLayer::Obstacle, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWaves waves(&*manager, &*input);
        waves.Start();
        // Skips the rest, so the first update below starts wave 1.
        waves.restLeft = 0;
        GameObject* object = AddEnemy(c.layer, c.active);
        object->destroyed = c.destroyed;
        // Updates 1 to 12 use up the 3 s and the thirteenth finds the time gone. If nothing holds
        // the wave, the fourteenth starts wave 2.
        for (int i = 0; i < 13; ++i) {  // 3 s of wave 1, then its time is up
            waves.Update(kDt);
        }
        ASSERT_EQ(waves.waveCount, 1);
        waves.Update(kDt);
        waves.Update(kDt);
        EXPECT_EQ(waves.waveCount, c.holds ? 1 : 2);
        // The manager is shared by all cases, so an enemy left alive would hold the waves of the
        // next one.
        object->destroyed = true;
    }
}

TEST_F(EnemyWavesTest, ADueWaveStartsOnceWhilePaused)
{
    EnemyWaves waves(&*manager, &*input);
    waves.Start();
    waves.restLeft = 0;
    for (int i = 0; i < 3; ++i) {
        // A step of zero takes nothing off the timer, yet the due wave must start on the first
        // call and not again on the next two.
        waves.Update(0.0f);
    }
    EXPECT_EQ(waves.waveCount, 1);
    EXPECT_EQ(waves.waveTimer, 3.0f);
}

TEST_F(EnemyWavesTest, TheLevelIsDoneOnlyWhenAnAreaEndsOnItsLastWave)
{
    struct Case {
        int perArea, perLevel;
        int doneInArea;  // 0: never within six areas
    };
    // The count has to land exactly on the level's total. With 2 per area and 4 per level it reads
    // 2, then 4, so area 2 finishes; with 3 and 4 it reads 3, then 6, and steps over.
    const Case cases[] = {{2, 4, 2}, {1, 3, 3}, {3, 3, 1}, {3, 4, 0}, {2, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perArea) + " per area, " + std::to_string(c.perLevel) + " per level");
        EnemyWaves waves(&*manager, &*input);
        waves.Read(Parse("{\"WavesPerArea\": " + std::to_string(c.perArea) +
                         ", \"WavesPerLevel\": " + std::to_string(c.perLevel) + "}"));
        waves.Start();
        int doneInArea = 0;
        for (int area = 1; area <= 6 && doneInArea == 0; ++area) {
            // The limit turns an area that never clears into a failed assertion instead of an
            // endless loop.
            for (int i = 0; i < 400 && !waves.areaCleared; ++i) {
                waves.Update(1.0f);
            }
            ASSERT_TRUE(waves.areaCleared);
            EXPECT_EQ(waves.waveCount, area * c.perArea);
            if (waves.waveCount == waves.wavesPerLevel) {
                doneInArea = area;
            }
            WalkOn(waves);
        }
        EXPECT_EQ(doneInArea, c.doneInArea);
    }
}

TEST_F(EnemyWavesTest, RulesFilesAndTheRefusedValues)
{
    struct Case {
        const char* rules;
        float timerReset, waveTimer;
        int perArea, perLevel;
        float restTimer, restLeft;
    };
    const Case cases[] = {
        {"{}", 3, 3, 2, 4, 2, 2},
        {"[1, 2]", 3, 3, 2, 4, 2, 2},
        {R"({"TimerReset": 1.5, "WavesPerArea": 3, "WavesPerLevel": 6, "RestTimer": 4})", 1.5f, 1.5f, 3, 6, 4, 0},
        {R"({"TimerReset": 2})", 2, 2, 2, 4, 2, 2},
        // Refused: no wave could run before the area is cleared, and the
        // level's waves never complete it.
        {R"({"TimerReset": 0})", 3, 3, 2, 4, 2, 2},
        {R"({"TimerReset": -1.5})", 3, 3, 2, 4, 2, 2},
        // Refused: the area test divides by it.
        {R"({"WavesPerArea": 0})", 3, 3, 2, 4, 2, 2},
        {R"({"WavesPerArea": -2})", 3, 3, 2, 4, 2, 2},
        {R"({"WavesPerArea": 1})", 3, 3, 1, 4, 2, 2},
        // Integers only; strings are missing.
        {R"({"WavesPerArea": 3.0, "WavesPerLevel": 2.5})", 3, 3, 2, 4, 2, 2},
        {R"({"TimerReset": "5", "RestTimer": true})", 3, 3, 2, 4, 2, 2},
        {R"({"RestTimer": 0})", 3, 3, 2, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        EnemyWaves waves(&*manager, &*input);
        waves.Read(Parse(c.rules));
        EXPECT_EQ(waves.timerReset, c.timerReset);
        // The first wave's timer follows the reset value, whether that was read or kept as the
        // default.
        EXPECT_EQ(waves.waveTimer, c.waveTimer);
        EXPECT_EQ(waves.wavesPerArea, c.perArea);
        EXPECT_EQ(waves.wavesPerLevel, c.perLevel);
        EXPECT_EQ(waves.restTimer, c.restTimer);
        // An accepted RestTimer leaves no rest pending until Start refills it: 4 gives a restTimer
        // of 4 but a restLeft of 0. Without a usable RestTimer both stay at 2.
        EXPECT_EQ(waves.restLeft, c.restLeft);
    }
}

TEST_F(EnemyWavesTest, RefusedRulesStillRunTheDefaultArea)
{
    for (const char* rules : {R"({"WavesPerArea": 0})", R"({"TimerReset": 0})"}) {
        SCOPED_TRACE(rules);
        EnemyWaves waves(&*manager, &*input);
        waves.Read(Parse(rules));
        waves.Start();
        // The default area needs 38 of these updates: 8 of rest, 12 counts and a closing update
        // for wave 1, then 16 and one for wave 2.
        for (int i = 0; i < 100 && !waves.areaCleared; ++i) {
            waves.Update(kDt);
        }
        EXPECT_TRUE(waves.areaCleared);
        EXPECT_EQ(waves.waveCount, 2);
    }
}

TEST_F(EnemyWavesTest, StartCollectsTheSceneSpawnersAndAppends)
{
    Spawner* first = AddSpawner();
    Spawner* second = AddSpawner();
    tree.Write("data/design/Objects/Spawner.json", R"({"Behavior": {"Type": "Spawner"}})");
    tree.Write("data/design/Objects/SpawnerX_Dog.json", R"({"Behavior": {"Type": "Spawner"}})");
    tree.Write("data/design/Objects/Spawner_Rock.json", R"({"Behavior": {"Type": "Moon"}})");
    Spawner* whole = AddSpawner("./design/Objects/Spawner");  // no underscore: the whole name counts
    ASSERT_NE(AddSpawner("./design/Objects/SpawnerX_Dog"), nullptr);  // another prefix
    AddSpawner("./design/Objects/Spawner_Rock");                    // not a spawner behaviour
    // A spawner whose object is already marked destroyed must not be collected.
    AddSpawner()->owner->destroyed = true;

    EnemyWaves waves(&*manager, &*input);
    // Differs from the default of 2, so the check on restLeft shows that Start copies the current
    // value.
    waves.restTimer = 1;
    waves.Start();
    EXPECT_EQ(waves.spawners, (std::vector<Spawner*>{first, second, whole}));
    EXPECT_TRUE(waves.active);
    EXPECT_EQ(waves.restLeft, 1.0f);

    // A second start, as level 4's '7' gives, holds each spawner twice and
    // keeps the count, the timer and the cleared flag.
    waves.restLeft = 0;
    // Starts wave 1 and takes the first 0.25 s off its 3 s, which gives the 2.75 expected below.
    waves.Update(kDt);
    waves.areaCleared = true;
    waves.Start();
    EXPECT_EQ(waves.spawners, (std::vector<Spawner*>{first, second, whole, first, second, whole}));
    EXPECT_EQ(waves.waveCount, 1);
    EXPECT_EQ(waves.waveTimer, 2.75f);
    EXPECT_TRUE(waves.areaCleared);
    for (int i = 0; i < 4; ++i) {  // the rest
        waves.Update(kDt);
    }
    EXPECT_TRUE(first->active);
    EXPECT_TRUE(second->active);
}

TEST_F(EnemyWavesTest, WithoutIndicatorOrSpawnersTheAreasStillClear)
{
    struct Case {
        const char* what;
        bool indicatorFile;
    };
    for (const Case c : {Case{"no indicator object", false}, Case{"an indicator without its behaviour", true}}) {
        SCOPED_TRACE(c.what);
        if (!c.indicatorFile) {
            tree.Remove("data/UI_MoveIndicator.json");
        }
        EnemyWaves waves(&*manager, &*input);
        // From here on the indicator is null, so clearing the area must work without one to show.
        EXPECT_EQ(waves.moveIndicator, nullptr);
        waves.Start();
        for (int i = 0; i < 100 && !waves.areaCleared; ++i) {
            waves.Update(kDt);
        }
        EXPECT_TRUE(waves.areaCleared);
    }
    // With neither manager nor input there are no spawners to collect and no enemies to wait for,
    // and the timers alone must bring the area to its end.
    EnemyWaves orphan(nullptr, nullptr);
    orphan.Start();
    for (int i = 0; i < 100 && !orphan.areaCleared; ++i) {
        orphan.Update(kDt);
    }
    EXPECT_TRUE(orphan.areaCleared);
}
