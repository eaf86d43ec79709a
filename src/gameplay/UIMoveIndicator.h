#pragma once

#include <memory>

#include "Behavior.h"

// The arrow that blinks at the right edge once an area is cleared. Only its
// switch lives here so far; the waves and the level scene write it.
class UIMoveIndicator : public Behavior {
public:
    UIMoveIndicator() : Behavior(-1, 0) {}

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}

    bool show = false;  // the arrow blinks while set
};
