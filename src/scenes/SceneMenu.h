#pragma once

#include "Scene.h"

class AudioSystem;
class Engine;
class GameObjectManager;
class Input;

// The menu's music state and event go out at its next update; set by every entry.
extern bool MenuMusicPending;
// The menu has disabled its five buttons because a sub-menu covers it. Kept
// across scene changes: the menu's first update without a sub-menu clears it.
extern bool MenuButtonsLocked;

// The main menu: the scene file brings the backdrop, the emitter and the five
// buttons; the scene adds the cursor trail, the music on every entry and the
// lock that keeps clicks on a shown pause sub-menu from reaching the buttons
// beneath it.
class SceneMenu : public Scene {
public:
    static constexpr const char* kButtons[] = {"menu_playbutton", "menu_settingsbutton", "menu_helpbutton",
                                               "menu_creditsbutton", "menu_quitbutton"};

    SceneMenu(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
    // Looked up every frame.
    AudioSystem* audioSystem = nullptr;

private:
    void SetButtonsEnabled(bool enabled) const;
};
