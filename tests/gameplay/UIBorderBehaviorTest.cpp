#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlayerBehavior.h"
#include "SceneReference.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIBorderBehavior.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kCameraX = 352.0f;
constexpr float kStartX = 0.25f;  // the borders' x in the fixture files

struct Kind {
    const char* object;
    const char* type;
    bool rock;
    double drift;
};

const Kind kRock{"UI_rockborder", "UI_RockBorder", true, 0.000027};
const Kind kTree{"UI_treeborder", "UI_TreeBorder", false, 0.000015};
const Kind kBoth[] = {kRock, kTree};

// A windowless game with the level's camera, a "player" that stands where
// each test puts it (there is no Input, so its behaviour moves nothing) and
// the two borders, read through the factory rows. The player goes first, so
// the borders see this update's step, as in a level.
class BorderTest : public testing::Test {
protected:
    void SetUp() override
    {
        GraphicsSystem* graphics = GraphicsSystem::GetInstance();
        graphics->InitWithoutWindow();
        graphics->camera->position = Vec4{kCameraX, -380.0f, 0.0f, 1.0f};
        CurrentLevel = 1;
        LastUpdatedLevel = 1;
        tree.Write("data/player.json", R"({"Transform": {"x": 300, "y": -300}, "Behavior": {"Type": "Player"}})");
        tree.Write("data/player_bare.json", R"({"Transform": {"x": 300, "y": -300}})");
        for (const Kind& kind : kBoth) {
            tree.Write(std::string("data/") + kind.object + ".json",
                       std::string(R"({"Transform": {"x": 0.25, "y": 0.8}, "Sprite": {"FrameIndex": 3},)") +
                           R"("Behavior": {"Type": ")" + kind.type + R"("}})");
        }
    }
    void TearDown() override
    {
        CurrentLevel = 1;
        LastUpdatedLevel = -1;
    }

    GameObject* CreatePlayer(const char* name = "player")
    {
        player = manager->CreateObject(name);
        // Physics would start each update from where the player stands: without
        // it the step the test sets is this update's walk, as his behaviour's is.
        if (player) {
            std::erase_if(player->components, [](const auto& c) { return c->type == ComponentType::Physics; });
            player->name = "player";
        }
        return player;
    }

    UIBorderBehavior* CreateBorder(const Kind& kind)
    {
        border = manager->CreateObject(kind.object);
        return border ? border->GetComponent<UIBorderBehavior>(ComponentType::Behavior) : nullptr;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            manager->Update(1.0f / 60.0f);
        }
    }

    // The player's step this update: from `from` to `to`.
    void Step(float from, float to) const
    {
        auto* transform = player->GetComponent<Transform>(ComponentType::Transform);
        transform->previousPosition = Vec4{from, -300.0f, 0.0f, 1.0f};
        transform->SetPosition(Vec4{to, -300.0f, 0.0f, 1.0f});
    }

    int Frame() const { return border->GetComponent<Sprite>(ComponentType::Sprite)->frame; }
    float X() const { return border->GetComponent<Transform>(ComponentType::Transform)->position().x; }

    TempGameTree tree;
    ScopedSystem<GameObjectManager> manager;
    GameObject* player = nullptr;
    GameObject* border = nullptr;
};

}  // namespace

TEST_F(BorderTest, TheFactoryRowsBuildBordersThatEnterZeroFirst)
{
    for (const Kind& kind : kBoth) {
        SCOPED_TRACE(kind.object);
        const UIBorderBehavior* behavior = CreateBorder(kind);
        ASSERT_NE(behavior, nullptr);
        EXPECT_EQ(behavior->prevState, -1);
        EXPECT_EQ(behavior->state, -1);
        EXPECT_EQ(behavior->nextState, 0);
        EXPECT_EQ(behavior->player, nullptr);
        const bool rock = dynamic_cast<const UIRockBorderBehavior*>(behavior) != nullptr;
        const bool trees = dynamic_cast<const UITreeBorderBehavior*>(behavior) != nullptr;
        EXPECT_EQ(rock, kind.rock);
        EXPECT_EQ(trees, !kind.rock);
    }
}

TEST_F(BorderTest, EachLevelShowsItsLookFromTheFilesFrame)
{
    struct Case {
        int level;
        int rockFrame;
        int treeFrame;
    };
    const Case cases[] = {
        {1, 3, 3}, {2, 5, 4}, {3, 7, 5},
        {4, 7, 5},  // level 4 wears level 3's look
        {5, 3, 3},  // no level: passes on to level 1's look
        // No look for these: the file's frame stays.
        {0, 3, 3}, {6, 3, 3}, {-1, 3, 3},
    };
    for (const Case& c : cases) {
        for (const Kind& kind : kBoth) {
            SCOPED_TRACE(testing::Message() << kind.object << " in level " << c.level);
            CurrentLevel = LastUpdatedLevel = c.level;
            const UIBorderBehavior* behavior = CreateBorder(kind);
            ASSERT_NE(behavior, nullptr);
            Frames(3);
            EXPECT_EQ(behavior->baseFrame, 3);
            EXPECT_EQ(Frame(), kind.rock ? c.rockFrame : c.treeFrame);
            border->destroyed = true;
        }
    }
}

