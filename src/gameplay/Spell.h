#pragma once

#include <array>
#include <memory>

#include "Behavior.h"
#include "SpellElement.h"
#include "SpellType.h"
#include "Stats.h"

class GameObject;
class Transform;

// Speed (units per second), damage and lifetime (seconds) of one spell kind,
// from its block of the spell stats file.
struct SpellKindStats {
    float speed = 0.0f;
    float damage = 0.0f;
    float lifeTimer = 0.0f;
};

// The spell stats file's 27 values by SpellType 0 to 8, read at the first cast
// of the run ("./Stats/Stats_Spells"); SpellStatsRead is set by that attempt
// even when the file is missing, so it is tried once per run.
extern bool SpellStatsRead;
extern std::array<SpellKindStats, SpellType::kKindCount> SpellStats;
// Damage bought in the shop, added to every spell cast.
extern int SpellDamageBonus;
// One countdown shared by every water fractal's ripple rings.
extern float WaterRippleTimer;

// The behaviour of a "Spell" object in flight, and also a caster: a record on
// no object that says what to cast (type) and from where (origin's position
// and facing). Cast launches a new "Spell" object from a caster.
class Spell : public Behavior, public Stats {
public:
    // The factory's "Spell": nothing to cast yet; the first update enters 0.
    Spell();
    // A caster of `kind` from `from`, ready for Cast (casterId 0).
    Spell(GameObject* from, int kind);
    // A copy keeps what to cast and from where; flight values start afresh.
    Spell(const Spell& other);
    Spell& operator=(const Spell&) = delete;

    std::unique_ptr<Component> Clone() const override;

    // On a caster: creates a "Spell" object at origin's position, flying along
    // its facing with this kind's stats plus SpellDamageBonus. The new spell,
    // or null when none was launched.
    Spell* Cast();
    // On a caster: takes t's stats into this caster and gives the new spell
    // t's element and flight frames. Nothing without Animation and Sprite.
    void SetupType(int t, GameObject* object, Spell* spell);
    // Stores the 27 stats; a missing block or member reads as 0.
    void Read(const JsonValue& root) override;

    // State 9 starts the dying look: off every layer test, the two frames
    // after the flight loop once, half opacity.
    void OnEnter() override;
    // Lifetime, the fractals' own motion, the trail.
    void OnUpdate(float dt) override;
    void OnExit() override {}
    // Dies on an enemy; a Light spell turns an element spell into a fan.
    void OnCollision(GameObject* other) override;

    // Places and fires the hit-burst layer of kind k's element at where.
    static void HitBurst(const Transform& where, int kind);

    GameObject* origin = nullptr;
    // -1 until a caster is built; Cast refuses a record without one.
    int casterId = -1;
    int type = SpellType::None;
    int element = SpellElement::None;
    // On a caster, the speed of what it casts; a spell flies by its velocity.
    float speed = 800.0f;
    float damage = 0.0f;
    float lifetime = 3.0f;
};
