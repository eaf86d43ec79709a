#pragma once

#include <cstdint>
#include <functional>

// Runs the engine's real frame loop with a clock the test controls: every
// frame lasts exactly `stepNanoseconds`.
class FrameDriver {
public:
    explicit FrameDriver(std::int64_t stepNanoseconds) : step(stepNanoseconds) {}

    // Runs `frames` frames; `afterFrame` (optional) sees each frame's number.
    void Run(std::int64_t frames, const std::function<void(std::int64_t)>& afterFrame = {});
    void SetStep(std::int64_t stepNanoseconds) { step = stepNanoseconds; }

private:
    std::int64_t step;
    std::int64_t now = 0;
};
