/*
 * Checks how a scene manager builds its scenes from a JSON list and then moves between them frame
 * by frame. The list tests write that list into a temporary tree, call Init and compare classes,
 * names and indices with tables kept in one common order. The switch tests use a fixture whose
 * scenes log their calls, so an Update can be checked for both the order of calls and the fade
 * value. Init has to come first and arms the switch to scene 0; the next Update carries it out,
 * and later requests go through a fade-out, the switch and a fade-in.
 */
#include "SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "SceneControls.h"
#include "SceneCredits.h"
#include "SceneGameOver.h"
#include "SceneLevel.h"
#include "SceneLevel1.h"
#include "SceneLevel2.h"
#include "SceneLevel3.h"
#include "SceneLevel4.h"
#include "SceneLoading.h"
#include "SceneMenu.h"
#include "SceneOpening.h"
#include "SceneShootingRange.h"
#include "SceneShop.h"
#include "SceneSplash.h"
#include "SceneWinning.h"
#include "TempGameTree.h"

namespace {

// The three tables run in parallel: entry i of each belongs to the same scene, so a scene added or
// moved here must be added or moved in the other two. The menu, for example, is entry 2 in all
// three.
const std::vector<std::string> kShippedOrder = {
    "Scene_Splash",  "Scene_Level",  "Scene_Menu",   "Scene_Credits", "Scene_Controls",
    "Scene_ShootingRange", "Scene_Shop", "Scene_GameOver", "Scene_Level1", "Scene_Level2",
    "Scene_Level3",  "Scene_Level4", "Scene_Loading", "Scene_Opening", "Scene_Winning"};

const std::vector<std::type_index> kShippedClasses = {
    typeid(SceneSplash), typeid(SceneLevel),  typeid(SceneMenu),   typeid(SceneCredits),
    typeid(SceneControls), typeid(SceneShootingRange), typeid(SceneShop), typeid(SceneGameOver),
    typeid(SceneLevel1), typeid(SceneLevel2), typeid(SceneLevel3), typeid(SceneLevel4),
    typeid(SceneLoading), typeid(SceneOpening), typeid(SceneWinning)};

// Entry 0 keeps positions and size in step with the scene list; its value is skipped by the test
// that reads this table.
const std::vector<std::string> kSceneFiles = {
    "../data/Scene_Splash.json",  "../data/Scene_Level.json",   "../data/Scene_Menu.json",
    "../data/Scene_Credits.json", "../data/Scene_Controls.json", "../data/Scene_ShootingRange.json",
    "../data/Scene_Shop.json",    "../data/Scene_GameOver.json", "../data/Scene_Level1.json",
    "../data/Scene_Level2.json",  "../data/Scene_Level3.json",  "../data/Scene_Level4.json",
    "../data/Scene_Loading.json", "../data/Scene_Opening.json", "../data/Scene_Winning.json"};

// Builds a JSON object with the names as keys in the given order and their positions as values:
// "a" and "b" give {"a": 0, "b": 1}, and no names give {}. Names go in unescaped, so they must
// hold no quotes or backslashes.
std::string ObjectOf(const std::vector<std::string>& names)
{
    std::string text = "{";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", \"" : "\"") + names[i] + "\": " + std::to_string(i);
    }
    return text + "}";
}

// Records the calls the manager makes on it.
class RecordingScene : public Scene {
public:
    // The log is held by reference, so scenes given the same vector write into one sequence. That
    // is what lets a test see that the old scene's Exit came before the new scene's Init.
    RecordingScene(SceneManager* owner, int sceneIndex, std::vector<std::string>& sharedLog)
        : Scene(owner, sceneIndex), log(sharedLog)
    {
    }
    void Init() override { log.push_back("Init " + std::to_string(index)); }
    void Update(float) override { log.push_back("Update " + std::to_string(index)); }
    void Exit() override { log.push_back("Exit " + std::to_string(index)); }

    std::vector<std::string>& log;
};

