#pragma once

#include <memory>

#include "AkSoundEngine.h"
#include "CAkFilePackageLowLevelIOBlocking.h"
#include "ISystem.h"

// The binding to the sound engine: start-up with the banks and the listener,
// one render and the two volume parameters per frame, and the teardown.
// Cues themselves are posted by scenes and behaviours on `listener`.
class AudioSystem : public ISystem {
public:
    static AudioSystem* GetInstance();

    void Init() override;
    void Update(float dt) override;
    void Draw() override {}
    void Shutdown() override;

    // The settings menu's mute toggle and the window-focus changes. They only
    // write the fields below; Update applies them.
    void ToggleMute();
    void OnFocusLost();
    void OnFocusGained();

    AkBankID initBankId = AK_INVALID_BANK_ID;
    AkBankID mainBankId = AK_INVALID_BANK_ID;
    float volume1 = 75.0f;
    float volume2 = 75.0f;
    float savedVolume1 = 75.0f;
    float savedVolume2 = 75.0f;
    bool muted = false;
    bool focusMuted = false;
    const AkGameObjectID listener = 0;
    const AkGameObjectID emitter = 1;
    const AkGameObjectID listener2 = 2;
    // Read by the sound engine from its own loading code; lives as long as this record.
    CAkFilePackageLowLevelIOBlocking ioHook;

private:
    AudioSystem() : ISystem(SystemType::AudioSystem) {}
    friend struct std::default_delete<AudioSystem>;

    // How far Init got (the number of its steps that succeeded), so that
    // Shutdown undoes only what started.
    int stepsDone = 0;
};
