#pragma once

#include "ISystem.h"
#include "XInput.h"

// Polls the first connected pad and derives stick magnitudes, angles and
// triggers. Nothing in the game acts on them yet.
class Gamepad : public ISystem {
public:
    static constexpr float kLeftDeadZone = 7849.0f;
    static constexpr float kRightDeadZone = 8689.0f;

    Gamepad() : ISystem(SystemType::Gamepad) {}

    void Init() override {}
    void Update(float dt) override;
    void Draw() override {}
    void Shutdown() override {}

    int controllerIndex = -1;
    platform::XINPUT_STATE padState;
    float rightMagnitude = 0.0f;
    float leftMagnitude = 0.0f;
    float rightAngle = 0.0f;
    float leftAngle = 0.0f;
    float rightTrigger = 0.0f;
    float leftTrigger = 0.0f;
};