// A manager past Init with `count` recording scenes and the first switch pending.
struct Fixture {
    explicit Fixture(int count)
    {
        manager.Init();  // no scene list in the tree: no scenes, switch to 0 armed
        for (int i = 0; i < count; ++i) {
            // Each scene's index equals its position in the vector, so "Init 2" in the log means
            // scenes[2].
            manager.scenes.push_back(std::make_unique<RecordingScene>(&manager, i, log));
        }
    }
    // Swaps the log out, so each call returns just the entries since the previous one and leaves
    // the log empty.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    TempGameTree tree;
    // The manager gets this address and steps the value through it, so tests read the fade here.
    // It runs from 1.0, where no fade is under way, down to 0 just before a switch.
    float fade = 1.0f;
    SceneManager manager{&fade};
    std::vector<std::string> log;
};

}  // namespace

TEST(SceneManagerList, ShippedOrderGivesTheIndexTable)
{
    TempGameTree tree;
    tree.Write("data/scenemanager.json", ObjectOf(kShippedOrder));
    float fade = 1.0f;
    SceneManager manager(&fade);
    manager.Init();

    // ASSERT rather than EXPECT, because the loop indexes scenes[i] and would run past the end of
    // a shorter list.
    ASSERT_EQ(manager.scenes.size(), kShippedOrder.size());
    for (std::size_t i = 0; i < kShippedOrder.size(); ++i) {
        const Scene& scene = *manager.scenes[i];
        // On a reference to a polymorphic class typeid gives the dynamic type, so this compares
        // the concrete scene class and not Scene.
        EXPECT_EQ(std::type_index(typeid(scene)), kShippedClasses[i]) << i;
        EXPECT_EQ(scene.index, static_cast<int>(i));
        EXPECT_EQ(scene.manager, &manager);
        // Apart from the splash, a scene's name is "Scene" put before its key in the list, so
        // Scene_Level becomes "SceneScene_Level".
        EXPECT_EQ(scene.name, i == 0 ? std::string("SceneSplash") : "Scene" + kShippedOrder[i]);
        EXPECT_EQ(manager.GetSceneIndex(scene.name), static_cast<int>(i));
    }
    // With valid indices 0 to 14, 15 is one past the end: it matches no scene as long as none has
    // been entered.
    EXPECT_EQ(manager.currentIndex, 15);
    EXPECT_TRUE(manager.HasScenes());
    EXPECT_TRUE(manager.switchNow);
    EXPECT_EQ(manager.requested, 0);
    EXPECT_EQ(manager.current, nullptr);
    EXPECT_EQ(manager.GetSceneIndex("SceneNowhere"), -1);
}

TEST(SceneManagerList, SceneFilesAreThoseOfTheClasses)
{
    TempGameTree tree;
    tree.Write("data/scenemanager.json", ObjectOf(kShippedOrder));
    float fade = 1.0f;
    SceneManager manager(&fade);
    manager.Init();
    ASSERT_EQ(manager.scenes.size(), kSceneFiles.size());
    for (std::size_t i = 0; i < kSceneFiles.size(); ++i) {
        if (i == 0) {
            continue;  // the splash names its file when it is entered
        }
        EXPECT_EQ(manager.scenes[i]->sceneFile, kSceneFiles[i]) << i;
    }
}

