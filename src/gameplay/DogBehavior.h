#pragma once

#include <memory>

#include "Behavior.h"
#include "Enemy.h"
#include "Stats.h"

class AudioSystem;

// The dog's states, as Behavior state numbers.
namespace DogState {
constexpr int Chase = 1;
constexpr int Pause = 2;
constexpr int Enter = 4;
constexpr int Hit = 6;
constexpr int Death = 7;
}  // namespace DogState

// Shared by every dog for the whole run.
extern float DogSpeed;         // units per second; every read of the stats file with "Speed" sets it
extern bool DogWalkAnimStart;  // the next dog update in Chase starts its run animation
extern bool DogDeathCueArmed;  // cleared when a death cue plays, set when a death ends

// The dog enemy ("ENEMY_Dog"): waits a moment, then runs at the player in
// axis-aligned legs re-aimed once a second, jumps away on touching the
// player, flashes when a spell hurts it and dies animated.
class DogBehavior : public Behavior, public Stats, public Enemy {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_Dog";

    DogBehavior() : Behavior(-1, DogState::Enter) {}

    // Work done once per reading of the object file (clones copy its
    // result): the stats file, then a random element unless one is set.
    void OnFileRead();

    std::unique_ptr<Component> Clone() const override;
    // A dog removed while dying, after its cue played, gives the cue back to
    // the other dogs: its death animation never ends to do so.
    void Finalize() override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject* other) override;
    // "Health" and "Damage" (integers) and "Speed"; a missing or mistyped
    // key leaves its value.
    void Read(const JsonValue& root) override;

    int maxHealth = 0;
    int health = 0;
    AudioSystem* audioSystem = nullptr;  // looked up on every entry; cues need none
    float chaseInterval = 1.0f;
    float chaseTimer = 1.0f;  // not reset when the chase starts
    float pauseTime = 0.75f;
    float pauseTimer = 0.75f;
    bool playerOnRight = false;
    bool dead = false;  // latched by the killing hit
    bool deathAnimStart = false;
    bool hitAnimStart = false;

private:
    bool deathCuePosted = false;  // this dog holds the class's death cue
};
