#include "PauseMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ParticleEmitter.h"
#include "SceneManager.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "VirtualKeys.h"

using emitter_test::ScopedSystem;
using Cursor = GraphicsSystem::CursorMode;

namespace {

const std::vector<std::string> kSceneNames = {
    "Scene_Splash",   "Scene_Level",  "Scene_Menu",    "Scene_Credits", "Scene_Controls",
    "Scene_ShootingRange", "Scene_Shop", "Scene_GameOver", "Scene_Level1", "Scene_Level2",
    "Scene_Level3",   "Scene_Level4", "Scene_Loading", "Scene_Opening", "Scene_Winning"};

const std::vector<std::string> kPauseObjects = {"PauseScreen", "resumebutton", "quitbutton", "settingsbutton",
                                                "controlsbutton"};
// Every menu object in the order the pause menu makes them.
const std::vector<std::string> kAllMenuObjects = {
    "ControlsScreen", "controlsbackbutton", "ExitScreen",   "exitconfirmbutton",  "exitbackbutton",
    "SettingScreen",  "settingsmutebutton", "settingswindowbutton", "settingsbackbutton", "blackfade",
    "winscreen",      "restartcontinuebutton", "PauseScreen", "resumebutton",       "quitbutton",
    "settingsbutton", "controlsbutton"};

// Writes down what happens to it, for the order of the scene-switch hooks.
class WatchedScene : public Scene {
public:
    using Scene::Scene;
    void Init() override
    {
        if (onInit) {
            onInit();
        }
    }
    void Update(float) override
    {
        if (onUpdate) {
            onUpdate();
        }
    }
    void Exit() override
    {
        if (onExit) {
            onExit();
        }
    }
    std::function<void()> onInit, onUpdate, onExit;
};

// A windowless engine: graphics without a window, Input, the object manager
// and a scene manager holding the fifteen scenes under their list names; the
// seventeen menu objects in the tree, each on the PAUSE layer and hidden.
class PauseMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        GraphicsSystem::GetInstance()->SetCursorMode(Cursor::Hidden);
        input->Init();
        for (int i = 0; i < static_cast<int>(kSceneNames.size()); ++i) {
            auto scene = std::make_unique<WatchedScene>(&*scenes, i);
            scene->SetName(kSceneNames[static_cast<std::size_t>(i)]);
            scenes->scenes.push_back(std::move(scene));
        }
        foreign.SetName("Scene_Elsewhere");
        float x = -0.9f;
        for (const std::string& name : kAllMenuObjects) {
            tree.Write("data/" + name + ".json",
                       R"({"Tag": "PAUSE", "Active": false, "Transform": {"x": )" + std::to_string(x) +
                           R"(, "y": 0.5, "scale-x": 60, "scale-y": 30}})");
            x += 0.1f;
        }
        emitter.layers.resize(3);
        SceneEmitter = &emitter;
        WindowHasFocus = true;
    }

    void TearDown() override
    {
        // Leaves the program-wide state as it was, for the next test in this process.
        PauseMenu::GetInstance()->Shutdown();
        ControlsMenu = ExitMenu = SettingsMenu = EndMenu = nullptr;
        ControlsMenuShown = ExitMenuShown = SettingsMenuShown = EndMenuShown = false;
        SceneEmitter = nullptr;
        WindowHasFocus = true;
        AudioSystem* audio = AudioSystem::GetInstance();
        audio->muted = audio->focusMuted = false;
        audio->volume1 = audio->volume2 = audio->savedVolume1 = audio->savedVolume2 = 75.0f;
    }

    PauseMenu* StartMenu()
    {
        PauseMenu* menu = PauseMenu::GetInstance();
        menu->Init();
        return menu;
    }

    // Makes scene `index` current; -1 gives a scene whose name is not in the list.
    void EnterScene(int index)
    {
        scenes->current = index < 0 ? &foreign : scenes->scenes[static_cast<std::size_t>(index)].get();
    }

    void ReleaseEscape() { input->keyStates[platform::VK_ESCAPE] = KeyState::Released; }
    void ClearEscape() { input->keyStates[platform::VK_ESCAPE] = KeyState::Up; }

    GameObject* Find(const std::string& name) const { return objects->FindObject(name); }
    // True when every object of the list is active (`active`) or every one is hidden.
    bool AllActive(const std::vector<std::string>& names, bool active) const
    {
        for (const std::string& name : names) {
            const GameObject* object = Find(name);
            if (!object || object->active != active) {
                return false;
            }
        }
        return true;
    }
    static Cursor CursorNow() { return GraphicsSystem::GetInstance()->GetCursorMode(); }

    // Fills the trail layers (0, 1) and layer 2 with one particle each.
    void FeedTrail(bool active)
    {
        for (EmitterLayer& layer : emitter.layers) {
            layer.isActive = active;
            layer.particles.assign(1, Particle{});
        }
    }
    bool TrailIs(bool active, std::size_t particles) const
    {
        return emitter.layers[0].isActive == active && emitter.layers[1].isActive == active &&
               emitter.layers[0].particles.size() == particles && emitter.layers[1].particles.size() == particles;
    }

    Camera& View() const { return *GraphicsSystem::GetInstance()->camera; }
    static Vec4 PositionOf(const GameObject* object)
    {
        return object->GetComponent<Transform>(ComponentType::Transform)->position();
    }

    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> objects;
    ScopedSystem<SceneManager> scenes{nullptr};
    WatchedScene foreign{nullptr, 99};
    ParticleEmitter emitter;
};

}  // namespace

