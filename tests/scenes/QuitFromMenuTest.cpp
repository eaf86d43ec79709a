// The real game, started as a player starts it, quits from its main menu
// when the quit button and then the exit menu's confirm button are clicked
// with the real pointer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "OwnXServer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
// The view the game shows, in world units, centred on the camera.
constexpr double kViewHalfWidth = 540.0;
constexpr double kViewHalfHeight = 360.0;

const fs::path kGame = fs::path(HEXFORGE_SOURCE_DIR) / "game";

struct Pixel {
    int x = 0;
    int y = 0;
};

// Where the centre of an object lands on the full screen: `clip` objects are
// placed by x and y from -1 to 1 across the view, others by world units with
// the camera at the origin, as in the main menu.
Pixel ScreenPixelOf(const std::string& object, bool clip)
{
    const JsonFile file = JsonFile::Read((kGame / "data" / (object + ".json")).string());
    const JsonValue* transform = JsonRead::FindObject(&file.document, "Transform");
    double x = JsonRead::Float(transform, "x");
    double y = JsonRead::Float(transform, "y");
    if (!clip) {
        x /= kViewHalfWidth;
        y /= kViewHalfHeight;
    }
    return {static_cast<int>(kScreenWidth / 2.0 * (x + 1.0)), static_cast<int>(kScreenHeight / 2.0 * (1.0 - y))};
}

}  // namespace

TEST(QuitFromMenu, QuitThenConfirmEndsTheGameWithStatusZero)
{
    const OwnXServer server(kScreenWidth, kScreenHeight);
    if (server.Name().empty()) {
        GTEST_SKIP() << "no Xvfb to run the game on a display of its own";
    }
    FakePointer pointer(server.Name());
    ASSERT_TRUE(pointer.Ready()) << "no XTEST extension on " << server.Name();

    const Pixel quit = ScreenPixelOf("menu_quitbutton", false);
    const Pixel confirm = ScreenPixelOf("exitconfirmbutton", true);
    const fs::path output = GameOutputFile("quit");
    const pid_t pid = StartGameProcess(kGame / "assets", output, {GameDisplay::Kind::Named, server.Name()});
    ASSERT_GT(pid, 0);

    // The menu comes after the splash, loading and opening scenes, some
    // twenty seconds in. Until then the clicks land on nothing; the confirm
    // button sits clear of every menu button (the data checker holds that),
    // so a confirm click without the exit menu does nothing either.
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pointer.Click(quit.x, quit.y);
        ended = WaitForGameExit(pid, 0.0, status);
        if (!ended) {
            pointer.Click(confirm.x, confirm.y);
            ended = WaitForGameExit(pid, 0.0, status);
        }
    }
    ended = ended || WaitForGameExit(pid, 5.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadWholeFile(output);
    fs::remove(output);

    ASSERT_TRUE(ended) << "the game did not quit: " << out;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("Error: "), std::string::npos) << out;
}
