/*
 * Declares level 2 as a variant of the shared level scene.
 */
#pragma once

#include "SceneReference.h"

class SceneLevel2 : public SceneReference {
public:
    SceneLevel2(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
};
