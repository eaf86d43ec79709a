#pragma once

#include "Scene.h"

// The winning slideshow. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneWinning : public Scene {
public:
    SceneWinning(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
