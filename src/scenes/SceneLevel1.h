#pragma once

#include "SceneReference.h"

// Level 1. Its level logic comes later; for now it is
// entered empty and unloads through the shared level exit.
class SceneLevel1 : public SceneReference {
public:
    SceneLevel1(SceneManager* owner, int sceneIndex);
};
