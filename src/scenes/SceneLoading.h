#pragma once

#include <string>
#include <vector>

#include "Scene.h"

class Camera;
class GameObjectManager;

// Shows the loading screen while it fills the archetype cache from the
// preload lists, one group per frame, and then moves on to the opening.
class SceneLoading : public Scene {
public:
    static constexpr const char* kPreloadListPath = "../data/PreLoader.json";
    static constexpr int kOpeningScene = 13;

    SceneLoading(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Unload() override;
    void Exit() override;

    GameObjectManager* objectManager = nullptr;
    Camera* camera = nullptr;
    // Groups still to load; the last one goes first.
    std::vector<std::string> groups;
};
