/*
 * Declares level 1 as a variant of the shared level scene.
 */
#pragma once

#include "SceneReference.h"

class SceneLevel1 : public SceneReference {
public:
    SceneLevel1(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
};
