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
#include "GameProcess.h"
#include "TempGameTree.h"
#include "XWindowClose.h"

namespace {

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

pid_t StartGame(const std::filesystem::path& assets, const std::filesystem::path& output, GameDisplay::Kind display)
{
    return StartGameProcess(assets, output, {display, {}});
}

// A failed start must end the game by itself, quickly, with a failure status
// and its reason on standard output.
void ExpectFailedStart(const std::filesystem::path& assets, GameDisplay::Kind display, const std::string& line)
{
    const std::filesystem::path output = GameOutputFile("failed-start");
    const pid_t pid = StartGame(assets, output, display);
    ASSERT_GE(pid, 0);
    int status = 0;
    const bool ended = WaitForGameExit(pid, 10.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadWholeFile(output);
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
    const std::filesystem::path output = GameOutputFile("smoke");
    const pid_t pid = StartGame(assets, output, GameDisplay::Kind::Inherited);
    ASSERT_GE(pid, 0);

    int status = 0;
    const bool endedEarly = WaitForGameExit(pid, seconds, status);
    bool closeSent = false;
    if (!endedEarly) {
        for (int attempt = 0; attempt < 100 && !closeSent; ++attempt) {
            closeSent = SendWindowClose("Duskmere Hollow", pid);
            if (!closeSent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    const bool ended = endedEarly || WaitForGameExit(pid, 30.0, status);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string out = ReadWholeFile(output);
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
        ExpectFailedStart(tree.Root() / "assets", GameDisplay::Kind::Inherited,
                          "No scenes in ../data/scenemanager.json; the game cannot run.");
    }
}

// Without a display there is no window to show the game in.
TEST(GameSmoke, NoDisplayEndsTheGameWithAReason)
{
    ExpectFailedStart(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets", GameDisplay::Kind::None,
                      "Graphics start-up failed; the game cannot run.");
}
