#pragma once

#include "Scene.h"

// The game-over screen. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneGameOver : public Scene {
public:
    SceneGameOver(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Exit() override;
};
