/*
 * Enters and leaves the game over scene twice, once for each cursor mode, and checks the camera
 * that Init leaves behind. Each round first moves and turns the view, so the expected values have
 * to come from Init.
 */
#include "SceneGameOver.h"

#include <gtest/gtest.h>

#include "Camera.h"
#include "GraphicsSystem.h"
#include "MenuSceneWorld.h"

TEST(SceneGameOver, EntryPutsTheViewWhereTheLevelsHaveItAndLeavesTheCursorAlone)
{
    MenuSceneWorld world;
    world.tree.Write("data/Scene_GameOver.json", R"({"gameover": 0, "back": 0})");
    world.tree.Write("data/gameover.json", R"({"Tag": "BACKGROUND", "Sprite": {}})");
    world.tree.Write("data/back.json", R"({"Transform": {"x": 352, "y": -500}})");
    SceneGameOver gameOver(&world.manager, 7);

    for (const auto mode : {GraphicsSystem::CursorMode::Normal, GraphicsSystem::CursorMode::Hidden}) {
        GraphicsSystem::GetInstance()->SetCursorMode(mode);
        Camera& view = world.View();
        view.position = {0.0f, 0.0f, 3.0f, 1.0f};
        view.Rotate(30.0f);

        gameOver.Init();
        EXPECT_EQ(view.position.x, 352.0f);
        EXPECT_EQ(view.position.y, -380.0f);
        EXPECT_EQ(view.position.z, 0.0f);
        EXPECT_EQ(view.position.w, 1.0f);
        EXPECT_EQ(view.right.x, 1.0f);
        EXPECT_EQ(view.right.y, 0.0f);
        EXPECT_EQ(view.up.x, 0.0f);
        EXPECT_EQ(view.up.y, 1.0f);
        // Two modes are tried, as a single one could happen to match a mode set by Init.
        EXPECT_EQ(GraphicsSystem::GetInstance()->GetCursorMode(), mode);
        EXPECT_EQ(world.LiveCount("gameover"), 1);
        EXPECT_EQ(world.LiveCount("back"), 1);

        // The next round expects a count of 1 again, which holds only if this round's objects are
        // gone.
        gameOver.Exit();
        EXPECT_EQ(world.LiveCount("back"), 0);
    }
}
