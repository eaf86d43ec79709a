#pragma once

#include "Scene.h"

// The main menu. Its own logic comes later; for now it has
// only the shared scene bodies, and nothing calls its Load yet, so it is
// entered without objects.
class SceneMenu : public Scene {
public:
    SceneMenu(SceneManager* owner, int sceneIndex);
    void Exit() override;
};