TEST_F(PauseMenuTest, InitMakesTheFourSubMenusThenItsOwnAllHidden)
{
    PauseMenu* menu = StartMenu();
    EXPECT_EQ(menu->input, &*input);
    EXPECT_EQ(menu->sceneManager, &*scenes);
    EXPECT_FALSE(menu->paused);

    // Creation order is the PAUSE layer's draw order.
    std::vector<std::string> made;
    for (const GameObject* object : objects->objects) {
        made.push_back(object->name);
        EXPECT_FALSE(object->active) << object->name;
    }
    EXPECT_EQ(made, kAllMenuObjects);

    const std::map<ButtonMenu*, std::size_t> sizes = {{ControlsMenu, 2}, {ExitMenu, 3}, {SettingsMenu, 4}, {EndMenu, 3}};
    ASSERT_EQ(sizes.size(), 4u) << "four distinct sub-menus";
    for (const auto& [subMenu, size] : sizes) {
        ASSERT_NE(subMenu, nullptr);
        EXPECT_EQ(subMenu->items.size(), size);
    }
    EXPECT_EQ(ExitMenu->items[1].object->name, "exitconfirmbutton");
    EXPECT_EQ(menu->items.size(), kPauseObjects.size());
}

TEST_F(PauseMenuTest, InitKeepsASubMenuThatExistsAndLeavesOutAMissingObject)
{
    tree.Remove("data/quitbutton.json");
    ButtonMenu existing;
    ExitMenu = &existing;
    PauseMenu* menu = StartMenu();
    EXPECT_EQ(ExitMenu, &existing);
    EXPECT_TRUE(existing.items.empty());
    EXPECT_EQ(Find("ExitScreen"), nullptr);
    ASSERT_EQ(menu->items.size(), 4u);
    EXPECT_EQ(menu->items[2].object->name, "settingsbutton");

    EnterScene(8);
    menu->Pause();
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(AllActive({"PauseScreen", "resumebutton", "settingsbutton", "controlsbutton"}, true));
}

