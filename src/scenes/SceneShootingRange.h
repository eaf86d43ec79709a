#pragma once

#include "Scene.h"

// The shooting range. Its spawn and restart keys come later; for now it
// loads its scene file on entry and unloads it on exit.
class SceneShootingRange : public Scene {
public:
    SceneShootingRange(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Exit() override;
};
