/*
 * Checks the base scene's helpers for naming, loading, unloading and destroying objects, and the
 * shared load step that moves emitter layers to the camera. Most cases write small JSON files into
 * a temporary tree, start the engine there, call a helper on a bare scene and then read the object
 * manager's list. The engine, the graphics system and SceneEmitter are global, so what a case sets
 * up there has to be undone before the next one runs.
 */
#include "Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ParticleEmitter.h"
#include "SceneControls.h"
#include "SceneListFixture.h"
#include "TempGameTree.h"

namespace {

// A real engine started in a temporary tree whose one scene has no file.
struct EngineFixture {
    EngineFixture()
    {
        // Written before Init so that the list is already in place when the engine starts.
        tree.Write("data/scenemanager.json", kQuietSceneList);
        Engine::GetInstance()->Init();
        objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    }
    // The destructor body runs before the members are destroyed, so the engine shuts down while
    // the tree still exists.
    ~EngineFixture() { Engine::GetInstance()->Shutdown(); }

    TempGameTree tree;
    GameObjectManager* objects = nullptr;
};

// Adds no behaviour, so the calls below exercise Scene itself, with a null manager and index 0.
class PlainScene : public Scene {
public:
    PlainScene() : Scene(nullptr, 0) {}
};

// Nothing is filtered: an object marked destroyed or inactive is named for as long as it stays in
// the list, and the order is the list's own.
std::vector<std::string> LiveNames(const GameObjectManager& objects)
{
    std::vector<std::string> names;
    for (const GameObject* object : objects.objects) {
        names.push_back(object->name);
    }
    return names;
}

}  // namespace

TEST(Scene, SetNamePutsSceneInFront)
{
    PlainScene scene;
    // The prefix is added even to a name that already starts with it, and the second call below
    // replaces the first result instead of extending it.
    scene.SetName("Scene_Menu");
    EXPECT_EQ(scene.name, "SceneScene_Menu");
    scene.SetName("Splash");
    EXPECT_EQ(scene.name, "SceneSplash");
}

