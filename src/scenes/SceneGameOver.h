#pragma once

#include "Scene.h"

// The game-over screen. Its scene logic comes later; for now it is entered and left empty.
class SceneGameOver : public Scene {
public:
    SceneGameOver(SceneManager* owner, int sceneIndex);
};
