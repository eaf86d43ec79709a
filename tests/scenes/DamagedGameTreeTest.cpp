// The shipped game with several damaged files in place at once still starts,
// runs the splash, the loading screen and the opening, and reaches the menu:
// each damaged file only loses what it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DamagedGameTree.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FileReadRecording.h"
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
    FileReadRecording recording;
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
    const std::vector<FileRead> reads = recording.Stop();

    EXPECT_EQ(entered, (std::vector<int>{0, 12, 13, 2}));
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
    // The file-read record names exactly the damaged files that were asked
    // for (the tilemaps are valid JSON; only what they say is wrong).
    std::vector<std::string> failed = FailedReads(reads);
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"unreadable ./ui/AudioLogo.png", "unreadable ./ui/TarnLogo.png",
                                                "unreadable TC_Cursor_032_MagicWand.png", "unreadable hover.wav",
                                                "unreadable music_menu.wav", "unreadable press.wav"}));
}
