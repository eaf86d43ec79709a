// The real start-up, frame loop and shutdown on the shipped game tree, from
// the first frame to the main menu, with a clock the test controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "SceneManager.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr std::int64_t kFrames = 21 * 60;

// Runs with game/assets of the source tree as the working directory.
class ShippedTree {
public:
    ShippedTree() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets");
    }
    ~ShippedTree()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    ShippedTree(const ShippedTree&) = delete;
    ShippedTree& operator=(const ShippedTree&) = delete;

private:
    std::filesystem::path previous;
};

}  // namespace

TEST(StartupRoad, SplashLoadingOpeningThenTheMainMenu)
{
    ShippedTree tree;
    std::vector<int> entered;
    std::int64_t menuFrame = -1;

    testing::internal::CaptureStdout();
    Engine* engine = Engine::GetInstance();
    engine->Init();
    auto* manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    ASSERT_NE(manager, nullptr);

    std::int64_t now = 0;
    FrameLoopOptions options;
    options.clock = [&now] { return now += kSixtiethOfASecond; };
    options.frameLimit = kFrames;
    // Headless builds have no window; with one, the loop runs as in the game.
    options.runWithoutWindow = true;
    options.afterFrame = [&](std::int64_t frame) {
        const int index = manager->current ? manager->current->index : -1;
        if (entered.empty() || entered.back() != index) {
            entered.push_back(index);
            if (index == 2) {
                menuFrame = frame;
            }
        }
    };
    engine->RunLoop(options);
    engine->Shutdown();
    const std::string output = testing::internal::GetCapturedStdout();

    RecordProperty("menuFrame", std::to_string(menuFrame));
    EXPECT_EQ(entered, (std::vector<int>{0, 12, 13, 2}));
    // The splash alone takes seven seconds and every switch one more.
    EXPECT_GT(menuFrame, 10 * 60);
    EXPECT_LT(menuFrame, kFrames);
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
}