TEST(Scene, LoadSceneCreatesOneObjectPerMemberInFileOrder)
{
    EngineFixture f;
    f.tree.Write("data/a.json", "{}");
    f.tree.Write("data/b.json", "{}");
    // The values play no part, only the keys: "missing" has no object file and is skipped, and the
    // repeated "a" gives a second, separate object, hence a, b, a.
    f.tree.Write("data/Scene_Test.json", R"({"a": 1, "missing": 2, "b": [], "a": null})");
    ASSERT_NE(f.objects, nullptr);
    PlainScene scene;
    scene.LoadScene("../data/Scene_Test.json");
    EXPECT_EQ(LiveNames(*f.objects), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_NE(f.objects->objects[0], f.objects->objects[2]);
}

TEST(Scene, UnusableSceneFilesCreateNothing)
{
    EngineFixture f;
    f.tree.Write("data/a.json", "{}");
    // In turn: empty, cut off, an array, a bare number and an object without members. The array
    // names "a", which does have a file, yet creates nothing because its entries are not members.
    const char* const contents[] = {"", "{", R"(["a", "b"])", "42", "{}"};
    int n = 0;
    for (const char* text : contents) {
        const std::string file = "Scene_Test" + std::to_string(n++) + ".json";
        f.tree.Write("data/" + file, text);
        PlainScene scene;
        scene.LoadScene("../data/" + file);
        EXPECT_TRUE(f.objects->objects.empty()) << text;
    }
    PlainScene scene;
    scene.LoadScene("../data/Scene_Missing.json");
    EXPECT_TRUE(f.objects->objects.empty());
}

TEST(Scene, UnloadSceneSparesOnlyThePauseLayer)
{
    EngineFixture f;
    f.tree.Write("data/pause_item.json", R"({"Tag": "PAUSE"})");
    f.tree.Write("data/thing.json", "{}");
    f.tree.Write("data/hidden.json", R"({"Active": false})");
    f.tree.Write("data/UI_bar.json", "{}");
    f.tree.Write("data/master.json", R"({"Tag": "MASTER"})");
    f.tree.Write("data/dying.json", "{}");
    for (const char* name : {"pause_item", "thing", "hidden", "UI_bar", "master", "dying"}) {
        ASSERT_NE(f.objects->CreateObject(name), nullptr) << name;
    }
    // Set by hand so that the unload also meets an object on a negative layer; it must still be
    // marked.
    f.objects->FindObject("dying")->layer = -1;

    PlainScene scene;
    // No such file was written: what gets unloaded depends on the live objects, not on the scene
    // file's contents.
    scene.UnloadScene("../data/Scene_Unrelated.json");
    for (const GameObject* object : f.objects->objects) {
        // Unloading just sets the flag; removal from the list waits for the manager's Update.
        EXPECT_EQ(object->destroyed, object->name != "pause_item") << object->name;
    }

    // The pause item keeps working in the next frame; the others go.
    f.objects->Update(0.0f);
    EXPECT_EQ(LiveNames(*f.objects), (std::vector<std::string>{"pause_item", "hidden"}));
    EXPECT_NE(f.objects->FindObject("pause_item"), nullptr);
    EXPECT_EQ(f.objects->FindObject("hidden"), nullptr);  // inactive: stays listed, no longer found
}

TEST(Scene, DestroyObjectTakesTheFirstOfTwoSameNamedObjects)
{
    EngineFixture f;
    f.tree.Write("data/twin.json", "{}");
    GameObject* first = f.objects->CreateObject("twin");
    GameObject* second = f.objects->CreateObject("twin");
    ASSERT_TRUE(first && second);
    PlainScene scene;
    // No Update runs in this test, so both pointers stay readable, and the second call has to pass
    // over the twin already marked.
    scene.DestroyObject("twin");
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(second->destroyed);
    scene.DestroyObject("twin");
    EXPECT_TRUE(second->destroyed);
    scene.DestroyObject("twin");  // none left: nothing happens
    scene.DestroyObject("nobody");
}

TEST(Scene, HelpersWithoutAnEngineDoNothing)
{
    TempGameTree tree;
    // The files are valid, so the missing object manager is what makes the calls do nothing.
    tree.Write("data/a.json", "{}");
    tree.Write("data/Scene_Test.json", R"({"a": 1})");
    PlainScene scene;
    scene.LoadScene("../data/Scene_Test.json");
    scene.UnloadScene("../data/Scene_Test.json");
    scene.DestroyObject("a");
    EXPECT_EQ(Engine::GetInstance()->GetSystem(SystemType::GameObjectManager), nullptr);
}

TEST(Scene, SharedLoadPlacesEmitterLayersThreeToFiveAtTheCamera)
{
    TempGameTree tree;
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    graphics->InitWithoutWindow();
    ASSERT_NE(graphics->camera, nullptr);
    graphics->camera->position = {300, -40, 0, 1};

    struct Case {
        std::size_t layerCount;
    };
    // Seven layers show that layer 6 is left alone, five that a missing layer 5 is tolerated, and
    // two that there may be nothing to move.
    for (const Case c : {Case{7}, Case{5}, Case{2}}) {
        ParticleEmitter emitter;
        emitter.layers.resize(c.layerCount);
        SceneEmitter = &emitter;
        SceneControls controls(nullptr, 4);
        controls.Init();  // init is load; load places the layers
        for (std::size_t i = 0; i < c.layerCount; ++i) {
            const Vec4 expected = (i >= 3 && i <= 5) ? Vec4{300, -40, 0, 1} : Vec4{0, 0, 0, 1};
            EXPECT_EQ(emitter.layers[i].location, expected) << "layer " << i << " of " << c.layerCount;
        }
        // The emitter dies with this iteration, so the global must be cleared before then; the
        // case after the loop also relies on it being null.
        SceneEmitter = nullptr;
    }
    SceneControls withoutEmitter(nullptr, 4);
    withoutEmitter.Init();  // nothing to place, nothing breaks
    graphics->Shutdown();
}
