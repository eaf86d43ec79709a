// The sixteen button actions, windowless: each run against every system a
// button can hand it, the shop's upgrades, the sub-menus through real button
// menus and their shown flags, the end screen's return to the menu, and the
// factory row that builds buttons.
#include "ButtonActions.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "BehaviorFactory.h"
#include "ButtonMenu.h"
#include "EmitterTestData.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Gamepad.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "InteractableBehavior.h"
#include "PauseMenu.h"
#include "PlayerBehavior.h"
#include "SceneCredits.h"
#include "SceneListFixture.h"
#include "SceneManager.h"
#include "SceneReference.h"
#include "Spell.h"
#include "TempGameTree.h"

using emitter_test::ScopedSystem;

namespace {

// The value of a scene request when none is pending. Reset puts it there and a refused request
// leaves it.
constexpr int kNoScene = -1;

// The pause menu and the four sub-menus, one object each, and a scene
// manager with the full scene list that is between switches.
class ActionWorld {
public:
    // Writes the scene list and the item files before the Init calls that need them, then hooks
    // the menus into the globals the actions use, and ends in the same state Reset gives between
    // runs.
    ActionWorld()
    {
        tree.Write("data/scenemanager.json", kFullSceneList);
        for (const char* name : {"pauseItem", "controlsItem", "exitItem", "settingsItem", "endItem"}) {
            tree.Write(std::string("data/") + name + ".json", R"({"Transform": {"scale-x": 10, "scale-y": 10}})");
        }
        // No window is opened, which is why the full screen action has no visible effect in these
        // tests.
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        scenes->Init();
        // Names the base class version, so the pause menu is filled with this one item and its own
        // Init is not used.
        pause->ButtonMenu::Init({"pauseItem"});
        controls.Init({"controlsItem"});
        exit.Init({"exitItem"});
        settings.Init({"settingsItem"});
        end.Init({"endItem"});
        // The actions reach the sub-menus through these globals, not through the system they are
        // handed.
        ControlsMenu = &controls;
        ExitMenu = &exit;
        SettingsMenu = &settings;
        EndMenu = &end;
        // Registering keeps names already in the table. Without clearing it first, the do-nothing
        // TransScene that another test puts there would stay in use here.
        ButtonActions.clear();
        RegisterButtonActions();
        Reset();
    }
    ~ActionWorld()
    {
        // These point at members of this object and would dangle after it is gone.
        ControlsMenu = ExitMenu = SettingsMenu = EndMenu = nullptr;
        pause->items.clear();  // the singleton outlives these objects
        // Comes after the pause menu has dropped its items, since those refer to objects of this
        // manager.
        objects->Shutdown();
    }
    // The globals point into this one object. A copy would not be the one they point at, yet its
    // destructor would clear them.
    ActionWorld(const ActionWorld&) = delete;
    ActionWorld& operator=(const ActionWorld&) = delete;

    // Paused with the pause menu's own items on screen, no sub-menu shown,
    // the end screen up, the manager ready for a request.
    void Reset()
    {
        scenes->switchNow = false;  // as after the first switch
        scenes->fadingOut = false;
        scenes->fadingIn = false;
        scenes->sceneUpdates = true;
        scenes->ready = true;
        // A request left from an earlier run would look like the result of the next one.
        scenes->requested = kNoScene;
        pause->paused = true;
        pause->Show();
        for (ButtonMenu* menu : {&controls, &exit, &settings}) {
            menu->Hide();
        }
        // A sub-menu's items and its flag are separate state: Hide above deals with the items, so
        // the flags need setting as well.
        ControlsMenuShown = ExitMenuShown = SettingsMenuShown = false;
        end.Show();
        EndMenuShown = true;
        // Known starting values; the checks below work with differences from them, for example
        // shield 3 raised by 2.
        PlayerMaxHealth = 5;
        PlayerMaxShield = 3;
        SpellDamageBonus = 0;
        CreditsPage = 0;
        // From level 1 an upgrade asks for scene 9. A test that wants another level must set it
        // after calling Reset.
        CurrentLevel = 1;
        // Engine and audio are shared by the whole test program, so what QuitGame and the mute
        // action change has to be undone here.
        Engine::GetInstance()->running = true;
        AudioSystem::GetInstance()->muted = false;
    }

