#pragma once

#include <memory>

#include "AkMemoryMgr.h"
#include "AkMusicEngine.h"
#include "AkSpatialAudio.h"
#include "SoundEngineCore.h"
#include "StreamManager.h"

// The process-wide state of our sound engine, like an operating system's
// audio service: which managers run, and the objects behind them.
class SoundPlatform {
public:
    static SoundPlatform& Get();

    bool memoryInitialized = false;
    AkMemSettings memorySettings;
    std::unique_ptr<StreamManager> streamManager;
    std::unique_ptr<SoundEngineCore> soundEngine;
    bool musicInitialized = false;
    AkMusicSettings musicSettings;
    bool spatialInitialized = false;
    AkSpatialAudioInitSettings spatialSettings;

private:
    SoundPlatform() = default;
};
