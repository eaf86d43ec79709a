#pragma once

#include <memory>

#include "Behavior.h"
#include "Enemy.h"
#include "Stats.h"

class AudioSystem;

// The HoC's states, as Behavior state numbers.
namespace HoCState {
constexpr int Start = 0;
constexpr int Idle = 1;
constexpr int Hit = 2;
constexpr int Death = 3;
}  // namespace HoCState

// A HoC boss has died this run; every skully dies on its next update, also
// one created later. Never cleared.
extern bool HoCDefeated;

// The boss of level 4: holds its place, takes every spell at its plain damage
// (element Light), flashes when hit and vanishes at once when its health runs
// out. Its numbers are fixed here; no design file is read.
class HoCBehavior : public Behavior, public Stats, public Enemy {
public:
    static constexpr int kHealth = 50;
    static constexpr int kDamage = 1;

    // One hit countdown for every boss: whichever finds it run out sets it
    // back for all.
    static inline float HoCHitTimer = 0.2f;
    static inline float HoCHitTime = 0.2f;
    // The death cue plays once per run.
    static inline bool HoCDeathCueArmed = true;

    HoCBehavior() : Behavior(-1, HoCState::Start) {}

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    // Takes spell hits even while dying; steps back from walls and away from
    // another boss or an eye.
    void OnCollision(GameObject* other) override;
    // "Health" and "Damage" (integers). Nothing calls it: the boss's numbers
    // are fixed.
    void Read(const JsonValue& root) override;

    int maxHealth = 0;
    int health = 0;
    AudioSystem* audioSystem = nullptr;  // not owned; may be null
    bool dead = false;                   // latched by the killing hit
    bool idleAnimStart = false;          // set when a hit ends
    bool hitAnimStart = false;
};
