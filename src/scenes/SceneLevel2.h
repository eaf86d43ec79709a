#pragma once

#include "SceneReference.h"

// Level 2. Its level logic comes later; for now it is entered and left empty.
class SceneLevel2 : public SceneReference {
public:
    SceneLevel2(SceneManager* owner, int sceneIndex);
};
