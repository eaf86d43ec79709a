#include "UIWinscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ButtonMenu.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectReader.h"
#include "ParticleEmitter.h"
#include "PauseMenu.h"
#include "SceneManager.h"
#include "SceneWinning.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so the fade adds up exactly
// Stands in for the win picture's texture id: without a window every load gives 0,
// which is then the lose picture's id.
constexpr unsigned int kWinTexture = 77;
constexpr unsigned int kLoseTexture = 0;

constexpr const char* kSceneNames[] = {
    "Scene_Splash",  "Scene_Level",  "Scene_Menu",    "Scene_Credits", "Scene_Controls",
    "Scene_ShootingRange", "Scene_Shop", "Scene_GameOver", "Scene_Level1", "Scene_Level2",
    "Scene_Level3",  "Scene_Level4", "Scene_Loading", "Scene_Opening", "Scene_Winning"};

constexpr const char* kWinscreen =
    R"({"Tag": "PAUSE", "Active": false, "Transform": {"scale-x": 720, "scale-y": 480},)"
    R"( "Sprite": {"SpriteSource": {"FileName": "./ui/Win.png", "MaxRow": 1, "MaxCol": 1}, "Alpha": 0},)"
    R"( "Behavior": {"Type": "UI_Winscreen"}})";

// A windowless game with the end menu built as the pause menu's start-up
// builds it, a scene manager whose list holds the fifteen scenes, and a
// "player" object file. Frames run the object manager only.
struct EndScreenWorld {
    explicit EndScreenWorld(const std::string& winscreenFile = kWinscreen)
    {
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);
        for (int i = 0; i < 15; ++i) {
            auto scene = std::make_unique<Scene>(&*scenes, i);
            scene->SetName(kSceneNames[i]);
            scenes->scenes.push_back(std::move(scene));
        }
        stray.SetName("_Stray");
        tree.Write("data/winscreen.json", winscreenFile);
        tree.Write("data/blackfade.json",
                   R"({"Tag": "PAUSE", "Active": false, "Transform": {}, "Sprite": {"Alpha": 0}})");
        tree.Write("data/restartcontinuebutton.json", R"({"Tag": "PAUSE", "Active": false, "Transform": {"y": -0.6}})");
        tree.Write("data/player.json", R"({"Transform": {}})");
        WinningPanel = 0;
        EndMenuShown = false;
        endMenu.Init({"blackfade", "winscreen", "restartcontinuebutton"});
        EndMenu = &endMenu;
        winscreen = objects->FindObject("winscreen");
        if (Sprite* sprite = WinscreenSprite(); sprite && sprite->source) {
            sprite->source->texture = kWinTexture;
        }
    }
    ~EndScreenWorld()
    {
        EndMenu = nullptr;
        EndMenuShown = false;
        WinningPanel = 0;
        SceneEmitter = nullptr;
        PauseMenu::GetInstance()->paused = false;
        PauseMenu::GetInstance()->items.clear();
    }
    EndScreenWorld(const EndScreenWorld&) = delete;
    EndScreenWorld& operator=(const EndScreenWorld&) = delete;

    // -1 leaves no current scene; 15 makes current a scene whose name is not in the list.
    void Enter(int index)
    {
        if (index == 15) {
            scenes->current = &stray;
        } else {
            scenes->current = index < 0 ? nullptr : scenes->scenes.at(static_cast<std::size_t>(index)).get();
        }
    }
    void Frames(int count, float dt = kDt)
    {
        for (int i = 0; i < count; ++i) {
            objects->Update(dt);
        }
    }
    GameObject* SpawnPlayer() { return objects->CreateObject("player"); }
    void KillPlayer()
    {
        if (GameObject* player = objects->FindObject("player")) {
            player->destroyed = true;
        }
    }

    UIWinscreen* Behaviour() const { return winscreen ? winscreen->GetComponent<UIWinscreen>(ComponentType::Behavior) : nullptr; }
    Sprite* WinscreenSprite() const { return winscreen ? winscreen->GetComponent<Sprite>(ComponentType::Sprite) : nullptr; }
    float BlackfadeAlpha() const
    {
        return objects->FindObject("blackfade")->GetComponent<Sprite>(ComponentType::Sprite)->alpha;
    }
    bool MenuObjectsActive() const
    {
        return std::all_of(endMenu.items.begin(), endMenu.items.end(), [](const ButtonMenuItem& i) { return i.object->active; });
    }
    bool MenuObjectsHidden() const
    {
        return std::none_of(endMenu.items.begin(), endMenu.items.end(), [](const ButtonMenuItem& i) { return i.object->active; });
    }
    bool CursorNormal() const
    {
        return GraphicsSystem::GetInstance()->GetCursorMode() == GraphicsSystem::CursorMode::Normal;
    }
    unsigned int SheetTexture() const { return WinscreenSprite()->source->texture; }

    TempGameTree tree;
    ScopedSystem<GameObjectManager> objects;
    ScopedSystem<SceneManager> scenes{nullptr};
    Scene stray{&*scenes, 15};
    ButtonMenu endMenu;
    GameObject* winscreen = nullptr;
};

}  // namespace

