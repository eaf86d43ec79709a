#pragma once

#include "SceneReference.h"

// Level 4. Its level logic comes later; for now it is entered and left empty.
class SceneLevel4 : public SceneReference {
public:
    SceneLevel4(SceneManager* owner, int sceneIndex);
};
