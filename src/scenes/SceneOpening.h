#pragma once


#include "AkSoundEngine.h"
#include "Scene.h"

class AudioSystem;
class Engine;
class GameObjectManager;
class Input;

// The opening slideshow's state; it lives for the whole run, so the music
// starts only on the first visit.
extern int OpeningState;
extern float OpeningAlpha;
extern bool OpeningMusicStart;
extern bool OpeningMusicSwitch;

// Four panels that slide or zoom and fade out in turn while the music
// starts; ends in the main menu.
class SceneOpening : public Scene {
public:
    static constexpr int kMenuScene = 2;

    SceneOpening(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
    AudioSystem* audioSystem = nullptr;

private:
    void PostMusic(AkStateID state);
};