TEST(UIWinscreen, FactoryRowStartsInStateOneThenWatches)
{
    EndScreenWorld world;
    UIWinscreen* behaviour = world.Behaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->prevState, -1);
    EXPECT_EQ(behaviour->state, -1);
    EXPECT_EQ(behaviour->nextState, UIWinscreen::kStart);
    EXPECT_EQ(behaviour->fade, -1.0f);
    EXPECT_FALSE(behaviour->texturesTaken);

    world.Enter(2);
    world.Frames(1);
    EXPECT_EQ(behaviour->state, UIWinscreen::kStart);
    EXPECT_TRUE(behaviour->texturesTaken);
    EXPECT_EQ(behaviour->winTexture, kWinTexture);
    EXPECT_EQ(behaviour->loseTexture, kLoseTexture);
    EXPECT_NE(behaviour->blackfadeSprite, nullptr);
    world.Frames(1);
    EXPECT_EQ(behaviour->state, UIWinscreen::kWatching);
    EXPECT_EQ(behaviour->fade, 0.0f);
}

// Which scenes the end screen acts in: a loss (no player, no win under way) in
// every watched scene, and the slideshow's last panel likewise.
TEST(UIWinscreen, OnlyThePlayScenesAndTheSlideshowAreWatched)
{
    const std::vector<int> watched = {1, 8, 9, 10, 11, 14};
    for (int index = -1; index <= 15; ++index) {
        const bool watches = std::find(watched.begin(), watched.end(), index) != watched.end();
        {
            EndScreenWorld world;
            world.Enter(index);
            world.Frames(3);  // start, watch (no player: a loss), enter
            EXPECT_EQ(world.Behaviour()->state, watches ? UIWinscreen::kLost : UIWinscreen::kWatching) << index;
            EXPECT_EQ(world.SheetTexture(), watches ? kLoseTexture : kWinTexture) << index;
            EXPECT_EQ(EndMenuShown, watches) << index;
        }
        {
            EndScreenWorld world;
            world.SpawnPlayer();
            WinningPanel = 5;
            world.Enter(index);
            world.Frames(3);
            EXPECT_EQ(world.Behaviour()->state, watches ? UIWinscreen::kWon : UIWinscreen::kWatching) << index;
            EXPECT_EQ(EndMenuShown, watches) << index;
        }
    }
}

