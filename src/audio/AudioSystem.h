#pragma once

#include <memory>

#include "ISystem.h"

// The binding to the sound engine. Not built yet: every operation is empty.
class AudioSystem : public ISystem {
public:
    static AudioSystem* GetInstance();

    void Init() override {}
    void Update(float) override {}
    void Draw() override {}
    void Shutdown() override {}

private:
    AudioSystem() : ISystem(SystemType::AudioSystem) {}
    friend struct std::default_delete<AudioSystem>;
};
