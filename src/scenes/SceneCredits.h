#pragma once

#include "Scene.h"

// The credits pages. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneCredits : public Scene {
public:
    SceneCredits(SceneManager* owner, int sceneIndex);
    void Load() override;
    void Exit() override;
};
