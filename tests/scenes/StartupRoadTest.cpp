// The real start-up, frame loop and shutdown on the shipped game tree, from
// the first frame to the main menu, with a clock the test controls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FileReadRecording.h"
#include "GraphicsSystem.h"
#include "SceneManager.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "WindowTestSupport.h"
#include "XWindowClose.h"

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
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display: the game does not start without its window";
    }
    ShippedTree tree;
    std::vector<int> entered;
    std::int64_t menuFrame = -1;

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
    const std::vector<FileRead> reads = recording.Stop();

    RecordProperty("menuFrame", std::to_string(menuFrame));
    EXPECT_EQ(entered, (std::vector<int>{0, 12, 13, 2}));
    // The splash alone takes seven seconds and every switch one more.
    EXPECT_GT(menuFrame, 10 * 60);
    EXPECT_LT(menuFrame, kFrames);
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;

    // Every file the road asked for is there and reads well, of every kind.
    EXPECT_EQ(FailedReads(reads), std::vector<std::string>{});
    for (const char* kind : {"../data/scenemanager.json", "../data/PreLoader.json", "../data/Scene_Menu.json",
                             ".png", "VertexShader.txt", "PixelShader.txt", "PixelShaderTex.txt", "Init.bnk",
                             "Main.bnk", ".wav"}) {
        EXPECT_TRUE(AnyReadEndsWith(reads, kind)) << "nothing read like " << kind;
    }
}

struct BrokenSceneList {
    const char* what;
    const char* contents;  // null: no file at all
};

std::ostream& operator<<(std::ostream& out, const BrokenSceneList& list)
{
    return out << list.what;
}

// The graphics start once per process, so each list runs in its own test.
class SceneListWithoutScenes : public testing::TestWithParam<BrokenSceneList> {};

// A scene list that gives no scene would leave a blank window for ever: the
// game must say so once, start no frame, undo what started and fail.
TEST_P(SceneListWithoutScenes, StopsTheGameWithOneLine)
{
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display: the graphics start-up fails first";
    }
    TempGameTree tree;
    CopyGameShaders();
    if (GetParam().contents) {
        tree.Write("data/scenemanager.json", GetParam().contents);
    }
    int clockReads = 0;
    int frames = 0;
    FrameLoopOptions options;
    options.clock = [&clockReads] { return std::int64_t{++clockReads}; };
    options.afterFrame = [&frames](std::int64_t) { ++frames; };
    options.runWithoutWindow = true;
    options.frameLimit = 3;  // so that a loop that should not run fails rather than hangs

    AkCallRecorder::Start();
    StdoutCapture capture;
    const int status = Engine::Run(options);
    const std::string out = capture.Stop();
    const std::vector<std::string> soundCalls = AkCallRecorder::Calls();
    AkCallRecorder::Stop();

    EXPECT_NE(status, 0);
    EXPECT_EQ(out, "test\nNo scenes in ../data/scenemanager.json; the game cannot run.\n");
    EXPECT_EQ(clockReads, 0) << "the frame loop ran";
    EXPECT_EQ(frames, 0);
    // Stopped before the sound engine: nothing started, nothing torn down.
    EXPECT_TRUE(soundCalls.empty()) << soundCalls.front();
    // Shut down: the window is gone and a fresh engine can be made.
    EXPECT_FALSE(HasWindowNamed("Duskmere Hollow", getpid()));
    Engine* fresh = Engine::GetInstance();
    EXPECT_TRUE(fresh->systems.empty());
    fresh->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Lists, SceneListWithoutScenes,
                         testing::Values(BrokenSceneList{"missing_file", nullptr},
                                         BrokenSceneList{"empty_file", ""},
                                         BrokenSceneList{"empty_array", "[]"},
                                         BrokenSceneList{"garbage_bytes", "\x89PNG\r\n\x1a\n\xff\xfe{\"Scene_Splash\""},
                                         BrokenSceneList{"empty_object", "{}"},
                                         BrokenSceneList{"only_names_without_a_scene",
                                                         R"({"Scene_Win": 1, "Bogus": 2})"}),
                         [](const testing::TestParamInfo<BrokenSceneList>& info) { return info.param.what; });
