#include "SceneOpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FrameDriver.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "SceneManager.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "SceneListFixture.h"
#include "TempGameTree.h"
#include "Transform.h"

namespace {

std::string Panel(float x, float y, float scaleX, float scaleY)
{
    return R"({"Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "scale-x": )" +
           std::to_string(scaleX) + R"(, "scale-y": )" + std::to_string(scaleY) + R"(}, "Sprite": {}})";
}

std::string Hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
}

// The real engine with the splash running (so requests are accepted at once)
// and the opening driven by hand with quarter-second steps.
struct OpeningFixture {
    OpeningFixture()
    {
        tree.Write("data/scenemanager.json", kFullSceneList);
        tree.Write("data/Scene_Opening.json", R"({"open1": 0, "open2": 0, "open3": 0, "open4": 0})");
        // Panel 1 already past its place; panel 2 one step short; panel 3 at
        // its limit; panel 4 two zoom steps short.
        tree.Write("data/open1.json", Panel(5, 0, 800, 450));
        tree.Write("data/open2.json", Panel(40, 0, 800, 450));
        tree.Write("data/open3.json", Panel(0, -30, 800, 450));
        tree.Write("data/open4.json", Panel(0, 0, 950, -750));
        Engine* engine = Engine::GetInstance();
        engine->Init();
        manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
        objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
        FrameDriver(250'000'000).Run(1);  // the splash is current and ready
        opening = dynamic_cast<SceneOpening*>(manager->scenes.at(13).get());
        AkCallRecorder::Start();
        AkCallRecorder::Clear();
    }
    ~OpeningFixture()
    {
        AkCallRecorder::Stop();
        Engine::GetInstance()->Shutdown();
    }

    // Enters the opening; every panel gets a sprite to watch if its file gave none.
    void Enter()
    {
        opening->Init();
        for (std::size_t i = 0; i < panels.size(); ++i) {
            panels[i] = objects->FindObject("open" + std::to_string(i + 1));
            if (panels[i] && !panels[i]->GetComponent(ComponentType::Sprite)) {
                panels[i]->AddComponent(std::make_unique<Sprite>());
            }
        }
    }
    Transform& T(int panel) const { return *panels.at(panel)->GetComponent<Transform>(ComponentType::Transform); }
    float Alpha(int panel) const { return panels.at(panel)->GetComponent<Sprite>(ComponentType::Sprite)->alpha; }
    // The music calls the sound engine received since the last look, as
    // "SetState <group> <state>" and "PostEvent <event> on <object>".
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        for (const std::string& call : AkCallRecorder::Calls()) {
            unsigned long long a = 0;
            unsigned long long b = 0;
            if (std::sscanf(call.c_str(), "SoundEngine::SetState(0x%llx, 0x%llx)", &a, &b) == 2) {
                taken.push_back("SetState " + Hex(a) + " " + Hex(b));
            } else if (std::sscanf(call.c_str(), "SoundEngine::PostEvent(0x%llx, %llu)", &a, &b) == 2) {
                taken.push_back("PostEvent " + Hex(a) + " on " + std::to_string(b));
            }
        }
        AkCallRecorder::Clear();
        return taken;
    }

    TempGameTree tree;
    SceneManager* manager = nullptr;
    GameObjectManager* objects = nullptr;
    SceneOpening* opening = nullptr;
    std::array<GameObject*, 4> panels{};
};

const std::string kMenuMusic = "SetState EDF036D6 9B6C25F0";
const std::string kLevelMusic = "SetState EDF036D6 4CE3F731";
const std::string kMusicEvent = "PostEvent 93D8D66B on 0";

}  // namespace

TEST(OpeningScene, PanelsChainWithinAFrameAndTheMusicStartsOnce)
{
    OpeningFixture f;
    ASSERT_NE(f.opening, nullptr);
    f.Enter();
    EXPECT_EQ(OpeningState, 0);

    // Frame 1: the menu music; panel 1, already past its place, starts fading.
    f.opening->Update(0.25f);
    EXPECT_EQ(f.TakeCalls(), (std::vector<std::string>{kMenuMusic, kMusicEvent}));
    EXPECT_EQ(OpeningState, 0);
    EXPECT_FLOAT_EQ(f.T(0).position().x, 5.0f);
    EXPECT_FLOAT_EQ(f.Alpha(0), 0.5f);
    EXPECT_FLOAT_EQ(f.Alpha(1), 0.0f);
    EXPECT_FLOAT_EQ(f.Alpha(2), 0.0f);
    EXPECT_FLOAT_EQ(f.Alpha(3), 0.0f);

    // Frame 2: panel 1 ends and panel 2 moves and fades in the same frame.
    f.opening->Update(0.25f);
    EXPECT_EQ(OpeningState, 1);
    EXPECT_FLOAT_EQ(f.Alpha(0), 0.0f);
    EXPECT_FLOAT_EQ(f.T(1).position().x, 55.0f);
    EXPECT_FLOAT_EQ(f.Alpha(1), 0.5f);

    // Frame 3: panel 2 ends; panel 3 slides down and fades.
    f.opening->Update(0.25f);
    EXPECT_EQ(OpeningState, 2);
    EXPECT_FLOAT_EQ(f.Alpha(1), 0.0f);
    EXPECT_FLOAT_EQ(f.T(2).position().y, -45.0f);
    EXPECT_FLOAT_EQ(f.Alpha(2), 0.5f);
    EXPECT_TRUE(f.TakeCalls().empty());

    // Frame 4: panel 3 ends and panel 4 already zooms; the level music waits a frame.
    f.opening->Update(0.25f);
    EXPECT_EQ(OpeningState, 3);
    EXPECT_TRUE(OpeningMusicSwitch);
    EXPECT_FALSE(OpeningMusicStart);
    EXPECT_FLOAT_EQ(f.T(3).scale.x, 975.0f);
    EXPECT_FLOAT_EQ(f.T(3).scale.y, -775.0f);
    EXPECT_FLOAT_EQ(f.Alpha(3), 1.0f);
    EXPECT_TRUE(f.TakeCalls().empty());

    // Frame 5: the level music; the zoom reaches its end and the fade begins.
    f.opening->Update(0.25f);
    EXPECT_EQ(f.TakeCalls(), (std::vector<std::string>{kLevelMusic, kMusicEvent}));
    EXPECT_FLOAT_EQ(f.T(3).scale.x, 1000.0f);
    EXPECT_FLOAT_EQ(f.Alpha(3), 0.5f);
    EXPECT_FALSE(f.manager->fadingOut);

    // Frame 6: panel 4 ends and the menu is asked for in the same frame.
    f.opening->Update(0.25f);
    EXPECT_EQ(OpeningState, 4);
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 2);
    EXPECT_FALSE(OpeningMusicStart);
    EXPECT_FALSE(OpeningMusicSwitch);
    EXPECT_TRUE(f.TakeCalls().empty());

    // A second visit: no menu music, and panel 1 vanishes as soon as it is in place.
    f.opening->Exit();
    f.Enter();
    EXPECT_EQ(OpeningState, 0);
    f.opening->Update(0.25f);
    EXPECT_TRUE(f.TakeCalls().empty());
    EXPECT_EQ(OpeningState, 1);
    EXPECT_FLOAT_EQ(f.Alpha(0), 0.0f);
    // The end of panel 3 arms the level music again, as on every visit.
    for (int i = 0; i < 10; ++i) {
        f.opening->Update(0.25f);
    }
    EXPECT_EQ(f.TakeCalls(), (std::vector<std::string>{kLevelMusic, kMusicEvent}));
}

