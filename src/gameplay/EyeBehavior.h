#pragma once

#include <memory>
#include <optional>

#include "Behavior.h"
#include "Enemy.h"
#include "Stats.h"
#include "ViewWrap.h"

class AudioSystem;
class Transform;

// The eye's states, as Behavior state numbers.
namespace EyeState {
constexpr int Start = 0;
constexpr int Fly = 1;
constexpr int Hit = 6;
constexpr int Death = 7;
}  // namespace EyeState

// Shared by every eye for the whole run.
extern bool EyeHitCueArmed;    // cleared when a hit cue plays; set by every eye update in Hit or Death
extern bool EyeDeathCueArmed;  // only the first eye death of a run has its cue

// The flying eye enemy ("eye_object"): flies straight at the player, wraps
// back into the band around the view, flashes when a spell hurts it, and
// dies when its health runs out or it touches the player.
class EyeBehavior : public Behavior, public Stats, public Enemy {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_Eye";

    EyeBehavior() : Behavior(-1, EyeState::Start) {}

    std::unique_ptr<Component> Clone() const override;
    // Every entry looks the player up again; Start reads the stats file and
    // picks the element. Nothing past the look-ups without Animation and Sprite.
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject* other) override;
    // "Health" and "Damage" (integers) and "Speed"; a missing or mistyped
    // key leaves its value.
    void Read(const JsonValue& root) override;

    bool playerOnRight = false;
    AudioSystem* audioSystem = nullptr;  // looked up on every entry; cues need none
    // Refreshed only on state entries, so an eye keeps steering at the last
    // place of a removed player (removed objects are never freed).
    GameObject* playerObject = nullptr;
    int maxHealth = 1;
    int health = 1;
    float speed = 150.0f;  // this eye's own

private:
    // One step straight at the player; an eye outside the band comes back
    // just inside its right edge first.
    void Steer(float dt, const std::optional<WrapBand>& band, Transform& transform);
};
