#pragma once

#include "Scene.h"

// The shop between levels. Its scene logic comes later; for now it is entered and left empty.
class SceneShop : public Scene {
public:
    SceneShop(SceneManager* owner, int sceneIndex);
};
