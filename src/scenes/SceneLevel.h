#pragma once

#include "Scene.h"

// The stand-alone level. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneLevel : public Scene {
public:
    SceneLevel(SceneManager* owner, int sceneIndex);
    void Exit() override;
};