// The three scene rules, over every index of the list and a name not in it.
TEST_F(PauseMenuTest, SceneRulesForEscapePauseAndResume)
{
    enum Escape { Ignored, Toggles, ResumesOnly };
    struct Rule {
        int index;
        Escape escape;
        bool pauses;
        bool resumeHidesCursor;
    };
    const Rule rules[] = {
        {0, Ignored, false, false},      {1, Toggles, true, true},        {2, Ignored, false, false},
        {3, Ignored, false, false},      {4, Ignored, false, false},      {5, ResumesOnly, false, false},
        {6, ResumesOnly, false, false},  {7, ResumesOnly, false, false},  {8, Toggles, true, true},
        {9, Toggles, true, true},        {10, Toggles, true, true},       {11, Toggles, true, true},
        {12, Ignored, false, false},     {13, ResumesOnly, false, false}, {14, ResumesOnly, false, true},
        {-1, ResumesOnly, false, false},
    };
    PauseMenu* menu = StartMenu();
    // The menu as open as Pause leaves it, whatever the scene allows.
    auto forceOpen = [&] {
        menu->paused = true;
        menu->Show();
        FeedTrail(true);
        GraphicsSystem::GetInstance()->SetCursorMode(Cursor::Normal);
    };
    auto closed = [&] {
        menu->paused = false;
        menu->Hide();
        FeedTrail(false);
        GraphicsSystem::GetInstance()->SetCursorMode(Cursor::Hidden);
    };

    for (const Rule& rule : rules) {
        SCOPED_TRACE("scene " + std::to_string(rule.index));
        EnterScene(rule.index);

        // Escape released while playing.
        closed();
        ReleaseEscape();
        menu->Update(0.0f);
        const bool opened = rule.escape == Toggles;
        EXPECT_EQ(menu->paused, opened);
        EXPECT_TRUE(AllActive(kPauseObjects, opened));
        EXPECT_EQ(CursorNow(), opened ? Cursor::Normal : Cursor::Hidden);
        EXPECT_TRUE(TrailIs(opened, 1));

        // Escape released while the menu is open.
        forceOpen();
        menu->Update(0.0f);
        const bool stays = rule.escape == Ignored;
        EXPECT_EQ(menu->paused, stays);
        EXPECT_TRUE(AllActive(kPauseObjects, stays));
        ClearEscape();

        // Pause itself.
        closed();
        menu->Pause();
        EXPECT_EQ(menu->paused, rule.pauses);
        EXPECT_TRUE(AllActive(kPauseObjects, rule.pauses));
        EXPECT_EQ(CursorNow(), rule.pauses ? Cursor::Normal : Cursor::Hidden);
        EXPECT_TRUE(TrailIs(rule.pauses, 1));
        EXPECT_TRUE(emitter.layers[2].isActive == false && emitter.layers[2].particles.size() == 1u);
        // Asked again while open, it changes nothing.
        menu->Pause();
        EXPECT_EQ(menu->paused, rule.pauses);

        // Resume, from an open menu in every scene.
        forceOpen();
        menu->Resume();
        EXPECT_FALSE(menu->paused);
        EXPECT_TRUE(AllActive(kPauseObjects, false));
        EXPECT_EQ(CursorNow(), rule.resumeHidesCursor ? Cursor::Hidden : Cursor::Normal);
        EXPECT_TRUE(TrailIs(false, 0)) << "the trail's particles are erased";
        EXPECT_EQ(emitter.layers[2].particles.size(), 1u) << "other layers are left alone";
    }
}

