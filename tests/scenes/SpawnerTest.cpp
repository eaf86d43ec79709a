#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "PlatformInput.h"
#include "Spawner.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so the countdowns are exact
const std::string kDogSpawner = "./design/Objects/Spawner_Dog";
const std::string kStatsPath = "data/design/Stats/Stats_Dog.json";

// A windowless manager, input and camera; the spawner object file and the
// enemy archetypes are written here, the stats file by each test.
class SpawnerTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        WindowHasFocus = true;
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        for (const char* name : {"ENEMY_Dog", "eye_object", "ENEMY_HoC"}) {
            tree.Write(std::string("data/") + name + ".json", R"({"Tag": "ENEMY", "Transform": {}})");
        }
    }
    void TearDown() override { PlatformInput::Get().Reset(); }

    Camera& View() const { return *GraphicsSystem::GetInstance()->camera; }

    Spawner* CreateSpawner(const std::string& name = kDogSpawner)
    {
        tree.Write("data/" + name.substr(2) + ".json", R"({"Behavior": {"Type": "Spawner"}})");
        GameObject* object = manager->CreateObject(name);
        return object ? object->GetComponent<Spawner>(ComponentType::Behavior) : nullptr;
    }

    void ReleaseSwitch()
    {
        PlatformInput::Get().KeyDown(Spawner::kSwitchKey);
        PlatformInput::Get().KeyUp(Spawner::kSwitchKey);
    }

    void Frame(float dt = kDt)
    {
        input->Update(dt);
        manager->Update(dt);
    }

    // Live objects of `name`, in creation order.
    std::vector<GameObject*> Live(const std::string& name) const
    {
        std::vector<GameObject*> found;
        for (GameObject* object : manager->objects) {
            if (object->name == name && !object->destroyed) {
                found.push_back(object);
            }
        }
        return found;
    }

    static Vec4 PositionOf(const GameObject* object)
    {
        return object->GetComponent<Transform>(ComponentType::Transform)->position();
    }

    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> manager;
};

}  // namespace

TEST_F(SpawnerTest, TheFactoryRowEntersOffFirst)
{
    Spawner* spawner = CreateSpawner();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->prevState, -1);
    EXPECT_EQ(spawner->state, -1);
    EXPECT_EQ(spawner->nextState, Spawner::kOff);
}

TEST_F(SpawnerTest, SpawnsLandInTheViewUnderAMovedAndTurnedCamera)
{
    struct Case {
        Vec4 cameraPosition;
        float degrees;  // the camera's turn, as a shake gives it
        float width, height;
        float x, y;  // "Location"
        float worldX, worldY;
    };
    const Case cases[] = {
        {{352, -380, 0, 1}, 0, 1080, 720, 0.5f, -0.5f, 622, -560},
        {{352, -380, 0, 1}, 0, 1080, 720, -1, -1, -188, -740},  // lower left corner
        {{352, -380, 0, 1}, 0, 1080, 720, 1, 1, 892, -20},      // upper right corner
        {{2497, -380, 0, 1}, 0, 1080, 720, 0.5f, 0, 2767, -380},  // two areas on
        // A quarter turn: right is (0, 1) and up (-1, 0).
        {{100, 50, 0, 1}, 90, 1080, 720, 0.5f, -0.5f, 280, 320},
        {{0, 0, 0, 1}, 0, 200, 100, 0.5f, 0.5f, 50, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera (" << c.cameraPosition.x << ", " << c.cameraPosition.y << ") turned "
                                        << c.degrees << ", location (" << c.x << ", " << c.y << ")");
        Camera& view = View();
        view = Camera{};
        view.position = c.cameraPosition;
        view.Rotate(c.degrees);
        view.width = c.width;
        view.height = c.height;
        tree.Write(kStatsPath, "{\"Location\": [" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                   "], \"Type\": \"Dog\", \"SpawnRate\": 100}");
        Spawner* spawner = CreateSpawner();
        ASSERT_NE(spawner, nullptr);
        spawner->active = true;
        const std::size_t before = Live("ENEMY_Dog").size();
        Frame();  // enters off, reads the stats, asks for on
        Frame();  // on: spawns at once from the creation timer
        const std::vector<GameObject*> dogs = Live("ENEMY_Dog");
        ASSERT_EQ(dogs.size(), before + 1);
        const Vec4 at = PositionOf(dogs.back());
        EXPECT_NEAR(at.x, c.worldX, 1e-3f);
        EXPECT_NEAR(at.y, c.worldY, 1e-3f);
        EXPECT_EQ(at.w, 1.0f);
        spawner->owner->destroyed = true;
        spawner->active = false;
    }
}

