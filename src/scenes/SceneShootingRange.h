#pragma once

#include "Scene.h"

// The shooting range. Its scene logic comes later; for now it is entered and left empty.
class SceneShootingRange : public Scene {
public:
    SceneShootingRange(SceneManager* owner, int sceneIndex);
};
