#pragma once

#include "ISystem.h"

// Scene list and faded switches. Not built yet: every operation is empty.
class SceneManager : public ISystem {
public:
    explicit SceneManager(float* fadeValue) : ISystem(SystemType::SceneManager), fade(fadeValue) {}

    void Init() override {}
    void Update(float) override {}
    void Draw() override {}
    void Shutdown() override {}

    float* fade;
};
