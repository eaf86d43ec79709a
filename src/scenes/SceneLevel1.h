#pragma once

#include "SceneReference.h"

// Level 1. Its level logic comes later; for now it is entered and left empty.
class SceneLevel1 : public SceneReference {
public:
    SceneLevel1(SceneManager* owner, int sceneIndex);
};
