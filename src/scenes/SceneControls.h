#pragma once

#include "Scene.h"

// The controls screen. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneControls : public Scene {
public:
    SceneControls(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Exit() override;
};