TEST(SceneManagerList, NamesWithoutAClassTakeNoIndex)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::type_index> expected;
    };
    std::vector<std::string> withWin = kShippedOrder;
    // Puts the credits at position 4 of the file, yet they must still get index 3. Indices count
    // the scenes made, not the keys read, and the numbers stored in the object play no part.
    withWin.insert(withWin.begin() + 3, "Scene_Win");
    std::vector<std::string> withUnknown = kShippedOrder;
    withUnknown.insert(withUnknown.begin(), "scene_menu");  // case matters
    withUnknown.push_back("Scene_Bonus");
    std::vector<std::string> twoMenus = kShippedOrder;
    twoMenus.insert(twoMenus.begin() + 3, "Scene_Menu");
    std::vector<std::type_index> twoMenusClasses = kShippedClasses;
    // A known name listed twice does make two scenes: the menus get 2 and 3, the credits move to
    // 4, and there are 16 in all.
    twoMenusClasses.insert(twoMenusClasses.begin() + 3, typeid(SceneMenu));

    const Case cases[] = {
        {"Scene_Win inserted", withWin, kShippedClasses},
        {"unknown names inserted", withUnknown, kShippedClasses},
        {"second menu before the credits", twoMenus, twoMenusClasses},
    };
    for (const Case& c : cases) {
        TempGameTree tree;
        tree.Write("data/scenemanager.json", ObjectOf(c.names));
        float fade = 1.0f;
        SceneManager manager(&fade);
        manager.Init();
        ASSERT_EQ(manager.scenes.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(std::type_index(typeid(*manager.scenes[i])), c.expected[i]) << c.what << " at " << i;
            EXPECT_EQ(manager.scenes[i]->index, static_cast<int>(i)) << c.what;
        }
    }
}

TEST(SceneManagerList, DuplicateNamesFindTheFirst)
{
    TempGameTree tree;
    tree.Write("data/scenemanager.json", R"({"Scene_Menu": 0, "Scene_Menu": 1})");
    float fade = 1.0f;
    SceneManager manager(&fade);
    manager.Init();
    ASSERT_EQ(manager.scenes.size(), 2u);
    // Both scenes carry the same name, so the lookup by name gives 0 and the second one can be
    // reached by index alone.
    EXPECT_EQ(manager.GetSceneIndex("SceneScene_Menu"), 0);
}

TEST(SceneManagerList, UnusableListsGiveNoScenesAndNoCurrentScene)
{
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"not JSON", "{\"Scene_Splash\": "},
        {"empty file", ""},
        {"root is an array", R"(["Scene_Splash", "Scene_Menu"])"},
        {"root is a string", R"("Scene_Splash")"},
        {"empty object", "{}"},
        {"only unknown names", R"({"Scene_Win": 1, "Nothing": 2})"},
    };
    for (const Case& c : cases) {
        TempGameTree tree;
        // Null leaves the list file out altogether, while the empty-file case still writes one.
        if (c.contents) {
            tree.Write("data/scenemanager.json", c.contents);
        }
        float fade = 1.0f;
        SceneManager manager(&fade);
        manager.Init();
        EXPECT_TRUE(manager.scenes.empty()) << c.what;
        EXPECT_FALSE(manager.HasScenes()) << c.what;
        EXPECT_TRUE(manager.switchNow) << c.what;
        // The pending switch is used up although it finds no scene. Were it still pending, the
        // request below would redirect it instead of being refused.
        manager.Update(0.25f);
        manager.Update(0.25f);
        EXPECT_EQ(manager.current, nullptr) << c.what;
        EXPECT_FALSE(manager.switchNow) << c.what;
        manager.RequestScene(0);  // names no scene: refused
        manager.Update(0.25f);
        EXPECT_FALSE(manager.fadingOut) << c.what;
        EXPECT_FLOAT_EQ(fade, 1.0f) << c.what;
        manager.Shutdown();
    }
}

TEST(SceneManagerSwitch, FirstSwitchIsImmediateAndUnfaded)
{
    Fixture f(3);
    f.manager.Update(0.25f);
    EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Init 0", "Update 0"}));
    EXPECT_EQ(f.manager.current, f.manager.scenes[0].get());
    EXPECT_FLOAT_EQ(f.fade, 1.0f);
    // The first switch has no fade-in, so the manager is ready within the same frame and accepts
    // the request below.
    EXPECT_TRUE(f.manager.ready);
    EXPECT_TRUE(f.manager.sceneUpdates);
    // The first scene may ask for the next at once.
    f.manager.RequestScene(2);
    EXPECT_TRUE(f.manager.fadingOut);
    EXPECT_EQ(f.manager.requested, 2);
}

TEST(SceneManagerSwitch, RequestWhileTheFirstSwitchIsPendingRedirectsIt)
{
    Fixture f(3);
    // Replaces the armed index 0 without starting a fade. Scene 0 is never entered, which is why
    // the log has no "Init 0".
    f.manager.RequestScene(2);
    EXPECT_FALSE(f.manager.fadingOut);
    f.manager.Update(0.25f);
    EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Init 2", "Update 2"}));
}