TEST(UIWinscreen, ALossSwapsThePictureThenOpensTheMenuAndFadesIn)
{
    EndScreenWorld world;
    ParticleEmitter emitter;
    emitter.layers.resize(2);
    SceneEmitter = &emitter;
    UIWinscreen* behaviour = world.Behaviour();
    world.SpawnPlayer();
    world.Enter(8);
    world.Frames(2);
    ASSERT_EQ(behaviour->state, UIWinscreen::kWatching);

    // The first update without a player swaps the picture on the sheet the
    // archetype shares; the menu waits for the next one.
    world.KillPlayer();
    world.Frames(1);
    EXPECT_EQ(behaviour->state, UIWinscreen::kWatching);
    EXPECT_EQ(world.SheetTexture(), kLoseTexture);
    const GameObject* archetype = world.objects->FindArchetype("winscreen");
    ASSERT_NE(archetype, nullptr);
    EXPECT_EQ(archetype->GetComponent<Sprite>(ComponentType::Sprite)->source, world.WinscreenSprite()->source);
    EXPECT_FALSE(EndMenuShown);
    EXPECT_FALSE(world.CursorNormal());
    EXPECT_FALSE(emitter.layers[0].isActive);

    // Then the menu opens with the cursor and the screen fades in over a second.
    struct Step {
        float dt;
        float fade;
    };
    const Step steps[] = {{kDt, 0.25f}, {kDt, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {kDt, 0.75f},
                          {kDt, 1.0f},  {kDt, 1.0f}, {2.0f, 1.0f}};
    for (const Step& step : steps) {
        world.Frames(1, step.dt);
        EXPECT_EQ(behaviour->state, UIWinscreen::kLost);
        EXPECT_EQ(behaviour->fade, step.fade);
        EXPECT_EQ(world.WinscreenSprite()->alpha, step.fade);
        EXPECT_EQ(world.BlackfadeAlpha(), step.fade);
    }
    EXPECT_TRUE(EndMenuShown);
    EXPECT_TRUE(world.MenuObjectsActive());
    EXPECT_TRUE(world.CursorNormal());
    EXPECT_TRUE(emitter.layers[0].isActive);
    EXPECT_TRUE(emitter.layers[1].isActive);

    // A win racing the loss changes nothing once the lose screen is up.
    WinningPanel = 5;
    world.Frames(2);
    EXPECT_EQ(behaviour->state, UIWinscreen::kLost);
    EXPECT_EQ(world.SheetTexture(), kLoseTexture);
    WinningPanel = 0;

    // A new game's player: watching again, the menu closed, the fade reset,
    // and the lose picture kept on the sheet until a win.
    world.SpawnPlayer();
    world.Frames(2);
    EXPECT_EQ(behaviour->state, UIWinscreen::kWatching);
    EXPECT_EQ(behaviour->fade, 0.0f);
    EXPECT_FALSE(EndMenuShown);
    EXPECT_TRUE(world.MenuObjectsHidden());
    EXPECT_EQ(world.SheetTexture(), kLoseTexture);

    // A second loss shows the lose screen again.
    world.KillPlayer();
    world.Frames(2);
    EXPECT_EQ(behaviour->state, UIWinscreen::kLost);
    EXPECT_TRUE(EndMenuShown);
}

TEST(UIWinscreen, OpeningAndClosingTakeTurnsWithThePauseMenu)
{
    EndScreenWorld world;
    world.tree.Write("data/PauseScreen.json", R"({"Tag": "PAUSE", "Transform": {}})");
    GameObject* pauseScreen = world.objects->CreateObject("PauseScreen");
    ASSERT_NE(pauseScreen, nullptr);
    PauseMenu* pause = PauseMenu::GetInstance();
    pause->camera = GraphicsSystem::GetInstance()->camera.get();
    pause->items.push_back({pauseScreen, pauseScreen->GetComponent<Transform>(ComponentType::Transform), {0, 0, 0, 1}});
    world.SpawnPlayer();
    world.Enter(8);
    world.Frames(2);
    ASSERT_EQ(world.Behaviour()->state, UIWinscreen::kWatching);

    // The end menu takes the pause menu's place.
    pause->paused = true;
    world.KillPlayer();
    world.Frames(2, 0.0f);
    EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kLost);
    EXPECT_TRUE(EndMenuShown);
    EXPECT_FALSE(pauseScreen->active);
    EXPECT_EQ(world.Behaviour()->fade, 0.0f);  // paused: the fade stands still

    // Closed while paused, it gives the pause menu back.
    world.SpawnPlayer();
    world.Frames(2, 0.0f);
    EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kWatching);
    EXPECT_FALSE(EndMenuShown);
    EXPECT_TRUE(world.MenuObjectsHidden());
    EXPECT_TRUE(pauseScreen->active);
}

