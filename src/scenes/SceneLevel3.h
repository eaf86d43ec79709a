/*
 * Declares level 3 as a variant of the shared level scene.
 */
#pragma once

#include "SceneReference.h"

class SceneLevel3 : public SceneReference {
public:
    SceneLevel3(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
};