TEST_F(PauseMenuTest, EscapeOpensAndClosesInALevelAndResumeClosesEverySubMenuButTheEndScreen)
{
    PauseMenu* menu = StartMenu();
    EnterScene(9);
    ReleaseEscape();
    menu->Update(0.0f);
    ASSERT_TRUE(menu->paused);
    // A held or pressed Escape does nothing.
    for (int state : {KeyState::Held, KeyState::Pressed, KeyState::Up}) {
        input->keyStates[platform::VK_ESCAPE] = state;
        menu->Update(0.0f);
        EXPECT_TRUE(menu->paused);
    }
    // The settings replace the menu's own objects; the end screen is up too.
    menu->Hide();
    SettingsMenu->Show();
    SettingsMenuShown = true;
    ControlsMenu->Show();
    ControlsMenuShown = true;
    ExitMenu->Show();  // on screen, but not flagged: not the pause menu's to close
    EndMenu->Show();
    EndMenuShown = true;

    ReleaseEscape();
    menu->Update(0.0f);
    EXPECT_FALSE(menu->paused);
    EXPECT_FALSE(SettingsMenuShown);
    EXPECT_FALSE(ControlsMenuShown);
    EXPECT_TRUE(AllActive({"SettingScreen", "settingsmutebutton", "ControlsScreen", "controlsbackbutton"}, false));
    EXPECT_TRUE(AllActive({"ExitScreen", "exitconfirmbutton"}, true));
    EXPECT_TRUE(EndMenuShown);
    EXPECT_TRUE(AllActive({"blackfade", "winscreen", "restartcontinuebutton"}, true));
}

// Opening the menu after the camera moved shows it in the new view.
TEST_F(PauseMenuTest, PauseShowsTheMenuWhereTheCameraIsNow)
{
    PauseMenu* menu = StartMenu();
    EnterScene(8);
    View().position = {2000.0f, -380.0f, 0.0f, 1.0f};
    menu->Pause();
    const GameObject* screen = Find("PauseScreen");
    ASSERT_NE(screen, nullptr);
    const float x = menu->items[0].placement.x;
    EXPECT_NEAR(PositionOf(screen).x, 2000.0f + x * 540.0f, 1e-3f);
    EXPECT_NEAR(PositionOf(screen).y, -380.0f + 0.5f * 360.0f, 1e-3f);
}

TEST_F(PauseMenuTest, NothingWithoutInputOrACurrentScene)
{
    PauseMenu* menu = StartMenu();
    ReleaseEscape();
    menu->Update(0.0f);  // no current scene
    menu->Pause();
    EXPECT_FALSE(menu->paused);
    menu->paused = true;
    menu->Resume();
    EXPECT_TRUE(menu->paused);
    menu->paused = false;

    EnterScene(1);
    menu->input = nullptr;
    menu->Update(0.0f);
    EXPECT_FALSE(menu->paused);

    // Without any system at all, Init leaves a menu that does nothing.
    PauseMenu::GetInstance()->Shutdown();
    ControlsMenu = ExitMenu = SettingsMenu = EndMenu = nullptr;
    auto& systems = Engine::GetInstance()->systems;
    const auto saved = systems;
    systems.clear();
    PauseMenu* bare = StartMenu();
    EXPECT_EQ(bare->input, nullptr);
    EXPECT_EQ(bare->sceneManager, nullptr);
    bare->Update(0.0f);
    bare->Pause();
    EXPECT_FALSE(bare->paused);
    systems = saved;
}

// While the window has no focus every key state is frozen: an Escape released
// in the frame the focus went reads 3 on every frame until it comes back.
TEST_F(PauseMenuTest, AFrozenEscapeDoesNotToggleTheMenuEveryFrame)
{
    PauseMenu* menu = StartMenu();
    EnterScene(8);
    ReleaseEscape();
    OnWindowFocus(nullptr, 0);
    ASSERT_TRUE(menu->paused) << "losing focus in a level pauses";
    for (int frame = 0; frame < 4; ++frame) {
        menu->Update(0.0f);
        EXPECT_TRUE(menu->paused) << "frame " << frame;
    }
    OnWindowFocus(nullptr, 1);
    // The first update after the focus returns still sees the frozen states.
    menu->Update(0.0f);
    EXPECT_TRUE(menu->paused);
    // From then on Input has polled afresh: a real release acts.
    menu->Update(0.0f);
    EXPECT_FALSE(menu->paused);
    EXPECT_EQ(CursorNow(), Cursor::Hidden);
}

