#pragma once

#include "Scene.h"

class Camera;
class GameObject;
class GameObjectManager;
class Input;
class Transform;

// The makers' logo, then the audio logo, each three quarters of the view
// wide; a held key or mouse button skips to the loading scene.
class SceneSplash : public Scene {
public:
    static constexpr float kTarnLogoRatio = 0.281537f;
    static constexpr float kAudioLogoRatio = 0.92962963f;

    SceneSplash(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Camera* camera = nullptr;
    GameObjectManager* objectManager = nullptr;
    Transform* logoTransform = nullptr;
    GameObject* wwiseLogo = nullptr;
    GameObject* tarnLogo = nullptr;
    Input* input = nullptr;
    int nextScene = 12;
    // Set only here, so a second visit carries on where the first stopped.
    int step = 1;
    float timer = 0.0f;
    float duration = 3.5f;

private:
    bool SkipHeld() const;
};
