#include "AudioSystem.h"

namespace {
std::unique_ptr<AudioSystem> instance;
}

AudioSystem* AudioSystem::GetInstance()
{
    if (!instance) {
        instance.reset(new AudioSystem());
    }
    return instance.get();
}
