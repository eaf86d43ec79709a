#pragma once

#include "AkSoundEngine.h"
#include "Scene.h"

class AudioSystem;
class Engine;
class GameObjectManager;
class Input;

// The slideshow's state. WinningPanel is 1 while the first picture shows,
// then 2 to 5 (5: ended, the win screen takes over), and 0 outside the
// slideshow. The others live for the whole run: the first music starts on
// the first win only, and the hold of the fourth picture is never re-armed.
extern int WinningPanel;
extern float WinningAlpha;
extern float WinningHold;
extern bool WinningMusicStart;
extern bool WinningMusicEnd;

// Five pictures that slide, cross-fade, drop and hold after the last level
// is won, while the music turns back to the menu's. It never leaves by
// itself: the win screen's button returns to the main menu.
class SceneWinning : public Scene {
public:
    SceneWinning(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    // Clears WinningPanel first: the win screen watches again from here on.
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
    AudioSystem* audioSystem = nullptr;

private:
    void PostMusic(AkStateID state);
};
