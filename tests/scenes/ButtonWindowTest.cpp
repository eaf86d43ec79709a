// A button in the real, fullscreen game window: its box comes from the
// window's framebuffer size and the game's camera, and the mouse, injected
// through the platform layer, hovers it up to and including its edge pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "InteractableBehavior.h"
#include "PlatformInput.h"
#include "SceneListFixture.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;

// 108 x 72 at the view's centre: a box of 180 x 120 world units. Under the
// 1080 x 720 view in a 1920 x 1080 framebuffer a unit is 16/9 pixels across
// and 3/2 down, so the box spans pixels 800 to 1120 and 450 to 630.
constexpr const char* kButtonFile = R"({"Tag": "GAMEPLAY",
    "Transform": {"x": 0, "y": 0, "scale-x": 108, "scale-y": 72}, "Sprite": {},
    "Behavior": {"Type": "Interactable", "FunctionToCall": "CreditsNext", "Val2Pass": 1}})";

}  // namespace

TEST(ButtonWindow, HoverReachesTheEdgePixelsOfTheBoxAndNoFurther)
{
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display";
    }
    TempGameTree tree;
    CopyGameShaders();
    tree.Write("data/scenemanager.json", kQuietSceneList);
    tree.Write("data/edgeButton.json", kButtonFile);
    PlatformInput::Get().Reset();

    StdoutCapture capture;
    Engine* engine = Engine::GetInstance();
    engine->Init();
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    auto* objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    ASSERT_TRUE(graphics->IsReady());
    ASSERT_NE(objects, nullptr);
    GameObject* object = objects->CreateObject("edgeButton");
    ASSERT_NE(object, nullptr);
    const auto* button = object->GetComponent<InteractableBehavior>(ComponentType::Behavior);
    ASSERT_NE(button, nullptr);

    struct Probe {
        int x;
        int y;
        bool over;
    };
    const std::vector<Probe> probes = {
        {800, 450, true},   {1120, 630, true},  {800, 630, true},   {1120, 450, true},  {960, 540, true},
        {799, 450, false},  {800, 449, false},  {1121, 630, false}, {1120, 631, false}, {799, 540, false},
        {1121, 540, false}, {960, 449, false},  {960, 631, false},
    };
    // Each probe: two frames far off the button (back to normal), then two
    // on the probed pixel (hover asked for, then entered).
    constexpr int kSettleFrames = 30;
    constexpr int kFramesPerProbe = 4;
    std::vector<int> states;
    std::vector<int> framebuffer;
    Vec4 windowMin;
    Vec4 windowMax;

    std::int64_t now = 0;
    FrameLoopOptions options;
    options.clock = [&now] { return now += kSixtiethOfASecond; };
    options.frameLimit = kSettleFrames + kFramesPerProbe * static_cast<std::int64_t>(probes.size());
    // The cursor is placed after the frame's event poll, so no window event
    // moves it before Input reads it.
    options.afterFrame = [&](std::int64_t frame) {
        const std::int64_t k = frame - kSettleFrames + 1;
        if (k < 0) {
            PlatformInput::Get().SetCursorClient(10, 10);
            return;
        }
        const std::size_t probe = static_cast<std::size_t>(k / kFramesPerProbe);
        if (k % kFramesPerProbe == 0 && probe > 0) {
            states.push_back(button->state);  // the previous probe's outcome
        }
        if (probe >= probes.size()) {
            return;
        }
        if (k % kFramesPerProbe < 2) {
            PlatformInput::Get().SetCursorClient(10, 10);
        } else {
            PlatformInput::Get().SetCursorClient(probes[probe].x, probes[probe].y);
        }
        framebuffer = {graphics->FramebufferWidth(), graphics->FramebufferHeight()};
        windowMin = button->windowMin;
        windowMax = button->windowMax;
    };
    engine->RunLoop(options);
    engine->Shutdown();
    PlatformInput::Get().Reset();
    const std::string output = capture.Stop();

    ASSERT_EQ(framebuffer, (std::vector<int>{1920, 1080})) << "the window is not fullscreen on the 1920 x 1080 screen";
    EXPECT_NEAR(windowMin.x, 800.0f, 0.001f);
    EXPECT_NEAR(windowMin.y, 450.0f, 0.001f);
    EXPECT_NEAR(windowMax.x, 1120.0f, 0.001f);
    EXPECT_NEAR(windowMax.y, 630.0f, 0.001f);
    ASSERT_EQ(states.size(), probes.size());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(states[i], probes[i].over ? InteractableBehavior::kHover : InteractableBehavior::kNormal)
            << "at " << probes[i].x << ", " << probes[i].y;
    }
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
}
