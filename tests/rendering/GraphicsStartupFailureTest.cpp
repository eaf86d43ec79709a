#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine.h"
#include "GraphicsSystem.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"

namespace {
int CountOccurrences(const std::string& text, const std::string& piece)
{
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}
}  // namespace

// Without a display the window library cannot start: the engine must stop
// after the graphics system, not run the loop, shut down cleanly and say why
// in one line.
TEST(GraphicsStartupFailure, NoDisplayStopsTheGameCleanly)
{
    TempGameTree tree;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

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
    engine->RunLoop(options);
    engine->Shutdown();
    const std::string out = capture.Stop();

    EXPECT_EQ(clockReads, 0) << "the frame loop ran";
    EXPECT_EQ(CountOccurrences(out, "\n"), 1) << out;
    EXPECT_EQ(out.find("Error: "), std::string::npos) << out;
    EXPECT_NE(out.find("Graphics start-up failed"), std::string::npos) << out;
}
