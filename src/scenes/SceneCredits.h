#pragma once

#include "Scene.h"

class Engine;
class GameObjectManager;
class Input;

// The credits page shown, 0 to 3; 4 ends the credits. Raised by the
// "CreditsNext" button action.
extern int CreditsPage;

// Four full-view pages, one shown at a time; a button turns the page, and
// the page after the last leads back to the main menu.
class SceneCredits : public Scene {
public:
    static constexpr int kMenuScene = 2;
    static constexpr int kEndPage = 4;

    SceneCredits(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
};
