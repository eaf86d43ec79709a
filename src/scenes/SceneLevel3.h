#pragma once

#include "SceneReference.h"

// Level 3. Its level logic comes later; for now it is
// entered empty and unloads through the shared level exit.
class SceneLevel3 : public SceneReference {
public:
    SceneLevel3(SceneManager* owner, int sceneIndex);
};
