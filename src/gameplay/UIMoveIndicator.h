#pragma once

#include <memory>

#include "Behavior.h"

class Sprite;

// The arrow at the right edge that blinks once an area is cleared: the waves
// set `show`, the level clears it when the player walks on. The blink steps
// per update, not by dt, so it keeps going while the game is paused.
class UIMoveIndicator : public Behavior {
public:
    static constexpr int kStart = 0;
    static constexpr int kHidden = 1;
    static constexpr int kBlinking = 2;
    // Opacity per update: about 100 updates from full to clear.
    static constexpr double kBlinkStep = 0.01;

    UIMoveIndicator() : Behavior(-1, kStart) {}

    std::unique_ptr<Component> Clone() const override;
    void Finalize() override { sprite = nullptr; }
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}

    Sprite* sprite = nullptr;  // the owner's, not owned; taken on entering 0
    bool show = false;         // the arrow blinks while set
    // The blink's opacity is going up. Kept across a hide, so the next
    // showing carries on in the same direction.
    bool rising = false;
};
