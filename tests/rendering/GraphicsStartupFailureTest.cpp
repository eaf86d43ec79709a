#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine.h"
#include "GraphicsSystem.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "WindowTestSupport.h"
#include "XWindowClose.h"

#include <unistd.h>

namespace {
struct EngineRun {
    std::string out;
    int clockReads = 0;
    int exitStatus = 0;
};

// Runs the engine's start-up, loop and shutdown: the output, whether the loop
// ran and the status the game would exit with.
EngineRun RunEngine()
{
    int clockReads = 0;
    FrameLoopOptions options;
    options.clock = [&clockReads] {
        ++clockReads;
        return std::int64_t{0};
    };
    StdoutCapture capture;
    Engine* engine = Engine::GetInstance();
    engine->Init();
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    EXPECT_FALSE(graphics->IsReady());
    EXPECT_EQ(graphics->window, nullptr);
    EXPECT_TRUE(graphics->layers.empty());
    EXPECT_EQ(graphics->camera, nullptr);
    EXPECT_EQ(graphics->mesh, nullptr);
    engine->RunLoop(options);
    const int exitStatus = engine->ExitStatus();
    engine->Shutdown();
    return {capture.Stop(), clockReads, exitStatus};
}
}  // namespace

// Without GL entry points nothing may call into GL (any call would crash),
// and the window must be gone again.
TEST(GraphicsStartupFailure, NoGLEntryPointsStopsTheGameCleanly)
{
    TempGameTree tree;
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display for a window";
    }
    CopyGameShaders();
    GraphicsSystem::InjectStartupFaults({.noGLEntryPoints = true, .noPrimaryMonitor = false});
    const auto [out, clockReads, exitStatus] = RunEngine();
    EXPECT_EQ(clockReads, 0) << "the frame loop ran";
    EXPECT_NE(exitStatus, 0) << "a failed start reported as success";
    EXPECT_EQ(out, "test\nGraphics start-up failed; the game cannot run.\n");
    EXPECT_FALSE(HasWindowNamed("Duskmere Hollow", getpid()));
}

// Without a display the window library cannot start: the engine must stop
// after the graphics system, not run the loop, shut down cleanly and say why
// in one line.
TEST(GraphicsStartupFailure, NoDisplayStopsTheGameCleanly)
{
    TempGameTree tree;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    const auto [out, clockReads, exitStatus] = RunEngine();
    EXPECT_EQ(clockReads, 0) << "the frame loop ran";
    EXPECT_NE(exitStatus, 0) << "a failed start reported as success";
    EXPECT_EQ(out, "test\nGraphics start-up failed; the game cannot run.\n");
}
