#pragma once

#include "Scene.h"

// The shooting range. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneShootingRange : public Scene {
public:
    SceneShootingRange(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
