#pragma once

#include <memory>
#include <string>

#include "Behavior.h"

class Transform;

// A HUD bar that sits right of its icon and shows value / maximum as its
// width. The width in the object file is a full bar.
class UIBarBehavior : public Behavior {
public:
    // Scales the bar to value / max of its full width. The value is held to
    // 0..max, so a count that wrapped below zero shows an empty bar rather
    // than a mirrored one; a max of 0 or less shows an empty bar.
    void SetValue(int value, int max);

    void OnEnter() override {}
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}

    // Not owned; found by name, then kept.
    Transform* iconTransform = nullptr;
    bool scaleRecorded = false;
    float fullScaleX = 0.0f;

protected:
    explicit UIBarBehavior(std::string icon) : Behavior(0, 0), iconName(std::move(icon)) {}

private:
    // The owner's Transform, after taking the full width from it once.
    Transform* RecordFullScale();
    void FollowIcon(Transform& bar);

    std::string iconName;
};
