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

#include "DamagedGameTree.h"
#include "TempGameTree.h"
#include "XWindowClose.h"

namespace {

// Waits up to `seconds` for the child to end; true with its status when it did.
bool WaitForExit(pid_t pid, double seconds, int& status)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

enum class Display { Inherited, None };

// Starts the real game from `assets` with its standard output going to `output`.
pid_t StartGame(const std::filesystem::path& assets, const std::filesystem::path& output, Display display)
{
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || chdir(assets.c_str()) != 0) {
        _exit(127);
    }
    if (display == Display::None) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    } else {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver keeps a few kilobytes for the life of the
        // process and is unloaded at exit, after which the leak checker sees
        // them without a stack to excuse them by. Our own code's leaks are
        // checked in-process by the start-up road tests, which keep the driver
        // loaded; here the sanitizer still catches every memory error.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
    }
    execl(HEXFORGE_GAME_BINARY, HEXFORGE_GAME_BINARY, static_cast<char*>(nullptr));
    _exit(127);
}

std::filesystem::path OutputFile(const std::string& what)
{
    return std::filesystem::temp_directory_path() /
           ("hexforge-" + what + "-" + std::to_string(getpid()) + ".txt");
}

// A failed start must end the game by itself, quickly, with a failure status
// and its reason on standard output.
void ExpectFailedStart(const std::filesystem::path& assets, Display display, const std::string& line)
{
    const std::filesystem::path output = OutputFile("failed-start");
    const pid_t pid = StartGame(assets, output, display);
    ASSERT_GE(pid, 0);
    int status = 0;
    const bool ended = WaitForExit(pid, 10.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadFile(output);
    std::filesystem::remove(output);

    ASSERT_TRUE(ended) << "the game kept running: " << out;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << out;
    EXPECT_NE(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out, "test\n" + line + "\n");
}

// The real game, started from `assets`, runs for `seconds` and ends cleanly
// when its window is closed as a window manager would close it.
void ExpectRunsAndClosesCleanly(const std::filesystem::path& assets, double seconds)
{
    const std::filesystem::path output = OutputFile("smoke");
    const pid_t pid = StartGame(assets, output, Display::Inherited);
    ASSERT_GE(pid, 0);

    int status = 0;
    const bool endedEarly = WaitForExit(pid, seconds, status);
    bool closeSent = false;
    if (!endedEarly) {
        for (int attempt = 0; attempt < 100 && !closeSent; ++attempt) {
            closeSent = SendWindowClose("Duskmere Hollow", pid);
            if (!closeSent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    const bool ended = endedEarly || WaitForExit(pid, 30.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadFile(output);
    std::filesystem::remove(output);

    EXPECT_FALSE(endedEarly) << "the game ended before its window was closed: " << out;
    EXPECT_TRUE(closeSent) << "no window titled \"Duskmere Hollow\" was found";
    ASSERT_TRUE(ended) << "the game did not end after its window was closed";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("Error: "), std::string::npos) << out;
}

}  // namespace

TEST(GameSmoke, RunsAndClosesCleanly)
{
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display for the game's window";
    }
    ExpectRunsAndClosesCleanly(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets", 2.0);
}

// Damaged cursor, logos, sounds and tilemap, all met in the first seconds:
// under the sanitizer build any memory error among them ends the game early
// or with a failure status.
TEST(GameSmoke, DamagedFilesInPlaceRunAndCloseCleanly)
{
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display for the game's window";
    }
    TempGameTree tree;
    PlaceDamagedGameTree(tree);
    // The null output still loads and decodes every bank's media.
    setenv("ALSOFT_DRIVERS", "null", 1);
    ExpectRunsAndClosesCleanly(tree.Root() / "assets", 3.0);
}

// A copy of the shipped game whose scene list gives no scene: the window
// opens, but the game must not sit there blank.
TEST(GameSmoke, SceneListWithoutScenesEndsTheGameWithAReason)
{
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display: the graphics start-up fails first";
    }
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"no known name", R"({"Scene_Win": 1, "Bogus": 2})"}}) {
        SCOPED_TRACE(c.what);
        TempGameTree tree;
        std::filesystem::copy(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game", tree.Root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        if (c.contents) {
            tree.Write("data/scenemanager.json", c.contents);
        } else {
            tree.Remove("data/scenemanager.json");
        }
        ExpectFailedStart(tree.Root() / "assets", Display::Inherited,
                          "No scenes in ../data/scenemanager.json; the game cannot run.");
    }
}

// Without a display there is no window to show the game in.
TEST(GameSmoke, NoDisplayEndsTheGameWithAReason)
{
    ExpectFailedStart(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets", Display::None,
                      "Graphics start-up failed; the game cannot run.");
}
