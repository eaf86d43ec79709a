#pragma once

#include "Scene.h"

// The shooting range. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneShootingRange : public Scene {
public:
    SceneShootingRange(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
