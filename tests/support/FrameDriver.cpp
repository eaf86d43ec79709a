#include "FrameDriver.h"

#include "Engine.h"

void FrameDriver::Run(std::int64_t frames, const std::function<void(std::int64_t)>& afterFrame)
{
    FrameLoopOptions options;
    // Each reading advances one step, so the loop's first reading and every
    // frame's reading are one step apart.
    options.clock = [this] { return now += step; };
    options.frameLimit = frames;
    options.runWithoutWindow = true;
    options.afterFrame = afterFrame;
    Engine::GetInstance()->RunLoop(options);
}
