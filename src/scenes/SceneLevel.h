#pragma once

#include "Scene.h"

// The stand-alone level. Its scene logic comes later; for now it is entered and left empty.
class SceneLevel : public Scene {
public:
    SceneLevel(SceneManager* owner, int sceneIndex);
};
