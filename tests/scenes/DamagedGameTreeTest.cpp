// The shipped game with several damaged files in place at once still starts,
// runs the splash, the loading screen and the opening, and reaches the menu:
// each damaged file only loses what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "SceneManager.h"
#include "TempGameTree.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr std::int64_t kFrames = 21 * 60;

const fs::path kSource = HEXFORGE_SOURCE_DIR;
const fs::path kDamaged = kSource / "tests" / "fixtures" / "damaged";
const fs::path kBanks = fs::path("Hexforge_Wwise") / "GeneratedSoundBanks" / "Windows";

// A copy of the shipped tree in which every damaged fixture replaces one file.
void PlaceDamagedTree(const TempGameTree& tree)
{
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(kSource / "game" / "assets", tree.Root() / "assets", options);
    fs::copy(kSource / "game" / "data", tree.Root() / "data", options);
    fs::create_directories(tree.Root() / kBanks);
    fs::copy(kSource / "game" / kBanks, tree.Root() / kBanks, options);

    const std::pair<const char*, fs::path> replaced[] = {
        {"pgm16-1x1.pgm", fs::path("assets") / "TC_Cursor_032_MagicWand.png"},
        {"jpeg-dht.min", fs::path("assets") / "ui" / "TarnLogo.png"},
        {"img-oom.raw", fs::path("assets") / "ui" / "AudioLogo.png"},
        {"ogg-null-deref.ogg", kBanks / "music_menu.wav"},
        {"ogg-wild-free.ogg", kBanks / "hover.wav"},
        {"ogg-alloc.raw", kBanks / "press.wav"},
        {"tilemap-height-only.json", fs::path("data") / "open1.json"},
        {"tilemap-100M.json", fs::path("data") / "open2.json"},
    };
    for (const auto& [fixture, target] : replaced) {
        fs::copy_file(kDamaged / fixture, tree.Root() / target, fs::copy_options::overwrite_existing);
    }
}

}  // namespace

TEST(DamagedGameTree, ReachesTheMenuWithDamagedCursorLogosSoundsAndTilemaps)
{
    TempGameTree tree;
    PlaceDamagedTree(tree);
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
