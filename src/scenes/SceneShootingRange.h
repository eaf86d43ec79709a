#pragma once

#include "Scene.h"

class Engine;
class GameObjectManager;
class Input;

// A test scene: '1' spawns an eye, '2' a dog, '9' starts the range afresh.
class SceneShootingRange : public Scene {
public:
    static constexpr int kEyeKey = '1';
    static constexpr int kDogKey = '2';
    static constexpr int kRestartKey = '9';
    static constexpr int kRangeScene = 5;

    SceneShootingRange(SceneManager* owner, int sceneIndex);
    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    // Cached on entry.
    Engine* engine = nullptr;
    GameObjectManager* objectManager = nullptr;
    Input* input = nullptr;
};
