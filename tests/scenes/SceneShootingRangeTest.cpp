#include "SceneShootingRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObject.h"
#include "GameObjectManager.h"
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
            if (!object->destroyed) {
                live.push_back(object->name);
            }
        }
        return live;
    };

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