TEST_F(SpawnerTest, KindsAndDamagedStatsFiles)
{
    struct Case {
        std::string spawnerName;
        std::string statsFile;  // relative to data/design/Stats/
        std::string stats;      // empty: no file
        std::string spawned;    // the object created, or empty for none
        float worldX, worldY;
    };
    // The camera sits at (352, -380) with a 1080 x 720 view.
    const Case cases[] = {
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": "Dog"})", "ENEMY_Dog", 352, -380},
        {"./design/Objects/Spawner_EyeBall", "Stats_EyeBall", R"({"Location": [0, 0], "Type": "EyeBall"})",
         "eye_object", 352, -380},
        {"./design/Objects/Spawner_HoC", "Stats_HoC", R"({"Location": [0, 0], "Type": "HoC"})", "ENEMY_HoC", 352, -380},
        // The kind is everything after the first underscore.
        {"./design/Objects/Spawner_Big_Dog", "Stats_Big_Dog", R"({"Location": [0, 0], "Type": "Dog"})", "ENEMY_Dog",
         352, -380},
        // Names outside the table or of another case spawn nothing.
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": "dog"})", "", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": "Skully"})", "", 0, 0},
        // A "Type" that is not a string is missing: still no archetype.
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": 1})", "", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": ["Dog"]})", "", 0, 0},
        // A "Location" that is not two or more numbers is missing: the
        // unread (0, 0, 0, 0) maps to the world origin.
        {kDogSpawner, "Stats_Dog", R"({"Location": [0.5], "Type": "Dog"})", "ENEMY_Dog", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": [0.5, "x"], "Type": "Dog"})", "ENEMY_Dog", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": {"x": 0.5, "y": 0}, "Type": "Dog"})", "ENEMY_Dog", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": 0.5, "Type": "Dog"})", "ENEMY_Dog", 0, 0},
        // Extra numbers are ignored.
        {kDogSpawner, "Stats_Dog", R"({"Location": [1, 1, 7], "Type": "Dog"})", "ENEMY_Dog", 892, -20},
        // No file, a file that does not parse, a name without the prefix.
        {kDogSpawner, "Stats_Dog", "", "", 0, 0},
        {kDogSpawner, "Stats_Dog", R"({"Location": [0, 0], "Type": "Dog")", "", 0, 0},
        {"./design/Objects/Spawnerx_Dog", "Stats_Dog", R"({"Location": [0, 0], "Type": "Dog"})", "", 0, 0},
        {"./design/Objects/Spawner", "Stats_", R"({"Location": [0, 0], "Type": "Dog"})", "", 0, 0},
    };
    View().position = Vec4{352, -380, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnerName + " with " + c.stats);
        const std::string path = "data/design/Stats/" + c.statsFile + ".json";
        if (c.stats.empty()) {
            tree.Remove(path);
        } else {
            tree.Write(path, c.stats);
        }
        Spawner* spawner = CreateSpawner(c.spawnerName);
        ASSERT_NE(spawner, nullptr);
        spawner->active = true;
        Frame();
        Frame();
        std::vector<GameObject*> created;
        for (const char* name : {"ENEMY_Dog", "eye_object", "ENEMY_HoC"}) {
            for (GameObject* object : Live(name)) {
                created.push_back(object);
            }
        }
        if (c.spawned.empty()) {
            EXPECT_TRUE(created.empty());
        } else {
            ASSERT_EQ(created.size(), 1u);
            EXPECT_EQ(created[0]->name, c.spawned);
            const Vec4 at = PositionOf(created[0]);
            EXPECT_NEAR(at.x, c.worldX, 1e-3f);
            EXPECT_NEAR(at.y, c.worldY, 1e-3f);
        }
        for (GameObject* object : created) {
            object->destroyed = true;
        }
        spawner->owner->destroyed = true;
        spawner->active = false;
        tree.Remove(path);
    }
}

