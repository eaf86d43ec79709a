/*
 * Checks the shooting range's entry and exit, and the keys that spawn enemies or restart it. The
 * first test runs with the full engine started and shut down around it, while the key tests use a
 * prepared world and feed it key events. A key takes effect in two steps: the input is polled,
 * then the range's Update reads the result, so a test must poll again before a release is
 * forgotten.
 */
#include "SceneShootingRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "MenuSceneWorld.h"
#include "PlatformInput.h"
#include "SceneListFixture.h"
#include "TempGameTree.h"

TEST(SceneShootingRange, EntryCreatesWhatItsFileNamesAndLeavingRemovesIt)
{
    TempGameTree tree;
    tree.Write("data/scenemanager.json", kQuietSceneList);
    tree.Write("data/Scene_ShootingRange.json", R"({"target": 0, "player": 0})");
    tree.Write("data/target.json", R"({"Tag": "ENEMY"})");
    tree.Write("data/player.json", R"({"Tag": "PLAYER"})");
    Engine::GetInstance()->Init();
    auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    ASSERT_NE(objects, nullptr);
    auto names = [objects] {
        std::vector<std::string> live;
        for (const GameObject* object : objects->objects) {
            // Objects that are marked destroyed can still be in the list, so they are skipped here
            // and not counted as live.
            if (!object->destroyed) {
                live.push_back(object->name);
            }
        }
        return live;
    };

    // No manager is needed, since this test calls only Init and Exit.
    SceneShootingRange range(nullptr, 5);
    range.Init();
    EXPECT_EQ(names(), (std::vector<std::string>{"target", "player"}));
    range.Exit();
    EXPECT_TRUE(names().empty());
    // Entered again, as its restart does, it starts afresh.
    range.Init();
    EXPECT_EQ(names(), (std::vector<std::string>{"target", "player"}));
    Engine::GetInstance()->Shutdown();
}

namespace {

// The range with its player, and an eye and a dog that its keys can spawn.
class ShootingRangeKeys : public testing::Test {
protected:
    void SetUp() override
    {
        world.tree.Write("data/Scene_ShootingRange.json", R"({"player": 0})");
        world.tree.Write("data/player.json", R"({"Tag": "PLAYER"})");
        // The two enemies have files but are not in the scene's list, so they appear only when a
        // key spawns them.
        world.tree.Write("data/eye_object.json", R"({"Tag": "ENEMY"})");
        world.tree.Write("data/ENEMY_Dog.json", R"({"Tag": "ENEMY"})");
        range.Init();
    }
    // Names of the live objects after the player, in creation order.
    std::vector<std::string> Spawned() const
    {
        std::vector<std::string> names;
        for (const GameObject* object : world.objects->objects) {
            if (!object->destroyed && object->name != "player") {
                names.push_back(object->name);
            }
        }
        return names;
    }

    MenuSceneWorld world;
    SceneShootingRange range{&world.manager, 5};
};

}  // namespace

TEST_F(ShootingRangeKeys, OneAndTwoReleasedInOneFrameSpawnAnEyeThenADog)
{
    // Given in reverse, which shows that the spawn order comes from the range and not from the
    // order of the keys.
    world.ReleaseKeys({'2', '1'});
    range.Update(0.25f);
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"eye_object", "ENEMY_Dog"}));
    EXPECT_EQ(world.TakeRequest(), -1);
    // Released means this poll only.
    world.input->Update(0.0f);
    range.Update(0.25f);
    EXPECT_EQ(Spawned().size(), 2u);
}

TEST_F(ShootingRangeKeys, OnlyTheReleaseCounts)
{
    // Three polls take the key through pressed, held and released; only the last may spawn.
    PlatformInput::Get().KeyDown('1');
    world.input->Update(0.0f);
    range.Update(0.25f);  // pressed
    world.input->Update(0.0f);
    range.Update(0.25f);  // held
    EXPECT_TRUE(Spawned().empty());
    PlatformInput::Get().KeyUp('1');
    world.input->Update(0.0f);
    range.Update(0.25f);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"eye_object"});
}

TEST_F(ShootingRangeKeys, NineRestartsTheRangeExceptDuringAFade)
{
    world.StartFadeIn();
    world.ReleaseKeys({'9'});
    range.Update(0.25f);
    EXPECT_FALSE(world.manager.fadingOut);
    EXPECT_EQ(world.TakeRequest(), -1);

    world.ReleaseKeys({'9', '2'});
    range.Update(0.25f);
    // 5 is the index the range was constructed with, so the restart is a request for itself.
    EXPECT_EQ(world.TakeRequest(), 5);
    // The dog came first, in the same frame.
    EXPECT_EQ(Spawned(), std::vector<std::string>{"ENEMY_Dog"});
}

TEST_F(ShootingRangeKeys, AnEnemyWithoutAFileIsNotSpawned)
{
    // Removed after the range's Init, so the missing file is met at the moment of spawning. It
    // must not keep the dog from appearing.
    world.tree.Remove("data/eye_object.json");
    world.ReleaseKeys({'1', '2'});
    range.Update(0.25f);
    EXPECT_EQ(Spawned(), std::vector<std::string>{"ENEMY_Dog"});
}
