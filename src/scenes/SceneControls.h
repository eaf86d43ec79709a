#pragma once

#include "Scene.h"

// The controls screen. Its scene logic comes later; for now it is entered and left empty.
class SceneControls : public Scene {
public:
    SceneControls(SceneManager* owner, int sceneIndex);
};
