/*
 * Declares level 4 as a variant of the shared level scene.
 */
#pragma once

#include "SceneReference.h"

class SceneLevel4 : public SceneReference {
public:
    SceneLevel4(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
};