TEST_F(PauseMenuTest, EscapeIsIgnoredWhileUnfocusedEvenWithoutAPause)
{
    PauseMenu* menu = StartMenu();
    EnterScene(6);  // the shop: a loss does not pause
    menu->paused = true;
    menu->Show();
    ReleaseEscape();
    OnWindowFocus(nullptr, 0);
    menu->Update(0.0f);
    EXPECT_TRUE(menu->paused);
    OnWindowFocus(nullptr, 1);
    menu->Update(0.0f);
    EXPECT_TRUE(menu->paused);
    menu->Update(0.0f);
    EXPECT_FALSE(menu->paused);
}

// The winning slideshow hides the cursor on resume, but not over the end
// screen, whose button needs it.
TEST_F(PauseMenuTest, ResumeKeepsTheCursorWhileTheEndScreenIsShown)
{
    PauseMenu* menu = StartMenu();
    for (int index : {8, 14}) {
        SCOPED_TRACE(index);
        EnterScene(8);
        menu->Pause();
        ASSERT_TRUE(menu->paused);
        EnterScene(index);
        EndMenu->Show();
        EndMenuShown = true;
        menu->Resume();
        EXPECT_FALSE(menu->paused);
        EXPECT_EQ(CursorNow(), Cursor::Normal);
        EXPECT_TRUE(AllActive({"blackfade", "winscreen", "restartcontinuebutton"}, true));
        EndMenu->Hide();
        EndMenuShown = false;
    }
}

TEST_F(PauseMenuTest, FocusLossPausesOnlyALevelAndAlwaysMutes)
{
    PauseMenu* menu = StartMenu();
    AudioSystem* audio = AudioSystem::GetInstance();
    struct Case {
        int index;
        bool pauses;
    };
    for (const Case& c : {Case{1, true}, Case{10, true}, Case{2, false}, Case{6, false}, Case{14, false}}) {
        SCOPED_TRACE(c.index);
        EnterScene(c.index);
        OnWindowFocus(nullptr, 0);
        EXPECT_FALSE(WindowHasFocus);
        EXPECT_TRUE(audio->focusMuted);
        EXPECT_EQ(menu->paused, c.pauses);
        EXPECT_TRUE(AllActive(kPauseObjects, c.pauses));
        EXPECT_EQ(CursorNow(), c.pauses ? Cursor::Normal : Cursor::Hidden);
        audio->Update(0.0f);
        EXPECT_EQ(audio->volume1, 0.0f);
        EXPECT_EQ(audio->volume2, 0.0f);

        // Coming back lifts the mute and leaves the menu as it is.
        OnWindowFocus(nullptr, 1);
        EXPECT_TRUE(WindowHasFocus);
        EXPECT_FALSE(audio->focusMuted);
        EXPECT_EQ(menu->paused, c.pauses);
        audio->Update(0.0f);
        EXPECT_EQ(audio->volume1, 75.0f);
        EXPECT_EQ(audio->volume2, 75.0f);
        menu->Resume();
        GraphicsSystem::GetInstance()->SetCursorMode(Cursor::Hidden);
    }
}

TEST_F(PauseMenuTest, FocusLossWhilePausedChangesOnlyTheMute)
{
    PauseMenu* menu = StartMenu();
    EnterScene(11);
    menu->Pause();
    // The settings are open in place of the menu's own objects.
    menu->Hide();
    SettingsMenu->Show();
    SettingsMenuShown = true;
    const Vec4 before = PositionOf(Find("SettingScreen"));
    View().position = {900.0f, 0.0f, 0.0f, 1.0f};

    OnWindowFocus(nullptr, 0);
    EXPECT_TRUE(AudioSystem::GetInstance()->focusMuted);
    EXPECT_TRUE(menu->paused);
    EXPECT_TRUE(AllActive(kPauseObjects, false));
    EXPECT_TRUE(SettingsMenuShown);
    EXPECT_TRUE(AllActive({"SettingScreen", "settingsbackbutton"}, true));
    EXPECT_EQ(PositionOf(Find("SettingScreen")), before);
    EXPECT_EQ(CursorNow(), Cursor::Normal);
}

