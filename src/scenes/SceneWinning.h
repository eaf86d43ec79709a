#pragma once

#include "Scene.h"

// The winning slideshow. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneWinning : public Scene {
public:
    SceneWinning(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
