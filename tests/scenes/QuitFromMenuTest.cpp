// The real game, started as a player starts it, quits from its main menu
// when the quit button and then the exit menu's confirm button are clicked
// with the real pointer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

pid_t StartGame(const std::string& display, const fs::path& output)
{
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const fs::path assets = kGame / "assets";
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || chdir(assets.c_str()) != 0) {
        _exit(127);
    }
    setenv("DISPLAY", display.c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software driver is unloaded at exit with a few kilobytes still
    // held, which the leak checker cannot excuse without a stack; memory
    // errors are still caught (see GameSmokeTest).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
    execl(HEXFORGE_GAME_BINARY, HEXFORGE_GAME_BINARY, static_cast<char*>(nullptr));
    _exit(127);
}

bool Ended(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    const fs::path output = fs::temp_directory_path() / ("hexforge-quit-" + std::to_string(getpid()) + ".txt");
    const pid_t pid = StartGame(server.Name(), output);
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
        ended = Ended(pid, status);
        if (!ended) {
            pointer.Click(confirm.x, confirm.y);
            ended = Ended(pid, status);
        }
    }
    for (int i = 0; i < 100 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = Ended(pid, status);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadFile(output);
    fs::remove(output);

    ASSERT_TRUE(ended) << "the game did not quit: " << out;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("Error: "), std::string::npos) << out;
}
