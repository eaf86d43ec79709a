/*
 * Checks what the main menu does on entry and on its updates, and how four menu-style scenes tie
 * an emitter to the mouse. The fixture writes the scene's files; a test then enters the scene,
 * sets global flags and calls Update to see the effect. The button lock is a global that outlives
 * a single entry, and an update switches the buttons only when the sub-menu flags and the pause
 * state call for the other setting. Behaviours are attached after Init, since the button objects
 * have to exist first.
 */
#include "SceneMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ButtonMenu.h"
#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "InteractableBehavior.h"
#include "MenuSceneWorld.h"
#include "ParticleEmitter.h"
#include "PauseMenu.h"
#include "PlatformInput.h"
#include "SceneControls.h"
#include "SceneCredits.h"
#include "SceneShop.h"

namespace {

// The order counts: the comparison expects the state to be set before the event is posted.
const std::vector<std::string> kMenuMusic = {"SoundEngine::SetState(0xEDF036D6, 0x9B6C25F0)",
                                             "SoundEngine::PostEvent(0x93D8D66B, 0)"};

// The main menu's five buttons and a backdrop, with button behaviours
// attached on every entry.
class SceneMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string scene = R"({"backdrop": 0)";
        world.tree.Write("data/backdrop.json", R"({"Tag": "BACKGROUND", "Sprite": {}})");
        // Takes the names from the scene's own table, so the files written here follow the buttons
        // the scene looks for.
        for (const char* name : SceneMenu::kButtons) {
            world.tree.Write("data/" + std::string(name) + ".json", R"({"Transform": {"scale-x": 60, "scale-y": 20}})");
            scene += ", \"" + std::string(name) + "\": 0";
        }
        world.tree.Write("data/Scene_Menu.json", scene + "}");
    }
    void TearDown() override
    {
        // The pause menu is a singleton whose pointer Pause() may have put into the engine's list,
        // so it is taken out before the next test. When it was not added, this erases nothing.
        std::erase(Engine::GetInstance()->systems, static_cast<ISystem*>(PauseMenu::GetInstance()));
    }

    void Enter()
    {
        menu->Init();
        for (const char* name : SceneMenu::kButtons) {
            world.AttachButton(name);
        }
    }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (const char* name : SceneMenu::kButtons) {
            // A missing button, or one without a behaviour, reads as false just like a disabled
            // one. An all-true result therefore also shows that the five buttons exist.
            const InteractableBehavior* button = world.ButtonOf(name);
            enabled.push_back(button && button->enabled);
        }
        return enabled;
    }
    // The pause menu as the engine's system list holds it in the game.
    static PauseMenu& Pause()
    {
        PauseMenu* pause = PauseMenu::GetInstance();
        auto& systems = Engine::GetInstance()->systems;
        // Adds the pointer once, however often a test calls Pause().
        if (std::find(systems.begin(), systems.end(), pause) == systems.end()) {
            systems.push_back(pause);
        }
        return *pause;
    }

    MenuSceneWorld world;
    // Declared after the world because it takes the address of the world's manager.
    std::unique_ptr<SceneMenu> menu = std::make_unique<SceneMenu>(&world.manager, 2);
};

const std::vector<bool> kAllEnabled(5, true);
const std::vector<bool> kAllDisabled(5, false);

}  // namespace

TEST_F(SceneMenuTest, TheMusicStateAndEventGoOutOnTheFirstUpdateOfEveryEntry)
{
    Enter();
    // Init only marks the music as pending; the calls themselves wait for the first update.
    EXPECT_TRUE(MenuMusicPending);
    EXPECT_TRUE(MenuSceneWorld::TakeMusicCalls().empty());
    menu->Update(0.25f);
    EXPECT_EQ(MenuSceneWorld::TakeMusicCalls(), kMenuMusic);
    menu->Update(0.25f);
    menu->Update(0.25f);
    EXPECT_TRUE(MenuSceneWorld::TakeMusicCalls().empty());
    EXPECT_FALSE(MenuMusicPending);

    // A second entry plays it again.
    menu->Exit();
    Enter();
    menu->Update(0.25f);
    menu->Update(0.25f);
    EXPECT_EQ(MenuSceneWorld::TakeMusicCalls(), kMenuMusic);
}

