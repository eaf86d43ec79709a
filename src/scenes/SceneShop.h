#pragma once

#include "Scene.h"

class Engine;
class GameObjectManager;
class Input;

// The number of the next shop visit of the current game; the main menu sets
// it back to 1, the shop's exit to the visit it showed + 1.
extern int ShopVisit;
// The visit the shop shows, taken from ShopVisit on entry.
extern int ShopThisVisit;
// The blink countdown shared by the three potions; never reset, so a hover
// carries on where the last one stopped.
extern float ShopBlinkTimer;
extern float ShopBlinkPeriod;
// Whether the health set, the shield set and the spells picture show; set by
// the blink timing and shown from the next update.
extern bool ShopBlinkHealth;
extern bool ShopBlinkShield;
extern bool ShopBlinkSpells;

// The shop between two levels: a cart picture per visit, three potions and
// their buy buttons that slide in from the left and show one button picture
// per pair, and the HUD part an upgrade would raise blinking while its potion
// is hovered. The purchase is the button's action, which leaves the shop.
class SceneShop : public Scene {
public:
    // Where the three potions and their buttons slide to.
    static constexpr float kTargets[3] = {-220.0f, 0.0f, 220.0f};
    // Units a frame, whatever the frame time.
    static constexpr float kSlideStep = 10.0f;

    SceneShop(SceneManager* owner, int sceneIndex);

    void Init() override;
    void Load() override;
    void Update(float dt) override;
    void Exit() override;

    Engine* engine = nullptr;
    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;

private:
    void ShowCart() const;
    void ShowBlinkingSets() const;
    void SlideIn() const;
    void SyncPairPictures() const;
    void TimeBlinks(float dt) const;
};