    // Shows a sub-menu as its open action would have.
    static void ShowSubMenu(ButtonMenu& menu, bool& shown)
    {
        // Sets items and flag together, because a back action does nothing for a menu that is not
        // shown.
        menu.Show();
        shown = true;
    }

    // Judges a menu by its first item alone. A menu without items counts as not shown, so for such
    // a menu only the flag tells whether it is open.
    static bool Shown(const ButtonMenu& menu) { return !menu.items.empty() && menu.items.front().object->active; }

    // All state the tests watch, held by value so that a state before and after an action can be
    // compared as a whole.
    struct Snapshot {
        int health;
        int shield;
        int damageBonus;
        int creditsPage;
        bool running;
        int requested;
        bool fadingOut;
        bool muted;
        bool paused;
        bool pauseItems;
        bool controlsItems;
        bool exitItems;
        bool settingsItems;
        bool endItems;
        bool controlsShown;
        bool exitShown;
        bool settingsShown;
        bool endShown;
        // Compares member by member, so a field added above takes part at once.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const
    {
        // Filled by position. The order must match the members of Snapshot exactly, as two swapped
        // bools would still compile.
        return {PlayerMaxHealth,
                PlayerMaxShield,
                SpellDamageBonus,
                CreditsPage,
                Engine::GetInstance()->running,
                scenes->requested,
                scenes->fadingOut,
                AudioSystem::GetInstance()->muted,
                pause->paused,
                Shown(*pause),
                Shown(controls),
                Shown(exit),
                Shown(settings),
                Shown(end),
                ControlsMenuShown,
                ExitMenuShown,
                SettingsMenuShown,
                EndMenuShown};
    }

    // Looks the action up by name, as the table is keyed, and calls it directly without a button.
    // An unknown name fails the test but leaves only this function, so the caller carries on.
    static void Run(const std::string& name, ISystem* system, int value)
    {
        const auto found = ButtonActions.find(name);
        ASSERT_NE(found, ButtonActions.end()) << name;
        found->second(system, value);
    }

