/*
 * Plays the splash scene in the whole engine over a small temporary game tree and checks its
 * timeline in quarter-second frames. The fixture writes the data files, starts the engine and
 * hands out the scene manager, the objects and the camera; a test then feeds keys or rewrites
 * files and advances the frames. Both logos take size and place from the camera, the second
 * follows at 3.5 s, and scene 12 is requested at 7 s or by a held skip key. Engine and key state
 * outlive a test, so the fixture shuts the engine down and clears the keys.
 */
#include "SceneSplash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FrameDriver.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "SceneManager.h"
#include "SceneListFixture.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "VirtualKeys.h"

namespace {

// The real engine in a small tree with the two logos, driven by quarter-second frames.
struct SplashFixture {
    SplashFixture()
    {
        PlatformInput::Get().Reset();
        tree.Write("data/scenemanager.json", kFullSceneList);
        tree.Write("data/Scene_Splash.json", R"({"TarnLogo": 0, "WwiseLogo": 0})");
        // Both logo files start at scale 0, so a non-zero scale seen later was set by the scene
        // and not read from the file.
        tree.Write("data/TarnLogo.json", R"({"Transform": {"scale-x": 0, "scale-y": 0}})");
        tree.Write("data/WwiseLogo.json", R"({"Transform": {"scale-x": 0, "scale-y": 0}})");
        Engine* engine = Engine::GetInstance();
        engine->Init();
        GraphicsSystem* graphics = GraphicsSystem::GetInstance();
        if (!graphics->camera) {
            graphics->camera = std::make_unique<Camera>();
            graphics->camera->width = 1080.0f;
            graphics->camera->height = 720.0f;
        }
        camera = graphics->camera.get();
        // Off the origin, so that a logo found at (100, 50) must have been placed at the camera.
        camera->position = {100.0f, 50.0f, 0.0f, 1.0f};
        manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
        objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    }
    ~SplashFixture()
    {
        Engine::GetInstance()->Shutdown();
        PlatformInput::Get().Reset();
    }

    // Gives -1 while no scene is current, which matches no scene index.
    int CurrentIndex() const { return manager->current ? manager->current->index : -1; }
    Transform* TransformOf(const char* name) const
    {
        GameObject* object = objects->FindObject(name);
        return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    }

    TempGameTree tree;
    FrameDriver frames{kQuarterSecond};
    Camera* camera = nullptr;
    SceneManager* manager = nullptr;
    GameObjectManager* objects = nullptr;
};

}  // namespace

TEST(SplashScene, ShowsBothLogosThenRequestsTheLoadingScene)
{
    SplashFixture f;
    ASSERT_NE(f.manager, nullptr);
    f.frames.Run(1);
    ASSERT_EQ(f.CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(*f.manager->fade, 1.0f);  // no fade-in

    // For a 1080-wide camera half is 540, so the first logo measures 540 x 152.03 and the audio
    // logo 540 x 502.
    const float half = f.camera->width * 0.5f;
    Transform* tarn = f.TransformOf("TarnLogo");
    ASSERT_NE(tarn, nullptr);
    EXPECT_FLOAT_EQ(tarn->scale.x, half);
    EXPECT_FLOAT_EQ(tarn->scale.y, half * 0.281537f);
    EXPECT_FLOAT_EQ(tarn->position().x, 100.0f);
    EXPECT_FLOAT_EQ(tarn->position().y, 50.0f);
    EXPECT_FLOAT_EQ(f.TransformOf("WwiseLogo")->scale.x, 0.0f);

    // 3.5 s: the makers' logo is put away and the audio logo taken.
    f.frames.Run(12);
    // 13 frames are 3.25 s, as the frame that entered the scene counts too; the next one reaches
    // 3.5 s.
    EXPECT_NE(f.objects->FindObject("TarnLogo"), nullptr);
    f.frames.Run(1);
    EXPECT_EQ(f.objects->FindObject("TarnLogo"), nullptr);
    // Read through the pointer fetched earlier, because the lookup by name no longer finds the
    // object. The removed object's component has to stay in memory through this frame.
    EXPECT_FLOAT_EQ(tarn->scale.x, 0.0f);
    EXPECT_FLOAT_EQ(tarn->scale.y, 0.0f);
    EXPECT_FLOAT_EQ(tarn->position().x, 0.0f);
    EXPECT_FLOAT_EQ(tarn->position().w, 1.0f);
    Transform* audio = f.TransformOf("WwiseLogo");
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->scale.x, 0.0f);  // placed from the next frame on
    f.frames.Run(1);
    EXPECT_FLOAT_EQ(audio->scale.x, half);
    EXPECT_FLOAT_EQ(audio->scale.y, half * 0.92962963f);
    EXPECT_FLOAT_EQ(audio->position().x, 100.0f);

    // 7 s: the loading scene is asked for, and entered after the fade-out.
    f.frames.Run(12);
    // 27 frames, 6.75 s: one short of the request.
    EXPECT_FALSE(f.manager->fadingOut);
    f.frames.Run(1);
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 12);
    // The splash stays current for four frames of fade-out and gives way in the fifth.
    f.frames.Run(4);
    EXPECT_EQ(f.CurrentIndex(), 0);
    f.frames.Run(1);
    EXPECT_EQ(f.CurrentIndex(), 12);
    // The audio logo stays live into the loading scene.
    EXPECT_NE(f.objects->FindObject("WwiseLogo"), nullptr);
}