TEST(OpeningScene, PanelsSlideAtTheirSpeeds)
{
    OpeningFixture f;
    f.tree.Write("data/open1.json", Panel(-10, 0, 800, 450));
    f.Enter();
    f.opening->Update(0.25f);
    EXPECT_FLOAT_EQ(f.T(0).position().x, -5.0f);  // 20 units a second
    EXPECT_FLOAT_EQ(f.Alpha(0), 1.0f);
    f.opening->Update(0.25f);
    EXPECT_FLOAT_EQ(f.T(0).position().x, 0.0f);
    EXPECT_FLOAT_EQ(f.Alpha(0), 0.5f);  // reached its place: fades at once
}

TEST(OpeningScene, ExitRemovesThePanels)
{
    OpeningFixture f;
    f.Enter();
    f.opening->Update(0.25f);
    f.opening->Exit();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(f.objects->FindObject("open" + std::to_string(i)), nullptr) << i;
    }
}

TEST(OpeningScene, MissingPanelsAreSkipped)
{
    OpeningFixture f;
    f.tree.Write("data/Scene_Opening.json", R"({"open1": 0, "open3": 0})");
    f.Enter();
    f.opening->Update(0.25f);
    f.opening->Update(0.25f);  // panel 1 ends; panel 2 is missing and skipped
    EXPECT_EQ(OpeningState, 2);
    f.opening->Update(0.25f);  // panel 3 ends; panel 4 is missing: straight to the end
    EXPECT_EQ(OpeningState, 4);
    EXPECT_TRUE(f.manager->fadingOut);
    EXPECT_EQ(f.manager->requested, 2);
}

TEST(OpeningScene, NoPanelsAtAllEndsAtOnce)
{
    OpeningFixture f;
    f.tree.Write("data/Scene_Opening.json", "{}");
    f.Enter();
    f.opening->Update(0.25f);
    EXPECT_EQ(OpeningState, 4);
    EXPECT_TRUE(f.manager->fadingOut);
    f.opening->Update(0.25f);
    f.opening->Update(0.25f);
    EXPECT_EQ(f.TakeCalls(), (std::vector<std::string>{kMenuMusic, kMusicEvent}));
}

TEST(OpeningScene, PanelsWithoutASpriteStillRunTheirSteps)
{
    OpeningFixture f;
    f.opening->Init();
    for (int i = 1; i <= 4; ++i) {
        GameObject* panel = f.objects->FindObject("open" + std::to_string(i));
        ASSERT_NE(panel, nullptr);
        auto& components = panel->components;
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const std::unique_ptr<Component>& c) {
                                            return c->type == ComponentType::Sprite;
                                        }),
                         components.end());
    }
    for (int i = 0; i < 6; ++i) {
        f.opening->Update(0.25f);
    }
    EXPECT_EQ(OpeningState, 4);
    EXPECT_TRUE(f.manager->fadingOut);
}

// The same music calls, seen by the sound engine itself through its call recorder.
TEST(OpeningScene, MusicReachesTheSoundEngineOnTheListener)
{
    OpeningFixture f;
    f.Enter();
    for (int i = 0; i < 6; ++i) {
        f.opening->Update(0.25f);
    }
    std::vector<std::string> music;
    for (const std::string& call : AkCallRecorder::Calls()) {
        if (call.rfind("SoundEngine::SetState", 0) == 0 || call.rfind("SoundEngine::PostEvent", 0) == 0) {
            music.push_back(call);
        }
    }
    EXPECT_EQ(music, (std::vector<std::string>{"SoundEngine::SetState(0xEDF036D6, 0x9B6C25F0)",
                                               "SoundEngine::PostEvent(0x93D8D66B, 0)",
                                               "SoundEngine::SetState(0xEDF036D6, 0x4CE3F731)",
                                               "SoundEngine::PostEvent(0x93D8D66B, 0)"}));
}
