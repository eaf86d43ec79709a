#pragma once

#include "Scene.h"

// The game-over screen. Its own logic comes later; for now its
// Init runs its Load, which is still empty, so it is entered without objects.
class SceneGameOver : public Scene {
public:
    SceneGameOver(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Exit() override;
};
