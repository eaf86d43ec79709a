#pragma once

#include "Scene.h"

// The main menu. Its own logic comes later; for now it
// only loads and unloads its scene file where the shared bodies do.
class SceneMenu : public Scene {
public:
    SceneMenu(SceneManager* owner, int sceneIndex);
    void Exit() override;
};