class SplashSkip : public testing::TestWithParam<int> {};

TEST_P(SplashSkip, AKeyHeldOverTwoPollsSkips)
{
    SplashFixture f;
    PlatformInput::Get().KeyDown(GetParam());
    f.frames.Run(1);  // the key reads "pressed" in its first frame
    EXPECT_FALSE(f.manager->fadingOut);
    f.frames.Run(1);  // and "held" from the second
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 12);
    f.frames.Run(4);
    EXPECT_EQ(f.CurrentIndex(), 0);
    EXPECT_NE(f.objects->FindObject("TarnLogo"), nullptr);
    f.frames.Run(1);
    EXPECT_EQ(f.CurrentIndex(), 12);
    // The splash's exit removed the makers' logo.
    EXPECT_EQ(f.objects->FindObject("TarnLogo"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SkipKeys, SplashSkip,
                         testing::Values(platform::VK_SPACE, platform::VK_RETURN, platform::VK_LBUTTON,
                                         platform::VK_RBUTTON, platform::VK_ESCAPE));

TEST(SplashScene, APressAndReleaseBetweenTwoPollsDoesNotSkip)
{
    SplashFixture f;
    PlatformInput::Get().KeyDown(platform::VK_SPACE);
    PlatformInput::Get().KeyUp(platform::VK_SPACE);
    // Both key events arrive before the first poll, so no poll sees the key down. Four frames are
    // only 1 s, so the timeline itself cannot request anything yet.
    for (int i = 0; i < 4; ++i) {
        f.frames.Run(1);
        EXPECT_FALSE(f.manager->fadingOut) << i;
    }
    EXPECT_EQ(f.CurrentIndex(), 0);
}

TEST(SplashScene, OtherKeysDoNotSkip)
{
    SplashFixture f;
    PlatformInput::Get().KeyDown('A');
    PlatformInput::Get().KeyDown(platform::VK_TAB);
    f.frames.Run(4);
    EXPECT_FALSE(f.manager->fadingOut);
}

TEST(SplashScene, MissingLogosSkipTheirStepsAndTheTimelineRunsOn)
{
    SplashFixture f;
    f.tree.Write("data/Scene_Splash.json", "{}");
    // 28 frames of 0.25 s are exactly the 7 s at which the full timeline makes its request.
    f.frames.Run(28);
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 12);
}

TEST(SplashScene, LogosWithoutATransformAreLeftAlone)
{
    SplashFixture f;
    f.tree.Write("data/TarnLogo.json", "not json");  // parses to an object without components
    f.tree.Write("data/WwiseLogo.json", "[1, 2]");
    f.frames.Run(28);
    EXPECT_TRUE(f.manager->fadingOut);
}
