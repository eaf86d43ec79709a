#pragma once

#include <memory>

#include "Component.h"
#include "JsonRead.h"

// Steps the owner's Sprite frame through [frameStart, frameEnd) every
// frameDuration seconds, wrapping or stopping at the end. Behaviours play
// animations by writing these fields directly.
class Animation : public Component {
public:
    Animation() : Component(ComponentType::Animation) {}
    std::unique_ptr<Component> Clone() const override;
    void Update(float dt) override;

    // Fills the fields from the root's "Sprite"."Animation" block, if any.
    void Read(const JsonValue& root);
    // Runs the cells [start, end) from `first`. Clears `finished`, which told
    // of the animation played before: read after the start, it would end the
    // new one at once.
    void Play(int start, int end, int first, bool loop);

    int frameIndex = 0;
    int frameCount = 0;
    // Seconds left until the next step; overshoot carries into the next countdown.
    float delay = 0.0f;
    float frameDuration = 0.0f;
    bool running = false;
    bool looping = false;
    // True only in the update in which the end was reached.
    bool finished = false;
    int frameStart = 0;
    // One past the last cell.
    int frameEnd = 0;
};
