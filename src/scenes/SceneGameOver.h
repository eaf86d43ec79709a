#pragma once

#include "Scene.h"

// The game-over screen: what it shows and which buttons it offers come from
// its scene file; it puts the view where the levels have it and leaves the
// cursor as it finds it.
class SceneGameOver : public Scene {
public:
    SceneGameOver(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Exit() override;
};
