/*
 * Counts down delay and moves one frame forward when it runs out, writing the new index into the
 * owner's Sprite. Read or Play sets the range and the flags; Update then advances by at most one
 * cell per call, and at the end it either wraps to frameStart or stops the run.
 */
#include "Animation.h"

#include <cstdint>

#include "GameObject.h"
#include "Sprite.h"

using namespace JsonRead;

std::unique_ptr<Component> Animation::Clone() const
{
    auto copy = std::make_unique<Animation>();
    copy->frameIndex = frameIndex;
    copy->frameCount = frameCount;
    copy->delay = delay;
    copy->frameDuration = frameDuration;
    copy->running = running;
    copy->looping = looping;
    copy->finished = finished;
    copy->frameStart = frameStart;
    copy->frameEnd = frameEnd;
    return copy;
}

void Animation::Read(const JsonValue& root)
{
    const JsonValue* block = FindObject(FindObject(&root, "Sprite"), "Animation");
    if (!block) {
        return;
    }
    frameIndex = Integer(block, "FrameIndex");
    frameStart = Integer(block, "FrameStart");
    frameEnd = Integer(block, "FrameEnd");
    frameCount = Integer(block, "FrameCount");
    delay = Float(block, "FrameDelay");
    frameDuration = Float(block, "FrameDuration");
    running = Bool(block, "IsRunning");
    looping = Bool(block, "IsLooping");
}

void Animation::Update(float dt)
{
    // Cleared before the running test, so the flag lasts one update even when the animation has
    // stopped.
    finished = false;
    if (!running) {
        return;
    }
    delay -= dt;
    if (delay > 0.0f) {
        return;
    }
    // Unsigned steps and comparison: a negative end never ends the range,
    // and an index below -1 counts as past the end.
    const auto next = static_cast<std::uint32_t>(frameIndex) + 1u;
    frameIndex = static_cast<int>(next);
    // With frameEnd 4, index 3 gives next 4: a loop goes to frameStart, a single run stays at 3.
    if (next >= static_cast<std::uint32_t>(frameEnd)) {
        if (looping) {
            frameIndex = frameStart;
        } else {
            running = false;
            frameIndex = static_cast<int>(static_cast<std::uint32_t>(frameEnd) - 1u);
        }
        finished = true;
        if (!looping) {
            delay = 0.0f;
            return;  // the last cell was already shown on the previous step
        }
    }
    if (owner) {
        if (auto* sprite = owner->GetComponent<Sprite>(ComponentType::Sprite)) {
            sprite->frame = frameIndex;
        }
    }
    // Adding instead of assigning keeps the overshoot: delay -0.02 with duration 0.1 leaves a wait
    // of 0.08.
    delay += frameDuration;
}

// delay is not touched, so the first step comes when the countdown left from before runs out.
void Animation::Play(int start, int end, int first, bool loop)
{
    frameStart = start;
    frameEnd = end;
    frameIndex = first;
    running = true;
    looping = loop;
    finished = false;
}
