#pragma once

#include "Scene.h"

// The shop between levels. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneShop : public Scene {
public:
    SceneShop(SceneManager* owner, int sceneIndex);
    void Load() override;
};
