#pragma once

#include <memory>

#include "Behavior.h"
#include "SpellElement.h"
#include "Stats.h"

class GameObject;

// A spell in flight, or a caster record. Only the record is here so far;
// casting and flight come with the player's spells.
class Spell : public Behavior, public Stats {
public:
    Spell();
    Spell(const Spell& other);
    Spell& operator=(const Spell&) = delete;

    std::unique_ptr<Component> Clone() const override;
    // On a caster record: a new "Spell" object of this record's type, cast
    // from its origin; null when nothing was launched.
    Spell* Cast();
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
    void Read(const JsonValue&) override {}

    GameObject* origin = nullptr;
    int casterId = -1;
    int type = -1;
    int element = SpellElement::None;
    float speed = 800.0f;
    float damage = 0.0f;
    float lifetime = 3.0f;
};
