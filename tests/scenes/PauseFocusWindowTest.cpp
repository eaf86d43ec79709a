// The focus handler on a real X display: the real start-up on a copy of the
// shipped game, focus moved away and back with Xlib as a window switch does,
// and our own fullscreen switches. Each test runs on an X server of its own,
// since on the display the suite shares every other test's new window would
// take the focus.
//
// Seen under Xvfb (no window manager): the start-up's first event pump
// delivers a focus loss and then a gain, both answers to the start-up's own
// switch to fullscreen; switching later, either way, delivers no focus event;
// moving the X input focus to another window and back delivers one loss and
// one gain. GLFW reports on stderr, at each loss while fullscreen, that it
// cannot iconify without a window manager.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FrameDriver.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "Input.h"
#include "OwnXServer.h"
#include "PauseMenu.h"
#include "ShippedGame.h"
#include "TempGameTree.h"
#include "WindowTestSupport.h"

// GLFW's native-access header would also need the XRandR headers.
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace {

std::vector<int> focusEvents;
GLFWwindowfocusfun gameFocusCallback = nullptr;

// Sees every focus change on its way to the callback the game registered.
void WatchFocus(GLFWwindow* window, int focused)
{
    focusEvents.push_back(focused);
    if (gameFocusCallback) {
        gameFocusCallback(window, focused);
    }
}

// An Xvfb server for this process alone, made the DISPLAY while it lives.
class PrivateDisplay {
public:
    PrivateDisplay() : server(1920, 1080) { server.UseAsDisplay(); }
    bool Ready() const { return !server.Name().empty(); }

private:
    OwnXServer server;
};

std::string DescribeFocus(const std::vector<int>& events)
{
    std::string text;
    for (int focused : events) {
        text += std::string(text.empty() ? "" : " ") + (focused ? "gain" : "loss");
    }
    return text.empty() ? "none" : text;
}

// The real engine on a copy of the shipped game, run frame by frame on a
// fixed clock, with a second X client that can take the input focus away.
class PauseFocusWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!ownDisplay.Ready() || !CanOpenWindow()) {
            GTEST_SKIP() << "no X server of our own for a window";
        }
        PlatformInput::Get().SetWindowEventsIgnored(false);
        CopyShippedGame(tree);
        focusEvents.clear();
        testing::internal::CaptureStdout();
        engine = Engine::GetInstance();
        engine->Init();
        graphics = GraphicsSystem::GetInstance();
        audio = AudioSystem::GetInstance();
        ASSERT_NE(graphics->window, nullptr);
        gameFocusCallback = glfwSetWindowFocusCallback(graphics->window, WatchFocus);
        ASSERT_NE(gameFocusCallback, nullptr);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        gameWindow = glfwGetX11Window(graphics->window);
        otherWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
        XMapWindow(display, otherWindow);
        XSync(display, False);
    }

    void TearDown() override
    {
        if (display) {
            XDestroyWindow(display, otherWindow);
            XCloseDisplay(display);
        }
        if (engine) {
            engine->Shutdown();
            const std::string output = testing::internal::GetCapturedStdout();
            EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
        }
    }

    // Runs frames until `done` holds, for at most five seconds of real time.
    bool RunUntil(const std::function<bool()>& done)
    {
        const double end = glfwGetTime() + 5.0;
        while (!done()) {
            if (glfwGetTime() > end) {
                return false;
            }
            driver.Run(1);
        }
        return true;
    }
    // Until the answers to our last fullscreen switch have had their time.
    bool RunPastModeSwitch()
    {
        return RunUntil([this] { return !graphics->RecentlySwitchedMode(); });
    }

    void MoveFocusTo(Window window)
    {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    bool IsFullscreen() const
    {
        return graphics->fullscreen && glfwGetWindowMonitor(graphics->window) != nullptr;
    }

    PrivateDisplay ownDisplay;
    TempGameTree tree;
    Engine* engine = nullptr;
    GraphicsSystem* graphics = nullptr;
    AudioSystem* audio = nullptr;
    FrameDriver driver{1'000'000'000 / 60};
    Display* display = nullptr;
    Window gameWindow = 0;
    Window otherWindow = 0;
};

}  // namespace

TEST_F(PauseFocusWindow, StartUpStaysFullscreenAndLeavingAndComingBackGoesWindowed)
{
    driver.Run(3);
    ASSERT_TRUE(RunPastModeSwitch());
    RecordProperty("startupFocusEvents", DescribeFocus(focusEvents));
    EXPECT_FALSE(focusEvents.empty()) << "the window's first events include its focus";
    EXPECT_TRUE(IsFullscreen()) << "start-up events: " << DescribeFocus(focusEvents);
    EXPECT_TRUE(WindowHasFocus);
    EXPECT_FALSE(audio->focusMuted);

    focusEvents.clear();
    MoveFocusTo(otherWindow);
    ASSERT_TRUE(RunUntil([] { return !WindowHasFocus; }));
    driver.Run(1);  // the audio applies the mute at its next update
    EXPECT_TRUE(audio->focusMuted);
    EXPECT_EQ(audio->volume1, 0.0f);
    EXPECT_EQ(audio->volume2, 0.0f);
    EXPECT_TRUE(IsFullscreen()) << "leaving changes no mode";
    EXPECT_FALSE(PauseMenu::GetInstance()->paused) << "no pause outside the levels";

    MoveFocusTo(gameWindow);
    ASSERT_TRUE(RunUntil([] { return WindowHasFocus; }));
    driver.Run(1);
    RecordProperty("roundTripFocusEvents", DescribeFocus(focusEvents));
    EXPECT_EQ(focusEvents, (std::vector<int>{0, 1}));
    EXPECT_FALSE(IsFullscreen()) << "coming back to a fullscreen game gives a window";
    EXPECT_FALSE(audio->focusMuted);
    EXPECT_EQ(audio->volume1, 75.0f);
    EXPECT_EQ(audio->volume2, 75.0f);
}

TEST_F(PauseFocusWindow, OurOwnSwitchIsNotUndoneByWhatFollowsIt)
{
    ASSERT_TRUE(RunPastModeSwitch());
    ASSERT_TRUE(IsFullscreen());

    // What the X server itself sends after a switch to a window.
    focusEvents.clear();
    graphics->ToggleFullscreen();
    ASSERT_FALSE(IsFullscreen());
    ASSERT_TRUE(RunPastModeSwitch());
    RecordProperty("toWindowFocusEvents", DescribeFocus(focusEvents));
    EXPECT_FALSE(IsFullscreen());

    // A window manager may answer a switch with a loss and a gain: made here
    // by hand, at once, they must not take the game out of fullscreen.
    focusEvents.clear();
    graphics->ToggleFullscreen();
    ASSERT_TRUE(IsFullscreen());
    MoveFocusTo(otherWindow);
    MoveFocusTo(gameWindow);
    ASSERT_TRUE(RunPastModeSwitch());
    driver.Run(2);
    RecordProperty("toFullscreenFocusEvents", DescribeFocus(focusEvents));
    ASSERT_EQ(focusEvents, (std::vector<int>{0, 1})) << "both changes arrived, inside the quiet time";
    EXPECT_TRUE(IsFullscreen());
    EXPECT_TRUE(WindowHasFocus);
    EXPECT_FALSE(audio->focusMuted);
    EXPECT_EQ(audio->volume1, 75.0f);
}