TEST(SceneManagerSwitch, PendingRequestOutsideTheListLeavesNoCurrentScene)
{
    // Valid indices are 0 to 2, so 3 is the first one past the end. A pending switch takes such an
    // index and ends with no current scene; falling back to scene 0 would show up in the log.
    for (const int bad : {-1, 3, 1000}) {
        Fixture f(3);
        f.manager.RequestScene(bad);
        f.manager.Update(0.25f);
        EXPECT_EQ(f.manager.current, nullptr) << bad;
        EXPECT_TRUE(f.TakeLog().empty()) << bad;
        // Later requests work normally.
        f.manager.RequestScene(1);
        // Five quarter-second steps are enough for a full fade-out from 1.0, with the switch in
        // the fifth.
        for (int i = 0; i < 5; ++i) {
            f.manager.Update(0.25f);
        }
        EXPECT_EQ(f.manager.current, f.manager.scenes[1].get()) << bad;
    }
}

TEST(SceneManagerSwitch, FadeStepsByDtAndSwitchesBelowZero)
{
    Fixture f(2);
    f.manager.Update(0.25f);
    // Drops "Init 0" and "Update 0" from the first switch, so the checks below see new calls only.
    f.TakeLog();
    f.manager.RequestScene(1);
    EXPECT_TRUE(f.TakeLog().empty());  // nothing happens at the request itself

    // Fade out: 0.75, 0.5, 0.25, 0; the old scene's own update no longer runs.
    for (const float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        f.manager.Update(0.25f);
        EXPECT_FLOAT_EQ(f.fade, expected);
        EXPECT_TRUE(f.manager.fadingOut);
        EXPECT_FALSE(f.manager.sceneUpdates);
        EXPECT_TRUE(f.TakeLog().empty());
    }
    // Below zero: exit, init and first update of the new scene in one frame.
    f.manager.Update(0.25f);
    EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Exit 0", "Init 1", "Update 1"}));
    // The switching frame also takes the first fade-in step, from 0 up to 0.25.
    EXPECT_FLOAT_EQ(f.fade, 0.25f);
    EXPECT_FALSE(f.manager.fadingOut);
    EXPECT_TRUE(f.manager.fadingIn);
    EXPECT_FALSE(f.manager.ready);

    // Reaching 1.0 does not end the fade-in, just as reaching 0 does not end the fade-out. The
    // step that would give 1.25 ends it, and the value stays at 1.0.
    for (const float expected : {0.5f, 0.75f, 1.0f}) {
        f.manager.Update(0.25f);
        EXPECT_FLOAT_EQ(f.fade, expected);
        EXPECT_TRUE(f.manager.fadingIn);
        EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Update 1"}));
    }
    // The fourth frame after the switch ends the fade-in.
    f.manager.Update(0.25f);
    EXPECT_FLOAT_EQ(f.fade, 1.0f);
    EXPECT_FALSE(f.manager.fadingIn);
    EXPECT_TRUE(f.manager.ready);
}

TEST(SceneManagerSwitch, RequestsDuringASwitchAreRefused)
{
    Fixture f(3);
    // Completes the first switch. Without this, the second request would redirect the pending
    // switch instead of being dropped.
    f.manager.Update(0.25f);
    f.manager.RequestScene(1);
    f.manager.RequestScene(2);  // same frame: dropped
    EXPECT_EQ(f.manager.requested, 1);
    f.manager.Update(0.25f);
    f.manager.Update(0.25f);
    f.manager.RequestScene(2);  // half-way through the fade-out
    EXPECT_EQ(f.manager.requested, 1);
    // The fade goes from 0.5 to 0.25, then to 0, and the third step enters scene 1.
    for (int i = 0; i < 3; ++i) {
        f.manager.Update(0.25f);
    }
    ASSERT_EQ(f.manager.current, f.manager.scenes[1].get());
    f.manager.RequestScene(2);  // during the fade-in
    EXPECT_FALSE(f.manager.fadingOut);
    // The fade stands at 0.25 here: three steps take it to 1.0 and the fourth ends the fade-in.
    for (int i = 0; i < 4; ++i) {
        f.manager.Update(0.25f);
    }
    ASSERT_TRUE(f.manager.ready);
    f.manager.RequestScene(2);  // after the fade-in: accepted
    EXPECT_TRUE(f.manager.fadingOut);
    EXPECT_EQ(f.manager.requested, 2);
}