TEST(UIWinscreen, AWinPutsTheWinPictureBackAndALaterGameIsWatchedAgain)
{
    EndScreenWorld world;
    UIWinscreen* behaviour = world.Behaviour();
    world.Enter(8);
    world.Frames(3);  // a loss first: the lose picture is on the sheet
    ASSERT_EQ(world.SheetTexture(), kLoseTexture);
    EndMenuShown = false;  // what the restart button does
    world.endMenu.Hide();
    world.SpawnPlayer();
    world.Frames(2);
    ASSERT_EQ(behaviour->state, UIWinscreen::kWatching);

    // The slideshow: no player there, yet panels 1 to 4 show nothing.
    world.KillPlayer();
    world.Enter(14);
    for (int panel = 1; panel <= 4; ++panel) {
        WinningPanel = panel;
        world.Frames(2);
        EXPECT_EQ(behaviour->state, UIWinscreen::kWatching) << panel;
        EXPECT_FALSE(EndMenuShown) << panel;
    }
    WinningPanel = 5;
    world.Frames(1);
    EXPECT_EQ(world.SheetTexture(), kWinTexture);
    world.Frames(4);
    EXPECT_EQ(behaviour->state, UIWinscreen::kWon);
    EXPECT_EQ(behaviour->fade, 1.0f);
    EXPECT_TRUE(EndMenuShown);
    EXPECT_TRUE(world.CursorNormal());

    // Back in the menu the slideshow has cleared its panel: watching again.
    world.endMenu.Hide();
    EndMenuShown = false;
    world.Enter(2);
    WinningPanel = 0;
    world.Frames(1);
    EXPECT_EQ(behaviour->nextState, UIWinscreen::kWatching);
    world.Frames(1);
    EXPECT_EQ(behaviour->state, UIWinscreen::kWatching);
    EXPECT_EQ(behaviour->fade, 0.0f);

    // So a death in the next game shows the lose screen, and the trail is not
    // forced on in the meantime.
    ParticleEmitter emitter;
    emitter.layers.resize(2);
    SceneEmitter = &emitter;
    world.Enter(8);
    world.SpawnPlayer();
    world.Frames(3);
    EXPECT_FALSE(emitter.layers[0].isActive);
    world.KillPlayer();
    world.Frames(2);
    EXPECT_EQ(behaviour->state, UIWinscreen::kLost);
    EXPECT_EQ(world.SheetTexture(), kLoseTexture);
}

TEST(UIWinscreen, StaysOnTheWinScreenWhileThePanelStaysAtFive)
{
    EndScreenWorld world;
    world.SpawnPlayer();
    world.Enter(14);
    WinningPanel = 5;
    world.Frames(3);
    ASSERT_EQ(world.Behaviour()->state, UIWinscreen::kWon);
    world.Enter(8);  // a level with a player, the panel still at 5
    world.Frames(10);
    EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kWon);
    EXPECT_TRUE(EndMenuShown);
}

// The mends: an end screen without its picture parts, and a game without a
// current scene or end menu, still work with what exists.
TEST(UIWinscreen, MissingPartsSkipOnlyTheirOwnSteps)
{
    {
        // No SpriteSource: nothing to capture or swap; the screen still fades.
        EndScreenWorld world(
            R"({"Tag": "PAUSE", "Transform": {}, "Sprite": {"Alpha": 0}, "Behavior": {"Type": "UI_Winscreen"}})");
        world.Enter(9);
        world.Frames(4);
        EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kLost);
        EXPECT_EQ(world.Behaviour()->winTexture, 0u);
        EXPECT_EQ(world.WinscreenSprite()->source, nullptr);
        EXPECT_EQ(world.WinscreenSprite()->alpha, 0.5f);
        EXPECT_EQ(world.BlackfadeAlpha(), 0.5f);
    }
    {
        // No Sprite at all: the overlay alone fades.
        EndScreenWorld world;
        auto& components = world.winscreen->components;
        std::erase_if(components, [](const std::unique_ptr<Component>& c) { return c->type == ComponentType::Sprite; });
        world.Enter(9);
        world.Frames(4);
        EXPECT_EQ(world.Behaviour()->sprite, nullptr);
        EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kLost);
        EXPECT_EQ(world.BlackfadeAlpha(), 0.5f);
        EXPECT_EQ(world.objects->FindArchetype("winscreen")->GetComponent<Sprite>(ComponentType::Sprite)->source->texture,
                  kWinTexture);
    }
    {
        // No end menu and no overlay: the state still changes and the cursor shows.
        EndScreenWorld world;
        EndMenu = nullptr;
        world.objects->FindObject("blackfade")->destroyed = true;
        world.Enter(10);
        world.Frames(4);
        EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kLost);
        EXPECT_EQ(world.Behaviour()->blackfadeSprite, nullptr);
        EXPECT_FALSE(EndMenuShown);
        EXPECT_TRUE(world.CursorNormal());
        EXPECT_EQ(world.WinscreenSprite()->alpha, 0.5f);
    }
    {
        // No current scene: nothing is watched, however long.
        EndScreenWorld world;
        world.Enter(-1);
        world.Frames(8);
        EXPECT_EQ(world.Behaviour()->state, UIWinscreen::kWatching);
        EXPECT_FALSE(EndMenuShown);
    }
}
