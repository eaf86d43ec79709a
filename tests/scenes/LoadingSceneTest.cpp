/*
 * Runs the loading scene, index 12, in a real engine on small made-up data files and checks what
 * it does frame by frame. The fixture writes the files, starts the engine and keeps pointers to
 * the scene and object managers; a test may then replace files before it calls EnterLoading. From
 * there the tests step single frames and read the managers' state: which archetypes are cached,
 * whether a fade-out has begun and which scene was requested. Expected frame counts depend on the
 * fixture's fixed frame step.
 */
#include "SceneLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FrameDriver.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "SceneManager.h"
#include "SceneListFixture.h"
#include "TempGameTree.h"
#include "Transform.h"

namespace {

struct LoadingFixture {
    LoadingFixture()
    {
        tree.Write("data/scenemanager.json", kFullSceneList);
        tree.Write("data/Scene_Loading.json", R"({"LoadingScreenBackground": 0, "LoadingScreen": 0})");
        tree.Write("data/LoadingScreenBackground.json", R"({"Tag": "UI", "Transform": {"scale-x": 720}})");
        tree.Write("data/LoadingScreen.json", R"({"Tag": "UI", "Transform": {"x": 7, "scale-x": 400}})");
        tree.Write("data/PreLoader.json", R"({"A": 0, "B": 0, "C": 0})");
        for (const char* group : {"A", "B", "C"}) {
            // For group A this writes data/A.json holding {"objA": 0}, so each group names exactly
            // one object and a cached archetype tells which group was loaded.
            tree.Write(std::string("data/") + group + ".json", std::string(R"({"obj)") + group + R"(": 0})");
            tree.Write(std::string("data/obj") + group + ".json", "{}");
        }
        Engine* engine = Engine::GetInstance();
        engine->Init();
        GraphicsSystem* graphics = GraphicsSystem::GetInstance();
        if (!graphics->camera) {
            graphics->camera = std::make_unique<Camera>();
        }
        // Away from the origin, so an object left at its file's position cannot pass for one
        // placed on the camera.
        graphics->camera->position = {30.0f, -20.0f, 0.0f, 1.0f};
        manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
        objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    }
    // The body runs before the members are destroyed, so the engine shuts down while the temporary
    // tree still exists.
    ~LoadingFixture() { Engine::GetInstance()->Shutdown(); }

    // With no current scene the result is -1, which matches no scene index the tests wait for.
    int CurrentIndex() const { return manager->current ? manager->current->index : -1; }
    // Enters the loading scene through a faded switch from the splash.
    void EnterLoading()
    {
        frames.Run(1);
        manager->RequestScene(12);
        while (CurrentIndex() != 12) {
            frames.Run(1);
        }
    }

    TempGameTree tree;
    FrameDriver frames{kQuarterSecond};
    SceneManager* manager = nullptr;
    GameObjectManager* objects = nullptr;
};

}  // namespace

TEST(LoadingScene, LoadsOneGroupPerFrameLastFirstAfterTheFadeIn)
{
    LoadingFixture f;
    f.EnterLoading();
    // Frame by frame from the switch on: what was cached, and when the opening was asked for.
    std::vector<std::string> events;
    for (int frame = 0; frame < 12 && !f.manager->fadingOut; ++frame) {
        const std::size_t cached = f.objects->archetypes.size();
        // Sampled before the frame runs, so it tells whether the scene was already updating when
        // the group loaded. If not, the name gets the prefix "early " and the comparison below
        // fails.
        const bool wasReady = f.manager->ready && f.manager->sceneUpdates;
        f.frames.Run(1);
        // New archetypes are appended, so those from the old size onward came from this frame.
        for (std::size_t i = cached; i < f.objects->archetypes.size(); ++i) {
            events.push_back((wasReady ? "" : "early ") + f.objects->archetypes[i]->name);
        }
        if (f.manager->fadingOut) {
            events.push_back("request " + std::to_string(f.manager->requested));
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"objC", "objB", "objA", "request 13"}));
    // The preload creates no live objects.
    EXPECT_EQ(f.objects->FindObject("objA"), nullptr);
}

TEST(LoadingScene, NothingLoadsDuringTheFadeIn)
{
    LoadingFixture f;
    f.EnterLoading();
    int framesUntilFirstGroup = 0;
    while (!f.objects->FindArchetype("objC") && framesUntilFirstGroup < 20) {
        // Groups load from the end of the list, so objB must not be cached while objC is still
        // missing.
        EXPECT_EQ(f.objects->FindArchetype("objB"), nullptr);
        f.frames.Run(1);
        ++framesUntilFirstGroup;
    }
    // The fade-in ends in the fourth frame after the switch; the first group
    // loads in the frame after that.
    EXPECT_EQ(framesUntilFirstGroup, 5);
}

TEST(LoadingScene, KeepsItsScreenOnTheCamera)
{
    LoadingFixture f;
    f.EnterLoading();
    for (const char* name : {"LoadingScreenBackground", "LoadingScreen"}) {
        GameObject* object = f.objects->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        const Transform* transform = object->GetComponent<Transform>(ComponentType::Transform);
        // The file gives LoadingScreen an x of 7, so 30 here shows that the scene overrides it.
        EXPECT_FLOAT_EQ(transform->position().x, 30.0f) << name;
        EXPECT_FLOAT_EQ(transform->position().y, -20.0f) << name;
        EXPECT_FLOAT_EQ(transform->position().w, 1.0f) << name;
    }
}

TEST(LoadingScene, WithoutPreloadListOrScreenItMovesOnAfterTheFadeIn)
{
    LoadingFixture f;
    f.tree.Write("data/PreLoader.json", R"(["A", "B"])");  // not an object: no groups
    f.tree.Write("data/Scene_Loading.json", "{}");
    f.EnterLoading();
    // The checks see the state after 0 to 4 frames; with no groups to load, the request comes in
    // the fifth.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(f.manager->fadingOut) << i;
        f.frames.Run(1);
    }
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 13);
    EXPECT_EQ(f.objects->FindArchetype("objA"), nullptr);
}

TEST(LoadingScene, ExitRemovesWhatIsLeftButThePauseLayer)
{
    LoadingFixture f;
    f.tree.Write("data/pause_item.json", R"({"Tag": "PAUSE"})");
    f.EnterLoading();
    GameObject* pauseItem = f.objects->CreateObject("pause_item");
    ASSERT_NE(pauseItem, nullptr);
    // No scene is requested here: the loading scene asks for 13 itself once its groups are done.
    while (f.CurrentIndex() == 12) {
        f.frames.Run(1);
    }
    EXPECT_EQ(f.CurrentIndex(), 13);
    EXPECT_EQ(f.objects->FindObject("LoadingScreen"), nullptr);
    EXPECT_FALSE(pauseItem->destroyed);
}
