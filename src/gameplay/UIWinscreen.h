#pragma once

#include <memory>

#include "Behavior.h"

class GameObjectManager;
class PauseMenu;
class SceneManager;
class Sprite;

// The end screen's behaviour. Its object lives on the PAUSE layer from
// start-up on, so it runs in every frame: it watches the play scenes for the
// player's loss and the winning slideshow for its last panel, then swaps the
// shared sheet's picture, opens EndMenu and fades the screen in.
class UIWinscreen : public Behavior {
public:
    static constexpr int kStart = 1;
    static constexpr int kWatching = 2;
    static constexpr int kWon = 4;
    static constexpr int kLost = 5;
    static constexpr const char* kLosePicture = "./ui/SB_LoseScreen_001.png";

    UIWinscreen() : Behavior(-1, kStart) {}

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}

    // One second from clear to opaque, screen and overlay together; stands
    // still while paused (dt 0).
    void FadeIn(float dt);

    Sprite* sprite = nullptr;
    GameObjectManager* objectManager = nullptr;
    float fade = -1.0f;
    Sprite* blackfadeSprite = nullptr;
    unsigned int loseTexture = 0;
    unsigned int winTexture = 0;
    // Texture ids are unsigned, so "none yet" cannot be a -1 id.
    bool texturesTaken = false;
    PauseMenu* pauseMenu = nullptr;
    SceneManager* sceneManager = nullptr;

private:
    void Start();
    void Watch();
    // Puts `texture` on the end screen's sheet, which its archetype shares.
    void ShowPicture(unsigned int texture) const;
    int CurrentSceneIndex() const;
};
