#pragma once

#include "Scene.h"

// The main menu. Its scene logic comes later; for now it is entered and left empty.
class SceneMenu : public Scene {
public:
    SceneMenu(SceneManager* owner, int sceneIndex);
};
