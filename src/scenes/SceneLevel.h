#pragma once

#include "Scene.h"

// The stand-alone level. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneLevel : public Scene {
public:
    SceneLevel(SceneManager* owner, int sceneIndex);
    void Exit() override;
};