TEST_F(SpawnerTest, WithoutACameraNothingSpawns)
{
    tree.Write(kStatsPath, R"({"Location": [0, 0], "Type": "Dog", "SpawnRate": 0})");
    std::unique_ptr<Camera> camera = std::move(GraphicsSystem::GetInstance()->camera);
    Spawner* spawner = CreateSpawner();
    ASSERT_NE(spawner, nullptr);
    spawner->active = true;
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(spawner->state, Spawner::kOn);
    EXPECT_TRUE(Live("ENEMY_Dog").empty());
    GraphicsSystem::GetInstance()->camera = std::move(camera);
}

TEST_F(SpawnerTest, TheSwitchKeyAndTheSpawnRate)
{
    // Per frame: whether '8' is released before it, then the state after it
    // and the dogs spawned so far. A rate of 0.5 s at 0.25 s a frame spawns
    // every third frame, since only a timer below zero spawns.
    struct Step {
        bool release;
        int state;
        int dogs;
    };
    const Step steps[] = {
        {false, Spawner::kOff, 0},  // enters off, reads the stats
        {true, Spawner::kOff, 0},   // switched on: asks for on
        {false, Spawner::kOn, 1},   // from the creation timer -1: at once
        {false, Spawner::kOn, 1},   // timer 0.25
        {false, Spawner::kOn, 1},   // timer 0: not yet
        {false, Spawner::kOn, 2},
        {false, Spawner::kOn, 2},
        {false, Spawner::kOn, 2},   // timer -0.25 after this one
        {true, Spawner::kOn, 3},    // switched off, and this update still spawns
        {false, Spawner::kOff, 3},  // entering off stops the countdown at 0.25
        {false, Spawner::kOff, 3},
        {true, Spawner::kOff, 3},   // on again
        {false, Spawner::kOn, 3},   // the countdown goes on: 0.25 to 0
        {false, Spawner::kOn, 3},   // 0 to -0.25
        {false, Spawner::kOn, 4},
    };
    tree.Write(kStatsPath, R"({"Location": [0, 0], "Type": "Dog", "SpawnRate": 0.5})");
    Spawner* spawner = CreateSpawner();
    ASSERT_NE(spawner, nullptr);
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        if (step.release) {
            ReleaseSwitch();
        }
        Frame();
        EXPECT_EQ(spawner->state, step.state);
        EXPECT_EQ(static_cast<int>(Live("ENEMY_Dog").size()), step.dogs);
    }
}

TEST_F(SpawnerTest, ARateOfZeroSpawnsEveryUpdate)
{
    tree.Write(kStatsPath, R"({"Location": [0, 0], "Type": "Dog"})");
    Spawner* spawner = CreateSpawner();
    ASSERT_NE(spawner, nullptr);
    spawner->active = true;
    Frame();
    for (int i = 1; i <= 3; ++i) {
        Frame();
        EXPECT_EQ(static_cast<int>(Live("ENEMY_Dog").size()), i);
    }
}

TEST_F(SpawnerTest, EveryEntryIntoOffReadsTheStatsAgain)
{
    View().position = Vec4{0, 0, 0, 1};
    tree.Write(kStatsPath, R"({"Location": [0.5, 0], "Type": "Dog", "SpawnRate": 100})");
    Spawner* spawner = CreateSpawner();
    ASSERT_NE(spawner, nullptr);
    spawner->active = true;
    Frame();
    Frame();
    ASSERT_EQ(Live("ENEMY_Dog").size(), 1u);
    EXPECT_FLOAT_EQ(PositionOf(Live("ENEMY_Dog")[0]).x, 270.0f);

    // Changed while on: nothing is read until the spawner is off again.
    tree.Write(kStatsPath, R"({"Location": [-0.5, 0], "Type": "EyeBall", "SpawnRate": 0})");
    Frame();
    EXPECT_EQ(spawner->location.x, 0.5f);
    EXPECT_EQ(spawner->spawnRate, 100.0f);

    spawner->active = false;
    Frame();  // asks for off
    Frame();  // enters off: the new file
    EXPECT_EQ(spawner->location.x, -0.5f);
    EXPECT_EQ(spawner->spawnRate, 0.0f);
    EXPECT_STREQ(spawner->archetype, "eye_object");

    // A file gone by the next entry keeps what was read last.
    tree.Remove(kStatsPath);
    spawner->active = true;
    Frame();
    Frame();  // the old countdown (100 s) still runs: no eye yet
    spawner->active = false;
    Frame();
    Frame();
    EXPECT_EQ(spawner->location.x, -0.5f);
    EXPECT_STREQ(spawner->archetype, "eye_object");
}
