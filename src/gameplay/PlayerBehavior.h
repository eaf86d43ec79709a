#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Behavior.h"
#include "Spell.h"
#include "Stats.h"
#include "Vec4.h"

class Animation;
class GraphicsSystem;
class Input;
class Transform;
class UIHealthBehavior;
class UIShieldBehavior;

// The player's states, as Behavior state numbers.
namespace PlayerState {
constexpr int Idle = 0;
constexpr int Walk = 1;
constexpr int Dash = 2;  // lasts one update
constexpr int Charge = 3;
constexpr int ChargeWalk = 4;
constexpr int Cast = 5;
constexpr int Hurt = 6;
constexpr int Death = 7;
}  // namespace PlayerState

// Program-wide player state: shared by every player object and kept for the
// whole run, so the next level's player starts where the last one left off.
extern int PlayerMaxHealth;  // each level's starting health; from StartHP
extern int PlayerMaxShield;  // each level's starting shield; from StartShield
extern int DashCharges;
extern bool DashChargesFull;  // while set the recharge countdown stands still
extern int SelectedSpell;     // SpellType 0..3 cast next
extern float PlayerSpeed;     // units per second; MoveSpeed at the first update of the run
extern bool GodMode;
extern bool CameraShake;
extern float CameraShakeTimer;
extern int CameraShakeStep;
// Each state starts its animation on its next update while its flag is set.
extern bool IdleAnimStart;
extern bool WalkAnimStart;
extern bool ChargeAnimStart;
extern bool ChargeWalkAnimStart;
extern bool CastAnimStart;
extern bool HurtStart;
extern bool DeathStart;
// "./Stats/Stats_Player"; 0 until read.
extern float PlayerStartHP;
extern float PlayerStartShield;
extern float PlayerMoveSpeed;
extern float PlayerCastSpeed;       // seconds per frame of the cast animation
extern float PlayerSpellHoldSpeed;  // walking speed while a spell is charged

// The mage: walks, dashes, charges and casts the selected spell through one
// of its four casters. It moves by writing its Transform, never its Physics.
class PlayerBehavior : public Behavior, public Stats {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_Player";

    PlayerBehavior();

    // Work done once per reading of the object file (clones skip it): the
    // stats file, the level maxima, and the entry into Idle.
    void OnFileRead();

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    // Walls and decoration block; an ENEMY's contact lowers the shield while
    // it absorbs, else the health, and asks for Hurt.
    void OnCollision(GameObject* other) override;
    // A missing key reads as 0; the values are program-wide.
    void Read(const JsonValue& root) override;
    // A level's start: full counts from the program-wide maxima, a negative
    // maximum counting as 0, and an absorbing shield.
    void StartLevel();

    GraphicsSystem* graphicsSystem = nullptr;
    bool facingRight = true;
    float invulnerableTime = 1.0f;
    float invulnerableTimer = 1.0f;
    float blinkInterval = 0.05f;
    float blinkTimer = 0.05f;
    float dashRegenTime = 4.0f;
    float dashRegenTimer = 4.0f;
    float shieldRegenTime = 10.0f;
    float shieldRegenTimer = 10.0f;
    bool invulnerable = false;
    std::uint32_t maxHealth = 0;
    std::uint32_t health = 0;
    std::uint32_t maxShield = 0;
    std::uint32_t shield = 0;
    // Not owned; looked up by name on every update while null.
    UIHealthBehavior* healthBar = nullptr;
    UIShieldBehavior* shieldBar = nullptr;
    bool initialised = false;
    bool shieldAbsorbs = true;
    // Indexed by SpellType 0 Light, 1 Fire, 2 Lightning, 3 Water.
    std::array<Spell, 4> casters;
    bool noDamage = false;
    bool blocked = false;

private:
    void DebugKeys(const Input& input);
    void Blink(float dt, float& alpha);
    void RechargeDash(float dt, float& alpha);
    void Shake(float dt);
    void FindBars();
    void RegenerateShield(float dt);
    void ShowHealth();
    void ShowShield();
    // Moves `position` by every held movement key and turns the facing with
    // A and D; true when one was held.
    bool Move(const Input& input, float speed, float factor, float dt, Vec4& position, Transform& transform);

    // The state handlers; `position` is the update's working position.
    void Idle(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position);
    void Walk(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position);
    void DashOnce(const Input& input, float dt, Transform& transform, Vec4& position);
    void ChargeStanding(const Input& input, Animation& animation);
    void ChargeWalking(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position);
    void CastSpell(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position);
    void HurtUpdate(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position);
    void DeathUpdate(Animation& animation);
};
