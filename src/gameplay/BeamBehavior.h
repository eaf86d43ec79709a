#pragma once

#include <memory>

#include "Behavior.h"
#include "Enemy.h"
#include "Stats.h"

class AudioSystem;

// The skully shot's states, as Behavior state numbers.
namespace BeamState {
constexpr int Made = 0;
constexpr int Launch = 1;  // the first update
constexpr int Flying = 2;
}  // namespace BeamState

// The skully's fire shot: flies left for ten seconds, hurting the player it
// passes through, and vanishes when it meets an eye.
class BeamBehavior : public Behavior, public Stats, public Enemy {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_Skully";
    static constexpr float kLifetime = 10.0f;

    // Shared by every shot.
    static inline float BeamTravelSpeed = 200.0f;  // "FireTravelSpeed", units per second
    // The development keys' choice of look for new shots: 0 fire, 1 water,
    // 2 lightning.
    static inline int BeamElement = 0;

    // Reads the skully's stats file on every construction, a clone's too.
    BeamBehavior();

    // A fresh shot, as constructed: nothing of this one is copied.
    std::unique_ptr<Component> Clone() const override;
    // Launch sets the flight velocity, which the shot's Physics first uses
    // on its second frame.
    void OnEnter() override;
    // The development keys Z, X, C and V, the lifetime and the first look.
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject* other) override;
    // "FireDMG" (integer) and "FireTravelSpeed" (class-wide); a missing key
    // leaves its value.
    void Read(const JsonValue& root) override;

    AudioSystem* audioSystem = nullptr;  // not owned; may be null
    float lifeTimer = kLifetime;
    bool animStart = true;
};
