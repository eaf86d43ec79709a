#pragma once

#include <memory>

#include "Behavior.h"

// The bars' frames and ornaments: a behaviour so the files can name one, with
// nothing of its own to do.
class UIBarDecor : public Behavior {
public:
    UIBarDecor() : Behavior(-1, 0) {}
    std::unique_ptr<Component> Clone() const override;

    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
};
