#pragma once

#include "SceneReference.h"

// Level 2. Its level logic comes later; for now it is
// entered empty and unloads through the shared level exit.
class SceneLevel2 : public SceneReference {
public:
    SceneLevel2(SceneManager* owner, int sceneIndex);
};
