#pragma once

#include "Scene.h"

// The credits pages. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneCredits : public Scene {
public:
    SceneCredits(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