TEST_F(SceneMenuTest, EntryCentresTheViewPlacesTheEmitterThereShowsTheCursorAndStartsTheShopAgain)
{
    ParticleEmitter emitter;
    emitter.layers.resize(6);
    // Kept for comparison, since entry may move layers 3 to 5 but not this one.
    const Vec4 layer2 = emitter.layers[2].location;
    SceneEmitter = &emitter;
    // Starts the camera off centre, so that both the reset and the order of steps show: layers
    // placed before the camera was centred would sit at 1500, -380.
    world.View().position = {1500.0f, -380.0f, 0.0f, 1.0f};
    world.View().up = {-1.0f, 0.0f, 0.0f, 0.0f};
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);
    ShopVisit = 3;

    Enter();
    EXPECT_EQ(world.View().position.x, 0.0f);
    EXPECT_EQ(world.View().position.y, 0.0f);
    EXPECT_EQ(world.View().position.w, 1.0f);
    EXPECT_EQ(world.View().up.x, -1.0f);  // only the position is reset
    for (const std::size_t layer : {3u, 4u, 5u}) {
        EXPECT_EQ(emitter.layers[layer].location.x, 0.0f);
        EXPECT_EQ(emitter.layers[layer].location.y, 0.0f);
    }
    EXPECT_EQ(emitter.layers[2].location.x, layer2.x);
    EXPECT_EQ(GraphicsSystem::GetInstance()->GetCursorMode(), GraphicsSystem::CursorMode::Normal);
    EXPECT_EQ(ShopVisit, 1);
    EXPECT_EQ(world.LiveCount("menu_quitbutton"), 1);
}

TEST_F(SceneMenuTest, EachSubMenuLocksTheFiveButtonsOnceAndClosingItFreesThem)
{
    const std::array<bool*, 4> flags = {&ControlsMenuShown, &ExitMenuShown, &SettingsMenuShown, &EndMenuShown};
    Enter();
    for (bool* shown : flags) {
        *shown = true;
        // One flag is enough to lock the buttons; the other three are false in each round.
        menu->Update(0.25f);
        EXPECT_EQ(Enabled(), kAllDisabled);
        EXPECT_TRUE(MenuButtonsLocked);
        // Switched once per change: a button enabled meanwhile is left alone.
        world.ButtonOf("menu_helpbutton")->enabled = true;
        // The lock is already set, so this update does not touch the buttons and the help button
        // stays enabled.
        menu->Update(0.25f);
        EXPECT_TRUE(world.ButtonOf("menu_helpbutton")->enabled);
        EXPECT_FALSE(world.ButtonOf("menu_playbutton")->enabled);

        *shown = false;
        world.ButtonOf("menu_playbutton")->enabled = false;
        // Unlocking enables all five buttons whatever they were before; earlier states are not
        // restored.
        menu->Update(0.25f);
        EXPECT_EQ(Enabled(), kAllEnabled);
        EXPECT_FALSE(MenuButtonsLocked);
        // Unlocked and nothing shown: nothing is switched.
        world.ButtonOf("menu_creditsbutton")->enabled = false;
        menu->Update(0.25f);
        EXPECT_FALSE(world.ButtonOf("menu_creditsbutton")->enabled);
        world.ButtonOf("menu_creditsbutton")->enabled = true;
    }
}

TEST_F(SceneMenuTest, WhilePausedTheButtonsAreNotLocked)
{
    Enter();
    SettingsMenuShown = true;
    menu->Update(0.25f);
    ASSERT_TRUE(MenuButtonsLocked);

    Pause().paused = true;
    // Pausing releases the lock although the settings flag is still true, and the update after the
    // pause sets it again.
    menu->Update(0.25f);
    EXPECT_EQ(Enabled(), kAllEnabled);
    EXPECT_FALSE(MenuButtonsLocked);

    Pause().paused = false;
    menu->Update(0.25f);
    EXPECT_EQ(Enabled(), kAllDisabled);
}

