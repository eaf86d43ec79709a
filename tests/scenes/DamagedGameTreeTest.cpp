// The shipped game with several damaged files in place at once still starts,
// runs the splash, the loading screen and the opening, and reaches the menu:
// each damaged file only loses what it held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DamagedGameTree.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "SceneManager.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr std::int64_t kFrames = 21 * 60;

}  // namespace

TEST(DamagedGameTree, ReachesTheMenuWithDamagedCursorLogosSoundsAndTilemaps)
{
    TempGameTree tree;
    PlaceDamagedGameTree(tree);
    std::vector<int> entered;

    testing::internal::CaptureStdout();
    Engine* engine = Engine::GetInstance();
    engine->Init();
    auto* manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    ASSERT_NE(manager, nullptr);

    std::int64_t now = 0;
    FrameLoopOptions options;
    options.clock = [&now] { return now += kSixtiethOfASecond; };
    options.frameLimit = kFrames;
    options.runWithoutWindow = true;
    options.afterFrame = [&](std::int64_t) {
        const int index = manager->current ? manager->current->index : -1;
        if (entered.empty() || entered.back() != index) {
            entered.push_back(index);
        }
    };
    engine->RunLoop(options);
    engine->Shutdown();
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(entered, (std::vector<int>{0, 12, 13, 2}));
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
}
