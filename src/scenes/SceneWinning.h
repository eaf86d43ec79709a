#pragma once

#include "Scene.h"

// The winning slideshow. Its scene logic comes later; for now it is entered and left empty.
class SceneWinning : public Scene {
public:
    SceneWinning(SceneManager* owner, int sceneIndex);
};