TEST(SceneManagerSwitch, IndicesOutsideTheListAreRefused)
{
    Fixture f(15);
    f.manager.Update(0.25f);
    for (const int bad : {15, -1, 99}) {
        f.manager.RequestScene(bad);
        EXPECT_FALSE(f.manager.fadingOut) << bad;
        // Still the 0 of the first switch: a refused request leaves the stored index alone as well
        // as the flag.
        EXPECT_EQ(f.manager.requested, 0) << bad;
    }
}

TEST(SceneManagerSwitch, TheCurrentSceneCanBeRequestedAgain)
{
    Fixture f(2);
    f.manager.Update(0.25f);
    f.TakeLog();
    // Asking for the running scene is not ignored. It takes the full fade, and the scene exits
    // before it is initialised again, which makes this a restart.
    f.manager.RequestScene(0);
    for (int i = 0; i < 5; ++i) {
        f.manager.Update(0.25f);
    }
    EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Exit 0", "Init 0", "Update 0"}));
}

TEST(SceneManagerSwitch, APausedFadeStandsStill)
{
    Fixture f(2);
    f.manager.Update(0.25f);
    f.manager.RequestScene(1);
    f.manager.Update(0.25f);
    f.manager.Update(0.25f);
    for (int i = 0; i < 10; ++i) {
        f.manager.Update(0.0f);  // the frame loop's step while paused
        EXPECT_FLOAT_EQ(f.fade, 0.5f);
    }
    EXPECT_EQ(f.manager.current, f.manager.scenes[0].get());
    // From 0.5 the steps give 0.25, 0 and then the switch, whose frame raises the fade to 0.25
    // again.
    f.manager.Update(0.25f);
    f.manager.Update(0.25f);
    f.manager.Update(0.25f);
    EXPECT_EQ(f.manager.current, f.manager.scenes[1].get());
    // Paused during the fade-in: it resumes where it stopped.
    for (int i = 0; i < 10; ++i) {
        f.manager.Update(0.0f);
        EXPECT_FLOAT_EQ(f.fade, 0.25f);
    }
    EXPECT_TRUE(f.manager.fadingIn);
}

TEST(SceneManagerSwitch, ShutdownExitsTheCurrentScene)
{
    Fixture f(2);
    // There is nothing to exit yet, and the pending switch survives this call: the next Update
    // still enters scene 0.
    f.manager.Shutdown();  // no current scene yet
    EXPECT_TRUE(f.TakeLog().empty());
    f.manager.Update(0.25f);
    f.TakeLog();
    f.manager.Shutdown();
    EXPECT_EQ(f.TakeLog(), (std::vector<std::string>{"Exit 0"}));
}

TEST(SceneManagerSwitch, WithoutAFadeValueItKeepsItsOwn)
{
    TempGameTree tree;
    // Given null, the manager points its fade at a value of its own, so the pointer can be read at
    // the end of the test.
    SceneManager manager(nullptr);
    std::vector<std::string> log;
    manager.Init();
    manager.scenes.push_back(std::make_unique<RecordingScene>(&manager, 0, log));
    manager.Update(0.25f);
    manager.RequestScene(0);
    // Nine steps make a whole switch: four down to 0, a fifth that switches and rises to 0.25,
    // three up to 1.0, and one that ends the fade-in.
    for (int i = 0; i < 9; ++i) {
        manager.Update(0.25f);
    }
    EXPECT_TRUE(manager.ready);
    EXPECT_EQ(*manager.fade, 1.0f);
}
