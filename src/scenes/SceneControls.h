#pragma once

#include "Scene.h"

class Engine;
class GameObjectManager;
class Input;

// The controls screen: its scene file brings the picture and the buttons;
// the scene adds the cursor trail and keeps the menu's camera and cursor.
class SceneControls : public Scene {
public:
    SceneControls(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
};
