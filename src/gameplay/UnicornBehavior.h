#pragma once

#include <memory>

#include "Behavior.h"

// A unicorn that runs across the view, moved by its file's Physics: once it
// has passed the left edge of the wrap band it comes back at the right one.
// It is scenery, not an enemy: no health, damage or collision response.
class UnicornBehavior : public Behavior {
public:
    // Built in its one state, so no OnEnter ever runs.
    UnicornBehavior() : Behavior(0, 0) {}

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override {}
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
};