    // Declared first and so destroyed last: the files stay in place while the systems and menus
    // below exist.
    TempGameTree tree;
    ScopedSystem<GameObjectManager> objects;
    ScopedSystem<SceneManager> scenes{nullptr};
    ScopedSystem<Input> input;
    Gamepad gamepad;
    // A shared instance that keeps its state from one test to the next, unlike the four menus
    // below.
    PauseMenu* pause = PauseMenu::GetInstance();
    ButtonMenu controls;
    ButtonMenu exit;
    ButtonMenu settings;
    ButtonMenu end;
};

}  // namespace

TEST(ButtonActions, RegistersTheSixteenNamesAndKeepsOnesAlreadyThere)
{
    ButtonActions.clear();
    // Does nothing and captures nothing; it only has to be recognised again after registering.
    const ButtonAction mine = [](ISystem*, int) {};
    ButtonActions.emplace("TransScene", mine);
    RegisterButtonActions();
    const std::vector<std::string> names = {
        "TransScene",        "IncreaseShield",        "IncreaseHealth",
        "IncreaseDamage",    "ResumeGame",            "PauseControlsMenu",
        "PauseControlsMenuBack", "PauseExitMenu",     "PauseExitMenuBack",
        "QuitGame",          "PauseSettingsMenu",     "PauseSettingsMenuBack",
        "PauseSettingsMenuToggleMute", "PauseSettingsMenuToggleFull", "CreditsNext",
        "RestartContinue",
    };
    // One name was there before and sixteen are registered, so a total of 16 means the existing
    // one was neither doubled nor lost.
    EXPECT_EQ(ButtonActions.size(), names.size());
    for (const std::string& name : names) {
        // Uses count and at, because operator[] would add a missing name and hide the failure.
        ASSERT_EQ(ButtonActions.count(name), 1u) << name;
        EXPECT_NE(ButtonActions.at(name), nullptr) << name;
    }
    EXPECT_EQ(ButtonActions.at("TransScene"), mine);
    // Names are matched with their case.
    EXPECT_EQ(ButtonActions.count("transscene"), 0u);
}

// Every action against every system a button can hand it, plus one of no
// button's choosing and none: only the class of its table row does anything,
// and the two that ignore the system act whatever it is.
TEST(ButtonActions, EachActionActsOnlyWithTheSystemItsRowNeeds)
{
    ActionWorld world;
    struct Candidate {
        const char* what;
        ISystem* system;
    };
    // The texts double as keys: a row names the candidate it needs by the same words, so both must
    // be spelled alike.
    const Candidate candidates[] = {
        {"scene manager", &*world.scenes},
        {"graphics", GraphicsSystem::GetInstance()},
        {"input", &*world.input},
        {"pause menu", world.pause},
        {"audio", AudioSystem::GetInstance()},
        {"gamepad", &world.gamepad},
        {"none", nullptr},
    };
    struct Row {
        const char* action;
        // The candidate it needs; null when it ignores the system.
        const char* needs;
        // Puts the world in a state where the action has something to do.
        std::function<void(ActionWorld&)> prepare;
        // Whether its effect shows without a window and with the pause menu's
        // own Resume still elsewhere.
        bool visibleHere = true;
    };
    // For actions that already have something to do in the state Reset leaves.
    const auto none = [](ActionWorld&) {};
    const std::vector<Row> rows = {
        {"TransScene", "scene manager", none},
        {"IncreaseShield", "scene manager", none},
        {"IncreaseHealth", "scene manager", none},
        {"IncreaseDamage", "scene manager", none},
        {"ResumeGame", "pause menu", none, false},
        {"PauseControlsMenu", "pause menu", none},
        {"PauseControlsMenuBack", "pause menu",
         [](ActionWorld& w) { ActionWorld::ShowSubMenu(w.controls, ControlsMenuShown); }},
        {"PauseExitMenu", "pause menu", none},
        {"PauseExitMenuBack", "pause menu", [](ActionWorld& w) { ActionWorld::ShowSubMenu(w.exit, ExitMenuShown); }},
        {"QuitGame", nullptr, none},
        {"PauseSettingsMenu", "pause menu", none},
        {"PauseSettingsMenuBack", "pause menu",
         [](ActionWorld& w) { ActionWorld::ShowSubMenu(w.settings, SettingsMenuShown); }},
        {"PauseSettingsMenuToggleMute", "audio", none},
        {"PauseSettingsMenuToggleFull", "graphics", none, false},  // no window to change
        {"CreditsNext", nullptr, none},
        {"RestartContinue", "scene manager", none},
    };
    // Tries 16 actions with 7 candidates, 112 runs, each from a fresh Reset so that no run sees
    // the effects of another.
    for (const Row& row : rows) {
        for (const Candidate& candidate : candidates) {
            SCOPED_TRACE(std::string(row.action) + " with " + candidate.what);
            world.Reset();
            // Must come before the snapshot, or the preparation itself would count as an effect of
            // the action.
            row.prepare(world);
            const ActionWorld::Snapshot before = world.Take();
            // The value is not 0 so that its effect can be seen: adding 0 to the shield or the
            // credits page would look like doing nothing.
            ActionWorld::Run(row.action, candidate.system, 3);
            // A row without a need acts with every candidate, null included. The string is built
            // so that the text is compared and not two pointers.
            const bool acts = !row.needs || std::string(row.needs) == candidate.what;
            if (!acts) {
                // For ResumeGame and the full screen action this is the only check made: they must
                // leave everything alone when given the wrong system.
                EXPECT_TRUE(world.Take() == before);
            } else if (row.visibleHere) {
                EXPECT_FALSE(world.Take() == before);
            }
        }
    }
}

// One row per action: what the right system does, from the state Reset
// leaves (paused, pause items shown, end screen up, level 1).
TEST(ButtonActions, EffectsWithTheRightSystem)
{
    ActionWorld world;
    SceneManager* scenes = &*world.scenes;
    PauseMenu* pause = world.pause;
    AudioSystem* audio = AudioSystem::GetInstance();
    using Snapshot = ActionWorld::Snapshot;
    struct Row {
        const char* action;
        ISystem* system;
        int value;
        // Edits a copy of the state before the action into the state expected after it.
        std::function<void(Snapshot&)> change;
    };
    // Covers what the check of who acts cannot: the exact result. IncreaseShield with 2 takes the
    // shield from 3 to 5 and asks for scene 9, while IncreaseDamage with 5 adds just 1.
    // CreditsNext takes a negative step too, here from page 0 to -2, and gives the same kind of
    // result with a system or without one.
    const std::vector<Row> rows = {
        {"TransScene", scenes, 4,
         [](Snapshot& s) {
             s.requested = 4;
             s.fadingOut = true;
         }},
        {"TransScene", scenes, 99, [](Snapshot&) {}},  // no such scene: refused
        {"IncreaseShield", scenes, 2,
         [](Snapshot& s) {
             s.shield += 2;
             s.requested = 9;
             s.fadingOut = true;
         }},
        {"IncreaseHealth", scenes, 4,
         [](Snapshot& s) {
             s.health += 4;
             s.requested = 9;
             s.fadingOut = true;
         }},
        {"IncreaseDamage", scenes, 5,
         [](Snapshot& s) {
             s.damageBonus += 1;  // the value passed plays no part
             s.requested = 9;
             s.fadingOut = true;
         }},
        {"PauseControlsMenu", pause, 0,
         [](Snapshot& s) {
             s.pauseItems = false;
             s.controlsItems = s.controlsShown = true;
         }},
        {"PauseExitMenu", pause, 0,
         [](Snapshot& s) {
             s.pauseItems = false;
             s.exitItems = s.exitShown = true;
         }},
        {"PauseSettingsMenu", pause, 0,
         [](Snapshot& s) {
             s.pauseItems = false;
             s.settingsItems = s.settingsShown = true;
         }},
        {"QuitGame", nullptr, 0, [](Snapshot& s) { s.running = false; }},
        {"PauseSettingsMenuToggleMute", audio, 0, [](Snapshot& s) { s.muted = true; }},
        {"CreditsNext", nullptr, 1, [](Snapshot& s) { s.creditsPage += 1; }},
        {"CreditsNext", scenes, -2, [](Snapshot& s) { s.creditsPage -= 2; }},
        {"RestartContinue", scenes, 0,
         [](Snapshot& s) {
             s.requested = 2;
             s.fadingOut = true;
             s.endItems = s.endShown = false;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + std::to_string(row.value));
        world.Reset();
        // Starting from the full state means that a side effect the row does not mention fails the
        // comparison as well.
        Snapshot expected = world.Take();
        row.change(expected);
        ActionWorld::Run(row.action, row.system, row.value);
        EXPECT_TRUE(world.Take() == expected);
    }
}

TEST(ButtonActions, ShopUpgradesRequestTheLevelAfterTheCurrentOne)
{
    ActionWorld world;
    // Indexed by level - 1, so level 2 gives 10.
    const int expected[] = {9, 10, 11, 12};  // 12: the loading scene, after level 4
    for (const char* action : {"IncreaseShield", "IncreaseHealth", "IncreaseDamage"}) {
        for (int level = 1; level <= 4; ++level) {
            // Needed for each level: the request made before has started a fade, and during a fade
            // the next request would be refused. It also sets the level back to 1, so the level is
            // assigned after it.
            world.Reset();
            CurrentLevel = level;
            ActionWorld::Run(action, &*world.scenes, 1);
            EXPECT_EQ(world.scenes->requested, expected[level - 1]) << action << " from level " << level;
        }
    }
}

// A second click before the fade ends raises again; its request is refused.
TEST(ButtonActions, ARaiseStandsWhenTheRequestIsRefused)
{
    ActionWorld world;
    struct Upgrade {
        const char* action;
        int* value;
        // What one click adds when 2 is passed. For damage this is 1, because that action ignores
        // the value.
        int step;
    };
    const Upgrade upgrades[] = {
        {"IncreaseShield", &PlayerMaxShield, 2},
        {"IncreaseHealth", &PlayerMaxHealth, 2},
        {"IncreaseDamage", &SpellDamageBonus, 1},
    };
    for (const Upgrade& upgrade : upgrades) {
        world.Reset();
        // Read after Reset, which has just put the globals back to their starting values.
        const int start = *upgrade.value;
        ActionWorld::Run(upgrade.action, &*world.scenes, 2);
        // Makes the two requests distinguishable: if the second were taken, the result would be 10
        // and not 9.
        CurrentLevel = 2;  // would ask for 10 if it were taken
        ActionWorld::Run(upgrade.action, &*world.scenes, 2);
        // Both clicks count: shield goes from 3 to 7, health from 5 to 9 and the damage bonus from
        // 0 to 2.
        EXPECT_EQ(*upgrade.value, start + 2 * upgrade.step) << upgrade.action;
        EXPECT_EQ(world.scenes->requested, 9) << upgrade.action;
    }
}

TEST(ButtonActions, RestartContinueClosesTheEndScreenOnlyWhenTheMenuIsOnItsWay)
{
    ActionWorld world;
    struct Case {
        const char* what;
        bool fading;  // a switch under way refuses the request
        bool endShown;
        bool paused;
        int requested;
        bool endStays;
        bool pauseItems;
    };
    // The first two rows differ only in whether the game is paused, which decides whether the
    // pause items are back on screen. The refused row keeps the end screen, since closing it would
    // leave nothing to click while no menu is coming.
    const Case cases[] = {
        {"accepted while paused: back to the pause menu", false, true, true, 2, false, true},
        {"accepted unpaused: nothing else shows", false, true, false, 2, false, false},
        // A restart clicked on a lose screen while the level fades out: the
        // end screen and its button stay for another click.
        {"refused during a fade", true, true, false, kNoScene, true, false},
        {"not shown: still asks for the menu", false, false, false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        // Reset leaves the end screen up and the game paused, so these branches undo what a case
        // does not want.
        if (!c.endShown) {
            world.end.Hide();
            EndMenuShown = false;
        }
        if (!c.paused) {
            world.pause->paused = false;
            world.pause->Hide();
        }
        if (c.fading) {
            // The state of a scene that is fading out, set by hand so that the request is refused
            // without running a real switch.
            world.scenes->fadingOut = true;
            world.scenes->sceneUpdates = false;
        }
        ActionWorld::Run("RestartContinue", &*world.scenes, 0);
        EXPECT_EQ(world.scenes->requested, c.requested);
        // The flag and the items are checked separately, because one could change without the
        // other.
        EXPECT_EQ(EndMenuShown, c.endStays);
        EXPECT_EQ(ActionWorld::Shown(world.end), c.endStays);
        EXPECT_EQ(ActionWorld::Shown(*world.pause), c.pauseItems);
    }
}

TEST(ButtonActions, SubMenusOpenAndCloseThroughTheirMenusAndFlags)
{
    ActionWorld world;
    PauseMenu* pause = world.pause;
    struct Case {
        const char* what;
        bool paused;
        std::vector<const char*> actions;
        bool pauseItems;
        bool controls;
        bool exit;
        bool settings;
    };
    // The last four values are the final state, not a state after each action. In the last row the
    // exit menu is opened twice and closed once; that one step back is enough to close it and
    // bring the pause items back. Opening settings over the exit menu leaves both shown, as one
    // does not close the other.
    const Case cases[] = {
        {"open then back while paused", true, {"PauseControlsMenu", "PauseControlsMenuBack"}, true, false, false,
         false},
        {"from the main menu the pause items stay hidden", false, {"PauseSettingsMenu"}, false, false, false, true},
        {"open and back from the main menu", false, {"PauseSettingsMenu", "PauseSettingsMenuBack"}, false, false,
         false, false},
        {"back while not shown does nothing, also paused", true, {"PauseControlsMenuBack"}, true, false, false, false},
        {"opening one leaves another shown", true, {"PauseExitMenu", "PauseSettingsMenu"}, false, false, true, true},
        {"a second open is ignored", true, {"PauseExitMenu", "PauseExitMenu", "PauseExitMenuBack"}, true, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        // Sets the flag without running the menu's own pause handling, so the items have to be
        // hidden separately.
        pause->paused = c.paused;
        if (!c.paused) {
            pause->Hide();
        }
        for (const char* action : c.actions) {
            // The actions run in sequence with no Reset between them, so each one starts from what
            // the one before left.
            ActionWorld::Run(action, pause, 0);
        }
        EXPECT_EQ(ActionWorld::Shown(*pause), c.pauseItems);
        EXPECT_EQ(ActionWorld::Shown(world.controls), c.controls);
        EXPECT_EQ(ControlsMenuShown, c.controls);
        EXPECT_EQ(ActionWorld::Shown(world.exit), c.exit);
        EXPECT_EQ(ExitMenuShown, c.exit);
        EXPECT_EQ(ActionWorld::Shown(world.settings), c.settings);
        EXPECT_EQ(SettingsMenuShown, c.settings);
    }
}

TEST(ButtonActions, SubMenusThatWereNeverMadeOrHaveNoItems)
{
    ActionWorld world;
    // Not made: nothing at all.
    ControlsMenu = nullptr;
    ActionWorld::Run("PauseControlsMenu", world.pause, 0);
    EXPECT_FALSE(ControlsMenuShown);
    // The pause items must stay, or the player would be left with no menu on screen.
    EXPECT_TRUE(ActionWorld::Shown(*world.pause));
    // Made without objects: the flag still follows and the pause items hide.
    ButtonMenu empty;
    // A menu without items has nothing that Shown could see, so the flag and the pause items are
    // checked instead.
    ControlsMenu = &empty;
    ActionWorld::Run("PauseControlsMenu", world.pause, 0);
    EXPECT_TRUE(ControlsMenuShown);
    EXPECT_FALSE(ActionWorld::Shown(*world.pause));
    ActionWorld::Run("PauseControlsMenuBack", world.pause, 0);
    EXPECT_FALSE(ControlsMenuShown);
    EXPECT_TRUE(ActionWorld::Shown(*world.pause));
}

TEST(ButtonActions, MuteTogglesAndKeepsTheVolumesThatWereAudible)
{
    ActionWorld world;
    AudioSystem* audio = AudioSystem::GetInstance();
    // Two different volumes, so that saving them in the wrong order would show.
    audio->volume1 = 40.0f;
    audio->volume2 = 60.0f;
    ActionWorld::Run("PauseSettingsMenuToggleMute", audio, 0);
    EXPECT_TRUE(audio->muted);
    // Checked while muted: the first toggle has to store the volumes that were in use before it.
    EXPECT_EQ(audio->savedVolume1, 40.0f);
    EXPECT_EQ(audio->savedVolume2, 60.0f);
    ActionWorld::Run("PauseSettingsMenuToggleMute", audio, 0);
    EXPECT_FALSE(audio->muted);
}

// The factory's "Interactable" row: without "FunctionToCall" the other keys
// are not read; with it each missing or non-integer key reads 0.
TEST(ButtonActions, FactoryRowReadsTheButtonKeys)
{
    struct Case {
        const char* behavior;
        std::string action;
        int systemIndex;
        int value;
        int margin;
    };
    // The expected value tells two situations apart: -1 means "Val2Pass" was not looked at, 0
    // means it was looked at and found missing or not an integer. A "FunctionToCall" that is a
    // number counts as absent, so the 4 beside it is ignored. In the last row 1.5, "2" and true
    // all read 0, while -4 in the row before is kept as it is.
    const Case cases[] = {
        {R"({"Type": "Interactable"})", "", 0, -1, 0},
        {R"({"Type": "Interactable", "ISystemNeeded": 3, "Val2Pass": 4, "Margin": 2})", "", 0, -1, 0},
        {R"({"Type": "Interactable", "FunctionToCall": 7, "Val2Pass": 4})", "", 0, -1, 0},
        {R"({"Type": "Interactable", "FunctionToCall": "TransScene"})", "TransScene", 0, 0, 0},
        {R"({"Type": "Interactable", "FunctionToCall": "TransScene", "ISystemNeeded": 3, "Val2Pass": -4,
             "Margin": 2})",
         "TransScene", 3, -4, 2},
        {R"({"Type": "Interactable", "FunctionToCall": "CreditsNext", "ISystemNeeded": 1.5, "Val2Pass": "2",
             "Margin": true})",
         "CreditsNext", 0, 0, 0},
    };
    // Starts with an empty table, so the 16 entries found later were put there by reading a
    // button.
    ButtonActions.clear();
    for (const Case& c : cases) {
        rapidjson::Document document;
        // Wraps the case in the "Behavior" key, under which an object file holds this block.
        document.Parse((std::string(R"({"Behavior": )") + c.behavior + "}").c_str());
        ASSERT_FALSE(document.HasParseError()) << c.behavior;
        GameObject object("button");
        ParseBehavior(document, object);
        const auto* button = object.GetComponent<InteractableBehavior>(ComponentType::Behavior);
        ASSERT_NE(button, nullptr) << c.behavior;
        // The parser must connect the new button to the object it was read into.
        EXPECT_EQ(button->owner, &object);
        EXPECT_EQ(button->actionName, c.action) << c.behavior;
        EXPECT_EQ(button->systemIndex, c.systemIndex) << c.behavior;
        EXPECT_EQ(button->value, c.value) << c.behavior;
        EXPECT_EQ(button->margin, c.margin) << c.behavior;
        // These three do not come from the keys above, so they are the same in each case.
        EXPECT_EQ(button->prevState, -1);
        EXPECT_EQ(button->state, -1);
        EXPECT_EQ(button->nextState, 0);
        // The first button read fills the table.
        EXPECT_EQ(ButtonActions.size(), 16u);
    }
}
