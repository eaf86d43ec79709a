#pragma once

#include <memory>

#include "Behavior.h"
#include "Enemy.h"
#include "Stats.h"

class Animation;
class AudioSystem;
class Sprite;
class Transform;

// The skully's states, as Behavior state numbers.
namespace SkullyState {
constexpr int Start = 0;
constexpr int Idle = 1;
constexpr int Shoot = 3;  // lasts one update
constexpr int Hit = 6;
constexpr int Death = 7;
}  // namespace SkullyState

// The skull that patrols up and down on the right of level 4 and now and then
// spits a fire shot to the left. It dies by spells, or with the HoC boss.
class SkullyBehavior : public Behavior, public Stats, public Enemy {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_Skully";
    static constexpr const char* kShotName = "ENEMY_SkullyShot";

    // Shared by every skully. The patrol flags are set from each skully's own
    // height and move them all, so skullies at different heights steer each
    // other.
    static inline float SkullySpeed = 50.0f;  // "Speed", units per second
    static inline bool SkullyMovingUp = false;
    static inline bool SkullyMovingDown = true;
    // Cleared by the death cue, set again when a skully's death ends or when
    // the one that posted it leaves mid-death.
    static inline bool SkullyDeathCueArmed = true;

    SkullyBehavior() : Behavior(-1, SkullyState::Start) {}

    // A copy of every field and the states, but not the cached components,
    // which belong to the source's object.
    std::unique_ptr<Component> Clone() const override;
    // A skully that leaves mid-death after posting the death cue re-arms it,
    // or no later skully death would be heard.
    void Finalize() override;
    // Every entry looks the audio system up; with the state still -1 (the
    // factory's early call, no owner yet) that is all it does.
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    // Spell hits only; nothing while dying.
    void OnCollision(GameObject* other) override;
    // "Health" and "Damage" (integers), "Speed" (class-wide) and "Firerate";
    // a missing key leaves its value.
    void Read(const JsonValue& root) override;

    // Creates one shot 50 units to the left when a player exists.
    void Shoot() const;

    int maxHealth = 1;
    int health = 1;
    AudioSystem* audioSystem = nullptr;  // not owned; may be null
    float fireInterval = 0.75f;
    float fireTimer = 0.75f;
    Animation* cachedAnimation = nullptr;  // the owner's, taken on Start
    Sprite* cachedSprite = nullptr;        // the owner's, taken on Start

private:
    void EnterStart();
    void Patrol(Transform& transform, float dt) const;
    void DeathUpdate();
    // Hit and Death end when their animation has: finished this update, or
    // stopped or missing, since a finish can be missed when a hit lands in
    // the same pass.
    bool AnimationOver() const;
    void Play(int start, int end, bool loop) const;
    void Aura(const Transform& transform) const;

    // This skully cleared SkullyDeathCueArmed and has not set it again.
    bool postedDeathCue = false;
};
