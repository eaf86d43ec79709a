#pragma once

#include "Scene.h"

// The controls screen. Its own logic comes later; for now it
// loads its scene file on entry and unloads it on exit.
class SceneControls : public Scene {
public:
    SceneControls(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Exit() override;
};
