#pragma once

#include "SceneReference.h"

// Level 4. Its level logic comes later; for now it is
// entered empty and unloads through the shared level exit.
class SceneLevel4 : public SceneReference {
public:
    SceneLevel4(SceneManager* owner, int sceneIndex);
};
