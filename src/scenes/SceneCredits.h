#pragma once

#include "Scene.h"

// The credits pages. Its scene logic comes later; for now it is entered and left empty.
class SceneCredits : public Scene {
public:
    SceneCredits(SceneManager* owner, int sceneIndex);
};
