#pragma once

#include <array>
#include <memory>

#include "Behavior.h"

class Input;
class Sprite;

// The key each spell icon watches, by its "Element": U, J, I, K. Not in
// spell order: the icons sit light, electric, fire, water on screen.
inline constexpr std::array<int, 4> SpellIconKeys = {85, 74, 73, 75};

// One of the four spell icons of a level: normal until its key is the one
// that selects the spell, then highlighted until another spell key does.
// Steps per update, so it answers keys while the game is paused.
class UISpellIconBehavior : public Behavior {
public:
    static constexpr int kStart = 0;
    static constexpr int kNormal = 1;
    static constexpr int kHighlighted = 2;
    // The sheet holds the four normal icons, then the four highlighted ones.
    static constexpr int kHighlightOffset = 4;

    // An index outside SpellIconKeys watches U, like a missing "Element".
    explicit UISpellIconBehavior(int element = 0);

    std::unique_ptr<Component> Clone() const override;
    void Finalize() override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}

    int key;                   // SpellIconKeys[iconIndex]
    int iconIndex;             // the icon's column of the sheet, 0 to 3
    Sprite* sprite = nullptr;  // the owner's, not owned; taken on entering 0
    Input* input = nullptr;    // taken on entering 0
};
