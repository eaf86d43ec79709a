#pragma once

#include <memory>

#include "Behavior.h"

class Sprite;

// The rock and tree borders along the level's bottom and top edges. Each
// wears the current level's look from its sheet and drifts slowly against
// the player's walking, the rocks faster than the trees, as if nearer.
// Both step per update, so they keep their look while the game is paused.
class UIBorderBehavior : public Behavior {
public:
    static constexpr int kStart = 0;
    // States 1 to 4 are the levels; 5 leads back to 1 (no level sets it).
    static constexpr int kLastLevel = 4;
    static constexpr int kWrap = 5;

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
    void Finalize() override;

    // The per-update drift: x -= the player's step x times the factor.
    void Parallax();

    Sprite* sprite = nullptr;      // the owner's, not owned; taken on entering 0
    int baseFrame = 0;             // the file's frame, taken on entering 0
    GameObject* player = nullptr;  // "player", looked up at every entry; not owned
    bool playerOffView = false;    // the player's x lies outside the camera's view

protected:
    // lookStep: cells between two levels' looks; driftPerUnit: border x
    // per unit the player walks.
    UIBorderBehavior(int lookStep, double driftPerUnit)
        : Behavior(-1, kStart), frameStep(lookStep), drift(driftPerUnit)
    {
    }

private:
    int frameStep;
    double drift;
};

// Three looks two cells apart (levels 1, 2, then 3 and 4 alike).
class UIRockBorderBehavior : public UIBorderBehavior {
public:
    static constexpr int kFrameStep = 2;
    static constexpr double kDrift = 0.000027;
    UIRockBorderBehavior() : UIBorderBehavior(kFrameStep, kDrift) {}
    std::unique_ptr<Component> Clone() const override;
};

// Three looks one cell apart, drifting slower than the rocks.
class UITreeBorderBehavior : public UIBorderBehavior {
public:
    static constexpr int kFrameStep = 1;
    static constexpr double kDrift = 0.000015;
    UITreeBorderBehavior() : UIBorderBehavior(kFrameStep, kDrift) {}
    std::unique_ptr<Component> Clone() const override;
};