// The settings mute and the focus mute are separate: coming back to the
// window does not lift the first.
TEST_F(PauseMenuTest, TheSettingsMuteOutlastsAFocusLossAndGain)
{
    StartMenu();
    EnterScene(2);
    AudioSystem* audio = AudioSystem::GetInstance();
    audio->ToggleMute();
    audio->Update(0.0f);
    OnWindowFocus(nullptr, 0);
    audio->Update(0.0f);
    OnWindowFocus(nullptr, 1);
    audio->Update(0.0f);
    EXPECT_TRUE(audio->muted);
    EXPECT_FALSE(audio->focusMuted);
    EXPECT_EQ(audio->volume1, 0.0f);
    EXPECT_EQ(audio->volume2, 0.0f);
    audio->ToggleMute();
    audio->Update(0.0f);
    EXPECT_EQ(audio->volume1, 75.0f);
    EXPECT_EQ(audio->volume2, 75.0f);
}

// A sub-menu opened from the main menu's buttons during the fade-out must not
// survive on the PAUSE layer into the next scene; the end screen does, placed
// again in the view the new scene set up.
TEST_F(PauseMenuTest, ASceneSwitchClosesTheSubMenusAndPlacesTheEndScreenAgain)
{
    PauseMenu* menu = StartMenu();
    auto& from = static_cast<WatchedScene&>(*scenes->scenes[2]);
    auto& to = static_cast<WatchedScene&>(*scenes->scenes[8]);
    std::vector<std::string> log;
    from.onExit = [&] { log.push_back(std::string("exit, settings ") + (SettingsMenuShown ? "shown" : "hidden")); };
    to.onInit = [&] {
        log.push_back("init");
        View().position = {0.0f, 0.0f, 0.0f, 1.0f};
    };
    const GameObject* button = Find("restartcontinuebutton");
    ASSERT_NE(button, nullptr);
    to.onUpdate = [&] { log.push_back("update at x " + std::to_string(static_cast<int>(PositionOf(button).x))); };

    scenes->currentIndex = 2;
    scenes->current = &from;
    View().position = {1000.0f, -380.0f, 0.0f, 1.0f};
    ASSERT_TRUE(scenes->RequestScene(8));
    // Opened during the fade-out, as the scene's own buttons still work then.
    for (ButtonMenu* sub : {ControlsMenu, ExitMenu, SettingsMenu, EndMenu}) {
        sub->Show();
    }
    ControlsMenuShown = ExitMenuShown = SettingsMenuShown = EndMenuShown = true;
    const int endX = static_cast<int>(PositionOf(button).x);
    ASSERT_GT(endX, 400);

    scenes->Update(0.6f);
    scenes->Update(0.6f);  // the fade ends: the switch happens
    ASSERT_EQ(scenes->current, &to);
    const int placedX = static_cast<int>(EndMenu->items[2].placement.x * 540.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"exit, settings hidden", "init", "update at x " + std::to_string(placedX)}));
    EXPECT_FALSE(ControlsMenuShown || ExitMenuShown || SettingsMenuShown);
    EXPECT_TRUE(AllActive({"ControlsScreen", "ExitScreen", "exitconfirmbutton", "SettingScreen"}, false));
    EXPECT_TRUE(EndMenuShown);
    EXPECT_TRUE(AllActive({"blackfade", "winscreen", "restartcontinuebutton"}, true));
    EXPECT_FALSE(menu->paused);
}

TEST_F(PauseMenuTest, SceneSwitchesWithoutMenusChangeNothing)
{
    // No pause menu has run its Init: the sub-menus do not exist.
    ControlsMenuShown = EndMenuShown = true;
    scenes->Init();  // no scene list in the tree: the first switch is armed
    scenes->requested = 3;
    scenes->Update(0.0f);
    EXPECT_EQ(scenes->current, scenes->scenes[3].get());
    EXPECT_TRUE(ControlsMenuShown);
    EXPECT_TRUE(EndMenuShown);
}