TEST_F(BorderTest, ANewLevelIsTakenUpUntilTheLevelHasCopiedIt)
{
    CreatePlayer();
    UIBorderBehavior* behavior = CreateBorder(kRock);
    ASSERT_NE(behavior, nullptr);
    Frames(2);
    ASSERT_EQ(Frame(), 3);
    // Between the level's Init and the end of its update the two differ.
    CurrentLevel = 3;
    Frames(1);
    EXPECT_EQ(behavior->nextState, 3);
    Frames(1);
    EXPECT_EQ(behavior->state, 3);
    EXPECT_EQ(Frame(), 7);
    LastUpdatedLevel = 3;
    Frames(3);
    EXPECT_EQ(behavior->state, 3);
    EXPECT_EQ(Frame(), 7);
    // Each entry looks the player up again.
    EXPECT_EQ(behavior->player, player);
}

TEST_F(BorderTest, BordersDriftAgainstThePlayersStepOnlyWhileHeWalksInView)
{
    enum class Player { Walker, None, WithoutBehavior, Destroyed };
    struct Case {
        const char* what;
        float from;
        float to;
        double rockShift;  // border x per update, in units of -dx x factor; 0 for none
        bool blocked = false;
        Player player = Player::Walker;
        bool camera = true;
    };
    // The view spans camera x +-540, edges included.
    const float left = kCameraX - 540.0f;
    const float right = kCameraX + 540.0f;
    const Case cases[] = {
        {"walking right by 100", 300.0f, 400.0f, 1.0},
        {"walking left by 100", 400.0f, 300.0f, 1.0},
        {"a sliver of a step", 300.0f, 300.03125f, 1.0},
        {"standing still", 300.0f, 300.0f, 0.0},
        {"into a wall", 300.0f, 400.0f, 0.0, true},
        {"onto the right edge", right - 100.0f, right, 1.0},
        {"onto the left edge", left + 100.0f, left, 1.0},
        {"past the right edge", right - 99.0f, right + 1.0f, 0.0},
        {"past the left edge", left + 99.0f, left - 1.0f, 0.0},
        {"back in from past the edge", right + 50.0f, right - 50.0f, 1.0},
        {"no player", 300.0f, 400.0f, 0.0, false, Player::None},
        {"a player without his behaviour", 300.0f, 400.0f, 0.0, false, Player::WithoutBehavior},
        {"a player gone from the game", 300.0f, 400.0f, 0.0, false, Player::Destroyed},
        {"no camera", 300.0f, 400.0f, 0.0, false, Player::Walker, false},
    };
    for (const Case& c : cases) {
        for (const Kind& kind : kBoth) {
            SCOPED_TRACE(testing::Message() << kind.object << ": " << c.what);
            CreatePlayer(c.player == Player::WithoutBehavior ? "player_bare" : "player");
            ASSERT_NE(player, nullptr);
            Step(c.from, c.from);
            if (c.player == Player::None) {
                player->name = "someone else";
            }
            CreateBorder(kind);
            Frames(2);
            ASSERT_EQ(X(), kStartX);
            if (c.player == Player::Destroyed) {
                player->destroyed = true;
            }
            if (auto* behavior = player->GetComponent<PlayerBehavior>(ComponentType::Behavior)) {
                behavior->blocked = c.blocked;
            }
            std::unique_ptr<Camera> camera;
            if (!c.camera) {
                camera = std::move(GraphicsSystem::GetInstance()->camera);
            }

            Step(c.from, c.to);
            Frames(1);
            const double dx = static_cast<double>(c.to) - static_cast<double>(c.from);
            const float expected = static_cast<float>(kStartX - c.rockShift * dx * kind.drift);
            EXPECT_FLOAT_EQ(X(), expected);
            // The step is taken once: the next update sees none.
            Step(c.to, c.to);
            Frames(1);
            EXPECT_FLOAT_EQ(X(), expected);

            if (camera) {
                GraphicsSystem::GetInstance()->camera = std::move(camera);
            }
            player->destroyed = true;
            border->destroyed = true;
            Frames(1);
        }
    }
}

TEST_F(BorderTest, TheDriftAddsUpOverAWalkAndTheRocksOutpaceTheTrees)
{
    CreatePlayer();
    Step(-150.0f, -150.0f);
    CreateBorder(kRock);
    GameObject* rock = border;
    CreateBorder(kTree);
    GameObject* trees = border;
    Frames(2);
    // 200 steps of 5 units: 1000 units to the right, inside the view.
    for (int i = 0; i < 200; ++i) {
        Step(-150.0f + 5.0f * i, -150.0f + 5.0f * (i + 1));
        Frames(1);
    }
    const auto x = [](const GameObject* object) {
        return object->GetComponent<Transform>(ComponentType::Transform)->position().x;
    };
    EXPECT_NEAR(x(rock), kStartX - 1000.0 * kRock.drift, 1e-5);
    EXPECT_NEAR(x(trees), kStartX - 1000.0 * kTree.drift, 1e-5);
    EXPECT_LT(x(rock), x(trees));
}

TEST_F(BorderTest, APlayerIsFoundOnlyWhenABorderEntersAState)
{
    CreateBorder(kTree);
    UIBorderBehavior* behavior = border->GetComponent<UIBorderBehavior>(ComponentType::Behavior);
    Frames(2);
    ASSERT_EQ(behavior->state, 1);
    // The player arrives after the border settled: no drift yet.
    CreatePlayer();
    Step(300.0f, 400.0f);
    Frames(1);
    EXPECT_EQ(X(), kStartX);
    EXPECT_EQ(behavior->player, nullptr);
    // A level change makes it enter again, which finds him.
    Step(400.0f, 400.0f);
    CurrentLevel = 2;
    Frames(2);
    LastUpdatedLevel = 2;
    EXPECT_EQ(behavior->player, player);
    Step(400.0f, 300.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), static_cast<float>(kStartX + 100.0 * kTree.drift));
}
