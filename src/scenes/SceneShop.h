#pragma once

#include "Scene.h"

// The shop between levels. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneShop : public Scene {
public:
    SceneShop(SceneManager* owner, int sceneIndex);
    void Load() override;
};