TEST_F(SceneMenuTest, TheLockOutlivesTheSceneAndTheNextEntryReleasesIt)
{
    Enter();
    ExitMenuShown = true;
    menu->Update(0.25f);
    ASSERT_TRUE(MenuButtonsLocked);
    // Exit leaves the lock set, so the next entry starts with fresh buttons and a lock from the
    // previous one.
    menu->Exit();
    ExitMenuShown = false;
    EXPECT_TRUE(MenuButtonsLocked);

    Enter();
    // Disabled by hand so that the release can be seen: the first update finds the lock set with
    // no sub-menu shown, and enables every button.
    world.ButtonOf("menu_settingsbutton")->enabled = false;
    menu->Update(0.25f);
    EXPECT_FALSE(MenuButtonsLocked);
    EXPECT_EQ(Enabled(), kAllEnabled);
}

TEST_F(SceneMenuTest, MissingButtonsAreSkippedAndTheLockStillHolds)
{
    // One button missing, one without a button behaviour.
    world.tree.Write("data/Scene_Menu.json", R"({"menu_playbutton": 0, "menu_helpbutton": 0})");
    // Only two of the five buttons are in this file, and just the play button gets a behaviour.
    // The lock is still set and released as a whole.
    menu->Init();
    InteractableBehavior* play = world.AttachButton("menu_playbutton");
    SettingsMenuShown = true;
    menu->Update(0.25f);
    EXPECT_FALSE(play->enabled);
    EXPECT_TRUE(MenuButtonsLocked);
    SettingsMenuShown = false;
    menu->Update(0.25f);
    EXPECT_TRUE(play->enabled);
}

TEST(MenuStyleScenes, TheSceneEmittersFirstTwoLayersFollowTheMouse)
{
    MenuSceneWorld world;
    // Factories delay construction, so each scene is made in its own round, after the previous one
    // has exited.
    const std::vector<std::function<std::unique_ptr<Scene>()>> scenes = {
        [&] { return std::make_unique<SceneMenu>(&world.manager, 2); },
        [&] { return std::make_unique<SceneCredits>(&world.manager, 3); },
        [&] { return std::make_unique<SceneControls>(&world.manager, 4); },
        [&] { return std::make_unique<SceneShop>(&world.manager, 6); },
    };
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        const std::unique_ptr<Scene> scene = scenes[i]();
        scene->Init();
        // The scene's update would run without an emitter too.
        SceneEmitter = nullptr;
        scene->Update(0.25f);

        ParticleEmitter emitter;
        emitter.layers.resize(3);
        for (EmitterLayer& layer : emitter.layers) {
            // A position that the mouse does not map to here, so an untouched layer can be told
            // from a placed one.
            layer.location = {-999.0f, -999.0f, 0.0f, 1.0f};
        }
        SceneEmitter = &emitter;
        // Without a window the mouse maps to the view's centre; a moved view
        // shows that the layers were placed.
        world.View().position = {300.0f, -45.0f, 0.0f, 1.0f};
        world.input->mousePosition = {100.0f, 50.0f};
        scene->Update(0.25f);
        const Vec4 expected = ScreenToWorld({100.0f, 50.0f, 0.0f, 1.0f});
        // Makes sure that the moved view is in effect; otherwise the comparison could pass without
        // showing that the layers follow it.
        ASSERT_EQ(expected.x, 300.0f);
        for (const std::size_t layer : {0u, 1u}) {
            EXPECT_EQ(emitter.layers[layer].location.x, expected.x);
            EXPECT_EQ(emitter.layers[layer].location.y, expected.y);
        }
        EXPECT_EQ(emitter.layers[2].location.x, -999.0f);
        scene->Exit();
        // The emitter dies at the end of this round, and the next scene's Init runs before the
        // pointer is set again.
        SceneEmitter = nullptr;
    }
}
