/*
 * Runs the player as a state machine: an update handles debug keys, spell choice, timers and
 * camera shake, then the current state's handler, which reads keys, moves a working position and
 * names the next state. The program-wide start flags carry a request from one state to the next,
 * whose handler clears its flag once the animation has been started. Collisions push the player
 * back from walls, lower shield or health and ask for Hurt; the Hurt update then plays the cues,
 * refreshes the bars and decides on death. Emitter layers are switched on state entry and follow
 * the player at the end of an update.
 */
#include "PlayerBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "AkSoundEngine.h"
#include "Animation.h"
#include "Enemy.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "Sprite.h"
#include "Transform.h"
#include "UIHealthBehavior.h"
#include "UIMoonTimerBehavior.h"
#include "UIShieldBehavior.h"
#include "VirtualKeys.h"

// Both maxima stand at 3 until OnFileRead replaces them with the values from the stats file.
int PlayerMaxHealth = 3;
int PlayerMaxShield = 3;
int DashCharges = 3;
bool DashChargesFull = true;
int SelectedSpell = 0;
float PlayerSpeed = 0.0f;
bool GodMode = false;
bool CameraShake = false;
// Equal to kShakeTime, so the opening step of the first shake already passes its test on the first
// Shake call.
float CameraShakeTimer = 0.2f;
int CameraShakeStep = 0;
// Set from the beginning so that the first Idle update starts the idle frames; the other start
// flags wait for a state change to raise them.
bool IdleAnimStart = true;
bool WalkAnimStart = false;
bool ChargeAnimStart = false;
bool ChargeWalkAnimStart = false;
bool CastAnimStart = false;
bool HurtStart = false;
bool DeathStart = false;
float PlayerStartHP = 0.0f;
float PlayerStartShield = 0.0f;
float PlayerMoveSpeed = 0.0f;
float PlayerCastSpeed = 0.0f;
float PlayerSpellHoldSpeed = 0.0f;

namespace {

// PlayerSpeed takes MoveSpeed once per run, at the first player update.
bool playerSpeedSet = false;

constexpr int kMaxDashCharges = 3;
constexpr float kPlayerScale = 80.0f;
// A dash lasts a single update, so its length depends on that update's dt: at a speed of 300 and a
// dt of 0.016 it covers 300 * 20 * 0.016 = 96 units.
constexpr float kDashFactor = 20.0f;
constexpr float kShakeTime = 0.2f;
// CastSpell puts this pace back when it leaves for Idle or Walk, because StartAnimation does not
// touch the frame time and the casting pace would otherwise carry over.
constexpr float kAfterCastFrameTime = 0.1f;
// These four are trigger frames. Each must lie in the range its state passes to StartAnimation (27
// in 23 to 28, 11 in 11 to 18, 48 in 44 to 49, 65 in 55 to 66), or the cast, footstep, recovery or
// removal waiting for it would not happen.
constexpr int kCastFrame = 27;
constexpr int kFootstepFrame = 11;
constexpr int kHurtLastFrame = 48;
constexpr int kDeathLastFrame = 65;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;
// The debug keys raise the maxima no further: a count above the int range
// would reach the level setup and the bars as a negative number, and a
// wrapped health must stay above its maximum to be noticed.
constexpr std::uint32_t kTopCount = static_cast<std::uint32_t>(std::numeric_limits<int>::max());

constexpr int kKeyW = 'W';
constexpr int kKeyA = 'A';
constexpr int kKeyS = 'S';
constexpr int kKeyD = 'D';
using KeyGroup = std::array<int, 4>;
constexpr KeyGroup kMoveKeys = {kKeyW, kKeyA, kKeyS, kKeyD};
// In SpellType order: U Light, I Fire, J Lightning, K Water.
constexpr KeyGroup kSpellKeys = {'U', 'I', 'J', 'K'};
constexpr int kKeyF2 = platform::VK_F1 + 1;
constexpr int kKeyF5 = platform::VK_F1 + 4;
constexpr int kKeyF7 = platform::VK_F1 + 6;
constexpr int kKeyF8 = platform::VK_F1 + 7;
constexpr int kKeyF9 = platform::VK_F1 + 8;
constexpr int kKeyF10 = platform::VK_F1 + 9;

// Only exactly held (1) counts as held and exactly up (0) as up: a key in its
// pressed or released update is neither.
bool Held(const Input& input, int key) { return input.GetKey(key) == KeyState::Held; }
bool Pressed(const Input& input, int key) { return input.GetKey(key) == KeyState::Pressed; }
bool Released(const Input& input, int key) { return input.GetKey(key) == KeyState::Released; }

// Not the opposite of AllUp: with one key just pressed or just released and the rest up, both
// return false, and a caller that tests both takes neither branch in that update.
bool AnyHeld(const Input& input, const KeyGroup& keys)
{
    for (const int key : keys) {
        if (Held(input, key)) {
            return true;
        }
    }
    return false;
}

bool AllUp(const Input& input, const KeyGroup& keys)
{
    for (const int key : keys) {
        if (input.GetKey(key) != KeyState::Up) {
            return false;
        }
    }
    return true;
}

bool AnyPressed(const Input& input, const KeyGroup& keys)
{
    for (const int key : keys) {
        if (Pressed(input, key)) {
            return true;
        }
    }
    return false;
}

// Truncated toward zero, clamped to the int range; NaN gives 0.
int TruncatedToInt(float value)
{
    // Tested first because every ordering comparison with NaN is false, so it would slip past both
    // limits into a cast with no defined result.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int has no exact float, so the test uses 2^31 with >=; values below it fit after
    // truncation, for example 3.9 gives 3 and -3.9 gives -3.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The scene emitter's layer n, or null when there is none.
EmitterLayer* Layer(int n)
{
    // HasLayer is asked before the index is used, so a scene without an emitter or without this
    // layer turns the helpers below into no-ops. The pointer reaches into the emitter's own
    // storage and is used at once, not kept.
    return SceneEmitter && SceneEmitter->HasLayer(n) ? &SceneEmitter->layers[static_cast<std::size_t>(n)] : nullptr;
}

void TurnOn(int n)
{
    if (EmitterLayer* layer = Layer(n)) {
        layer->isActive = true;
    }
}

// Also drops the particles already alive, so the effect disappears at once instead of running out.
void TurnOff(int n)
{
    if (EmitterLayer* layer = Layer(n)) {
        layer->isActive = false;
        layer->particles.clear();
    }
}

// The layer spawns at its next emitter update.
void Fire(int n)
{
    if (EmitterLayer* layer = Layer(n)) {
        layer->particleRateCounter = 0;
    }
}

void Place(int n, const Vec4& location)
{
    if (EmitterLayer* layer = Layer(n)) {
        layer->location = location;
    }
}

// Walls and decoration the player cannot walk through, by exact name.
bool Blocks(const std::string& name) { return name == "static" || name == "tree" || name == "rock10"; }

// A count as the bars take it; a wrapped health stays above any maximum.
int BarValue(std::uint32_t count) { return static_cast<int>(std::min(count, kTopCount)); }

// The clamp comes before the cast: -1 converted directly would become 4294967295.
std::uint32_t CountFrom(int maximum) { return static_cast<std::uint32_t>(std::max(maximum, 0)); }

void Post(std::uint32_t event) { AK::SoundEngine::PostEvent(event, SoundIds::kListener); }

// Call it once per animation, guarded by a start flag: it rewinds to the first frame, so a call on
// every update would hold the animation there. The frame time is left as it was.
void StartAnimation(Animation& animation, int frameStart, int frameEnd, int frameCount, bool looping)
{
    animation.frameCount = frameCount;
    animation.frameEnd = frameEnd;
    animation.frameStart = frameStart;
    animation.frameIndex = frameStart;
    animation.running = true;
    animation.looping = looping;
}

// Light has an event of its own. The other three share one event whose sound follows the element
// switch, so the switch is set before the post. An unknown number stays silent.
void PostCastCue(int spell)
{
    using namespace SoundIds;
    std::uint32_t element = 0;
    switch (spell) {
    case SpellElement::Light:
        AK::SoundEngine::PostEvent(Event::Press, kListener);
        return;
    case SpellElement::Fire:
        element = Switch::Fire;
        break;
    case SpellElement::Lightning:
        element = Switch::Lightning;
        break;
    case SpellElement::Water:
        element = Switch::Water;
        break;
    default:
        return;
    }
    AK::SoundEngine::SetSwitch(Switch::ElementGroup, element, kListener);
    AK::SoundEngine::PostEvent(Event::ElementalCast, kListener);
}

}  // namespace

PlayerBehavior::PlayerBehavior() : Behavior(PlayerState::Idle, PlayerState::Idle) {}

void PlayerBehavior::OnFileRead()
{
    // Comes first because the maxima are derived from the values it fills in. Fractions are cut
    // off: a StartHP of 3.7 gives a maximum of 3.
    Stats::ReadDesignFile(*this, kStatsFile);
    PlayerMaxHealth = TruncatedToInt(PlayerStartHP);
    PlayerMaxShield = TruncatedToInt(PlayerStartShield);
    // No owner yet: the entry touches only the systems and the scene emitter.
    OnEnter();
}

void PlayerBehavior::Read(const JsonValue& root)
{
    PlayerStartHP = JsonRead::Float(&root, "StartHP");
    PlayerStartShield = JsonRead::Float(&root, "StartShield");
    PlayerMoveSpeed = JsonRead::Float(&root, "MoveSpeed");
    PlayerCastSpeed = JsonRead::Float(&root, "CastSpeed");
    PlayerSpellHoldSpeed = JsonRead::Float(&root, "SpellHoldSpeed");
}

void PlayerBehavior::StartLevel()
{
    // The counts are copies, so the debug keys change this object's maxima without touching the
    // program-wide ones, and the next StartLevel undoes them.
    maxHealth = health = CountFrom(PlayerMaxHealth);
    maxShield = shield = CountFrom(PlayerMaxShield);
    shieldAbsorbs = true;
}

std::unique_ptr<Component> PlayerBehavior::Clone() const
{
    auto copy = std::make_unique<PlayerBehavior>(*this);
    // These three are tied to the source object. Clearing the flag makes the clone's first update
    // point its casters at its own owner, and the null bars make FindBars look them up again.
    copy->initialised = false;
    copy->healthBar = nullptr;
    copy->shieldBar = nullptr;
    return copy;
}

void PlayerBehavior::OnEnter()
{
    graphicsSystem = GraphicsSystem::GetInstance();
    blocked = false;
    // Layer 18 is switched in all eight states, on for the moving ones and off for the rest, so it
    // is right whichever state came before. Layer 17 goes on with charging and off on entry to
    // Cast. Fire is used for single bursts, TurnOn for effects that last.
    switch (state) {
    case PlayerState::Idle:
        TurnOff(18);
        break;
    case PlayerState::Walk:
    case PlayerState::Dash:
        TurnOn(18);
        break;
    case PlayerState::Charge:
        TurnOn(17);
        TurnOff(18);
        break;
    case PlayerState::ChargeWalk:
        TurnOn(17);
        TurnOn(18);
        break;
    case PlayerState::Cast:
        TurnOff(17);
        Fire(16);
        TurnOff(18);
        break;
    case PlayerState::Hurt:
        Fire(24);
        TurnOff(18);
        break;
    case PlayerState::Death:
        Fire(23);
        Fire(24);
        TurnOff(18);
        break;
    default:
        break;
    }
}

void PlayerBehavior::OnUpdate(float dt)
{
    // 1. First update of this object: it faces right and casts from itself.
    if (!initialised) {
        initialised = true;
        if (auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr) {
            transform->facing = {1.0f, 0.0f, 0.0f, 0.0f};
        }
        // Done here and not in the constructor because the casters need the owner, which is not
        // yet known when the object is built or copied. The index doubles as the spell type, so
        // casters[SelectedSpell] is the matching spell.
        for (int i = 0; i < static_cast<int>(casters.size()); ++i) {
            Spell& caster = casters[static_cast<std::size_t>(i)];
            caster.origin = owner;
            caster.casterId = 0;
            caster.type = i;
            caster.element = SpellElement::None;
            caster.speed = 800.0f;
            caster.damage = 0.0f;
            caster.lifetime = 3.0f;
            caster.prevState = 0;
            caster.state = -1;
            caster.nextState = 0;
            caster.owner = nullptr;
        }
    }

    FindBars();

    const Input* input = Engine::GetInstance()->GetSystem<Input>(SystemType::Input);
    if (!input) {
        return;
    }
    DebugKeys(*input);
    // Later keys win when several are released in one update.
    for (std::size_t spell = 0; spell < kSpellKeys.size(); ++spell) {
        if (Released(*input, kSpellKeys[spell])) {
            SelectedSpell = static_cast<int>(spell);
        }
    }

    graphicsSystem = GraphicsSystem::GetInstance();
    auto* animation = owner ? owner->GetComponent<Animation>(ComponentType::Animation) : nullptr;
    auto* sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    // Must come before the first Idle update, which moves at PlayerSpeed without setting it. Walk
    // and ChargeWalk do set it, so Idle, Dash, Cast and Hurt go at the speed the last of those two
    // left behind.
    if (!playerSpeedSet) {
        PlayerSpeed = PlayerMoveSpeed;
        playerSpeedSet = true;
    }
    // The handlers take references, so nothing below can run unless all three components exist.
    if (!transform || !sprite || !animation) {
        return;
    }

    // A working copy: a handler changes it and writes it back with SetPosition, and the emitter
    // layers are placed at it further down.
    Vec4 position = transform->position();
    // The sheet is drawn mirrored on both axes, so a negative x scale faces right.
    transform->scale.x = facingRight ? -kPlayerScale : kPlayerScale;
    transform->scale.y = -kPlayerScale;

    Blink(dt, sprite->alpha);
    RechargeDash(dt, sprite->alpha);
    Shake(dt);
    if (Pressed(*input, kKeyF2)) {
        GodMode = !GodMode;
    }
    RegenerateShield(dt);
    // Asked for before the state handler runs, so a handler that names a next state in the same
    // update replaces this request, while DeathStart stays set.
    if (Released(*input, platform::VK_F1)) {
        nextState = PlayerState::Death;
        DeathStart = true;
    }

    switch (state) {
    case PlayerState::Idle:
        Idle(*input, dt, *animation, *transform, position);
        break;
    case PlayerState::Walk:
        Walk(*input, dt, *animation, *transform, position);
        break;
    case PlayerState::Dash:
        DashOnce(*input, dt, *transform, position);
        break;
    case PlayerState::Charge:
        ChargeStanding(*input, *animation);
        break;
    case PlayerState::ChargeWalk:
        ChargeWalking(*input, dt, *animation, *transform, position);
        break;
    case PlayerState::Cast:
        CastSpell(*input, dt, *animation, *transform, position);
        break;
    case PlayerState::Hurt:
        HurtUpdate(*input, dt, *animation, *transform, position);
        break;
    case PlayerState::Death:
        DeathUpdate(*animation);
        break;
    default:
        break;
    }

    // Placed after the handlers so that it overrides whatever they chose. A player already in
    // Death is left out, since raising DeathStart again on every update would keep rewinding the
    // death animation.
    if (MoonTimerExpired && state != PlayerState::Death) {
        DeathStart = true;
        nextState = PlayerState::Death;
    }

    if (SceneEmitter) {
        for (const int n : {16, 17, 19, 20, 21, 23, 24}) {
            Place(n, position);
        }
        // scale.y is -80 here, so the feet lie 40 units below the centre: a player at y = -350
        // gets layers 18 and 22 at -390.
        const Vec4 feet{position.x, position.y + 0.5f * transform->scale.y, 0.0f, 1.0f};
        Place(18, feet);
        Place(22, feet);
        // Facing right gives exactly 0 degrees and so direction 1; the exact comparison works
        // because that facing is written with y = 0. Facing left gives about 180, or about -180
        // when the sine rounds below zero, which the added 360 turns into 180 as well, and
        // direction is 0.
        float angle = (std::atan2(transform->facing.y, transform->facing.x) - std::atan2(0.0f, 1.0f)) *
                      kDegreesPerRadian;
        if (angle < 0.0f) {
            angle += 360.0f;
        }
        SceneEmitter->playerDirection = angle == 0.0f ? 1 : 0;
    }
}

// Changing a maximum also refills its count. The counts are unsigned, so 0 is tested before
// subtracting, as 0 - 1 would wrap to 4294967295. The bars take up the new numbers at the next
// ShowHealth or ShowShield call.
void PlayerBehavior::DebugKeys(const Input& input)
{
    if (Pressed(input, kKeyF5)) {
        noDamage = !noDamage;
    }
    if (Pressed(input, kKeyF7)) {
        maxHealth = maxHealth < kTopCount ? maxHealth + 1 : maxHealth;
        health = maxHealth;
    }
    if (Pressed(input, kKeyF8)) {
        maxHealth = maxHealth > 0 ? maxHealth - 1 : 0;
        health = maxHealth;
    }
    if (Pressed(input, kKeyF9)) {
        maxShield = maxShield < kTopCount ? maxShield + 1 : maxShield;
        shield = maxShield;
    }
    if (Pressed(input, kKeyF10)) {
        maxShield = maxShield > 0 ? maxShield - 1 : 0;
        shield = maxShield;
    }
}

// Runs two countdowns side by side: the short one flips alpha between 1.0 and 0.5, the long one
// ends the invulnerable period. The exact test against 1.0 works because these are the values
// written here.
void PlayerBehavior::Blink(float dt, float& alpha)
{
    if (!invulnerable) {
        return;
    }
    if (invulnerableTimer > 0.0f) {
        if (blinkTimer > 0.0f) {
            blinkTimer -= dt;
        } else {
            blinkTimer = blinkInterval;
            alpha = alpha == 1.0f ? 0.5f : 1.0f;
        }
        invulnerableTimer -= dt;
    } else {
        // Refilled at the end of a period, not at its start, so Hurt and Dash need only set the
        // flag to get the full time.
        invulnerableTimer = invulnerableTime;
        invulnerable = false;
        // The period can run out on a dimmed flip, so full alpha is restored here.
        alpha = 1.0f;
    }
}

// Gives back one charge per wait. With 2 charges left, the first 4 seconds bring the count to 3;
// the next 4 find it full and set DashChargesFull, which stops the countdown until DashOnce clears
// it. A second dash during a wait does not restart that wait.
void PlayerBehavior::RechargeDash(float dt, float& alpha)
{
    if (!DashChargesFull && dashRegenTimer > 0.0f) {
        dashRegenTimer -= dt;
    }
    if (dashRegenTimer > 0.0f) {
        return;
    }
    dashRegenTimer = dashRegenTime;
    if (DashCharges >= kMaxDashCharges) {
        DashChargesFull = true;
        alpha = 1.0f;
    } else {
        ++DashCharges;
    }
}

void PlayerBehavior::Shake(float dt)
{
    if (!CameraShake) {
        return;
    }
    Camera* camera = graphicsSystem ? graphicsSystem->camera.get() : nullptr;
    // The three moves add up to -2 + 4 - 2 = 0 and the turns to 0.1 - 0.2 + 0.1 = 0, so a change
    // to one step needs a matching change in the others. Without a camera the steps still advance,
    // and the timer and flag are reset as usual.
    auto move = [camera](float distance, float degrees) {
        if (camera) {
            camera->Move(distance);
            camera->Rotate(degrees);
        }
    };
    CameraShakeTimer -= dt;
    // A frame of 0.25 seconds takes the timer from 0.2 to -0.05, which passes all three tests in
    // one call.
    const float t = CameraShakeTimer;
    // Each step needs only the upper end of its window, and they follow in
    // turn: a long frame runs several steps at once instead of skipping one,
    // so every shake ends with the camera back where it was.
    if (CameraShakeStep == 0 && t <= kShakeTime) {
        move(-2.0f, 0.1f);
        CameraShakeStep = 1;
    }
    if (CameraShakeStep == 1 && t <= 0.1f) {
        move(4.0f, -0.2f);
        CameraShakeStep = 2;
    }
    if (CameraShakeStep == 2 && t <= 0.0f) {
        move(-2.0f, 0.1f);
        CameraShakeTimer = kShakeTime;
        CameraShakeStep = 0;
        CameraShake = false;
    }
}

bool PlayerBehavior::Move(const Input& input, float speed, float factor, float dt, Vec4& position,
                          Transform& transform)
{
    // Each axis gets the full step, so W and D together cover about 1.41 times the distance of one
    // key. Opposite keys cancel out but still count as moved, and with A and D both held the
    // player ends up facing right, as D is handled last.
    const float step = speed * factor * dt;
    bool moved = false;
    if (Held(input, kKeyW)) {
        position.y += step;
        moved = true;
    }
    if (Held(input, kKeyA)) {
        position.x -= step;
        facingRight = false;
        const float left = 180.0f * kRadiansPerDegree;
        transform.facing = {std::cos(left), std::sin(left), 0.0f, 0.0f};
        moved = true;
    }
    if (Held(input, kKeyS)) {
        position.y -= step;
        moved = true;
    }
    if (Held(input, kKeyD)) {
        position.x += step;
        facingRight = true;
        transform.facing = {1.0f, 0.0f, 0.0f, 0.0f};
        moved = true;
    }
    return moved;
}

void PlayerBehavior::Idle(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position)
{
    WalkAnimStart = false;
    if (IdleAnimStart) {
        StartAnimation(animation, 0, 6, 6, true);
        IdleAnimStart = false;
    }
    // The step is taken in the same update that notices the key, so the change to Walk costs no
    // movement.
    if (Move(input, PlayerSpeed, 1.0f, dt, position, transform)) {
        nextState = PlayerState::Walk;
        WalkAnimStart = true;
    }
    transform.SetPosition(position);
    // Tested after movement, so with both kinds of key held Charge replaces Walk.
    if (AnyHeld(input, kSpellKeys)) {
        ChargeAnimStart = true;
        nextState = PlayerState::Charge;
    }
}

void PlayerBehavior::Walk(const Input& input, float dt, Animation& animation, Transform& transform, Vec4& position)
{
    // Brings back the normal pace after ChargeWalk, which replaces the shared PlayerSpeed with the
    // charging pace.
    PlayerSpeed = PlayerMoveSpeed;
    if (WalkAnimStart) {
        StartAnimation(animation, 11, 18, 7, true);
        WalkAnimStart = false;
    }
    Move(input, PlayerSpeed, 1.0f, dt, position, transform);
    // The three requests below rise in priority: a held spell key replaces Dash with ChargeWalk,
    // and movement keys that are all up replace either with Idle. The test for a charge belongs
    // here, because DashOnce takes one without looking.
    if (Released(input, platform::VK_SPACE) && DashCharges > 0) {
        Fire(22);
        nextState = PlayerState::Dash;
    }
    if (AnyHeld(input, kSpellKeys)) {
        ChargeWalkAnimStart = true;
        nextState = PlayerState::ChargeWalk;
    }
    if (AllUp(input, kMoveKeys)) {
        nextState = PlayerState::Idle;
        IdleAnimStart = true;
    }
    // No steps are heard while the game stands still.
    if (animation.frameIndex == kFootstepFrame && dt > 0.0f) {
        AK::SoundEngine::PostEvent(SoundIds::Event::Footstep, SoundIds::kListener);
    }
    transform.SetPosition(position);
}

void PlayerBehavior::DashOnce(const Input& input, float dt, Transform& transform, Vec4& position)
{
    Move(input, PlayerSpeed, kDashFactor, dt, position, transform);
    transform.SetPosition(position);
    // Clearing the full flag starts the recharge countdown, and the invulnerable flag starts
    // Blink's and keeps enemy contact from counting. Both end on their own, so the dash needs no
    // later clean-up.
    --DashCharges;
    DashChargesFull = false;
    invulnerable = true;
    // Idle's animation flag stays as it is: the walk frames run on.
    nextState = PlayerState::Idle;
}

void PlayerBehavior::ChargeStanding(const Input& input, Animation& animation)
{
    // A movement key already held when charging began does not count: it
    // takes a fresh press to walk while charging.
    if (AnyHeld(input, kSpellKeys) && AnyPressed(input, kMoveKeys)) {
        ChargeWalkAnimStart = true;
        ChargeAnimStart = false;
        nextState = PlayerState::ChargeWalk;
    } else if (ChargeAnimStart) {
        StartAnimation(animation, 23, 25, 2, true);
        ChargeAnimStart = false;
    }
    if (AllUp(input, kSpellKeys)) {
        CastAnimStart = true;
        ChargeAnimStart = false;
        ChargeWalkAnimStart = false;
        nextState = PlayerState::Cast;
    }
}

void PlayerBehavior::ChargeWalking(const Input& input, float dt, Animation& animation, Transform& transform,
                                   Vec4& position)
{
    PlayerSpeed = PlayerSpellHoldSpeed;
    if (ChargeWalkAnimStart) {
        StartAnimation(animation, 33, 38, 5, true);
        ChargeWalkAnimStart = false;
    }
    if (AnyHeld(input, kSpellKeys) && AllUp(input, kMoveKeys)) {
        ChargeWalkAnimStart = false;
        ChargeAnimStart = true;
        nextState = PlayerState::Charge;
    }
    Move(input, PlayerSpeed, 1.0f, dt, position, transform);
    transform.SetPosition(position);
    // Comes last so that letting go of the spell keys wins over the change to standing Charge
    // above. PlayerSpeed is not restored, so the cast that follows still moves at the charging
    // pace.
    if (AllUp(input, kSpellKeys)) {
        CastAnimStart = true;
        ChargeAnimStart = false;
        ChargeWalkAnimStart = false;
        nextState = PlayerState::Cast;
    }
}

void PlayerBehavior::CastSpell(const Input& input, float dt, Animation& animation, Transform& transform,
                               Vec4& position)
{
    // Set on every cast update, so the shake repeats while casting.
    CameraShake = true;
    Move(input, PlayerSpeed, 1.0f, dt, position, transform);
    transform.SetPosition(position);
    if (CastAnimStart) {
        StartAnimation(animation, 23, 28, 4, true);
        animation.delay = PlayerCastSpeed;
        animation.frameDuration = PlayerCastSpeed;
        CastAnimStart = false;
    }
    // Waits for an update with time: while paused the frozen keys would
    // otherwise cast a spell on every update.
    if (animation.frameIndex != kCastFrame || !(dt > 0.0f)) {
        return;
    }
    // SelectedSpell is a program-wide int, so its range is checked before it becomes an array
    // index.
    if (SelectedSpell >= 0 && SelectedSpell < static_cast<int>(casters.size())) {
        casters[static_cast<std::size_t>(SelectedSpell)].Cast();
    }
    PostCastCue(SelectedSpell);  // also when nothing was cast
    if (AnyHeld(input, kMoveKeys)) {
        nextState = PlayerState::Walk;
        animation.delay = kAfterCastFrameTime;
        animation.frameDuration = kAfterCastFrameTime;
        WalkAnimStart = true;
    } else if (AllUp(input, kMoveKeys)) {
        nextState = PlayerState::Idle;
        animation.delay = kAfterCastFrameTime;
        animation.frameDuration = kAfterCastFrameTime;
        IdleAnimStart = true;
    }
}

void PlayerBehavior::OnCollision(GameObject* other)
{
    if (!other) {
        return;
    }
    // Blocking comes first, so walls hold in god mode too.
    blocked = Blocks(other->name);
    if (blocked && owner) {
        if (auto* transform = owner->GetComponent<Transform>(ComponentType::Transform)) {
            // The whole step is undone, on both axes, not just the part that ran into the wall.
            transform->SetPosition(transform->previousPosition);
        }
    }
    if (noDamage || other->layer != ObjectLayer::Enemy || invulnerable || GodMode) {
        return;
    }
    // Enemy is a second base beside Behavior, so the component pointer has to be cross-cast at run
    // time. A behaviour that is no Enemy, or a missing one, gives null and does no damage.
    const auto* enemy = dynamic_cast<const Enemy*>(other->GetComponent(ComponentType::Behavior));
    if (!enemy) {
        return;
    }
    // A negative damage would heal, and past the maximum read as a wrap.
    const auto damage = static_cast<std::uint32_t>(std::max(enemy->damage, 0));
    // The difference is read as signed to notice a hit larger than the shield: 2 - 3 wraps to
    // 4294967295, which reads as -1, and the shield becomes 0. With 3 - 1 it simply drops to 2.
    // shieldAbsorbs stays set here and is cleared by the Hurt update.
    if (shieldAbsorbs) {
        // The hit that breaks the shield is absorbed whole.
        if (static_cast<std::int32_t>(shield - damage) < 0) {
            shield = 0;
        } else if (shield != 0) {
            shield -= damage;
        }
    } else if (health != 0) {
        // Unsigned on purpose: a hit larger than what is left wraps above
        // the maximum, and the Hurt update reads that as death.
        health -= damage;
    }
    // invulnerable is not set here but in the Hurt update, so several enemy contacts before that
    // update each take their damage.
    nextState = PlayerState::Hurt;
    HurtStart = true;
    // A hit restarts the full wait, however much of it had already passed.
    shieldRegenTimer = shieldRegenTime;
}

void PlayerBehavior::FindBars()
{
    if (healthBar && shieldBar) {
        return;
    }
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    if (!objects) {
        return;
    }
    // The bars are looked up separately, so one that is missing does not hold up the other. Once
    // found, a pointer is used without another check, so the bar has to outlive this player.
    if (!healthBar) {
        if (const GameObject* bar = objects->FindObject("UI_health")) {
            healthBar = bar->GetComponent<UIHealthBehavior>(ComponentType::Behavior);
        }
    }
    if (!shieldBar) {
        if (const GameObject* bar = objects->FindObject("UI_shield")) {
            shieldBar = bar->GetComponent<UIShieldBehavior>(ComponentType::Behavior);
        }
    }
}

void PlayerBehavior::ShowHealth()
{
    if (healthBar) {
        healthBar->SetValue(BarValue(health), BarValue(maxHealth));
    }
}

void PlayerBehavior::ShowShield()
{
    if (shieldBar) {
        shieldBar->SetValue(BarValue(shield), BarValue(maxShield));
    }
}

// Gives one point per full wait while the shield is below its maximum: from 0 of 3 it takes 30
// seconds without a hit. A shield at its maximum leaves the timer untouched.
void PlayerBehavior::RegenerateShield(float dt)
{
    if (shield == maxShield) {
        return;
    }
    if (shieldRegenTimer > 0.0f) {
        shieldRegenTimer -= dt;
    }
    if (shieldRegenTimer > 0.0f) {
        return;
    }
    // The first point after a break also brings the shield back into use, with a burst on layer 19
    // and the lasting layer 20 that the break had turned off.
    if (!shieldAbsorbs) {
        Fire(19);
        TurnOn(20);
    }
    if (shield < maxShield) {
        ++shield;
    }
    shieldAbsorbs = true;
    Post(SoundIds::Event::ShieldAbsorb);
    ShowShield();
    shieldRegenTimer = shieldRegenTime;
}

void PlayerBehavior::HurtUpdate(const Input& input, float dt, Animation& animation, Transform& transform,
                                Vec4& position)
{
    // Clear on a hit's first update, and again once the blink has run out
    // while still hurt: the cue then repeats, with no new damage.
    if (!invulnerable) {
        // Tells three outcomes apart by what OnCollision left: points remaining mean a plain
        // absorb, none left while still absorbing means this hit broke the shield, and otherwise
        // the hit went to health.
        if (shield >= 1) {
            Post(SoundIds::Event::ShieldAbsorb);
            ShowShield();
        } else if (shieldAbsorbs) {
            Post(SoundIds::Event::ShieldBreak);
            ShowShield();
            // Cleared only after the breaking hit has been absorbed, so the next hit is the first
            // to reach health.
            shieldAbsorbs = false;
            Fire(21);
            TurnOff(20);
        } else if (health != 0) {
            Post(SoundIds::Event::HealthLoss);
            ShowHealth();
        }
    }
    if (HurtStart) {
        CameraShake = true;
        StartAnimation(animation, 44, 49, 6, false);
        HurtStart = false;
    }
    if (animation.frameIndex == kHurtLastFrame && invulnerable) {
        if (AllUp(input, kMoveKeys)) {
            IdleAnimStart = true;
            nextState = PlayerState::Idle;
        } else if (AnyHeld(input, kMoveKeys)) {
            WalkAnimStart = true;
            nextState = PlayerState::Walk;
        }
    }
    Move(input, PlayerSpeed, 1.0f, dt, position, transform);
    transform.SetPosition(position);
    // Closes OnCollision to further hits and starts Blink's countdown. It must stay below the cue
    // block, which recognises a new hit by this flag being clear.
    invulnerable = true;
    // Checked last, so death wins over the return to Idle or Walk.
    if (health == 0 || health > maxHealth) {
        // Reached with exactly 0 or with a wrapped count, for example 1 - 2 = 4294967295. Setting
        // 0 before ShowHealth makes the bar show empty instead of a huge value.
        health = 0;
        ShowHealth();
        DeathStart = true;
        nextState = PlayerState::Death;
    }
}

void PlayerBehavior::DeathUpdate(Animation& animation)
{
    // Repeated on every update because Blink clears the flag when its time is up; without it an
    // enemy's contact could send a dying player back to Hurt.
    invulnerable = true;
    if (DeathStart) {
        Post(SoundIds::Event::ShieldAbsorb);
        Post(SoundIds::Event::ShieldBreak);
        Post(SoundIds::Event::HealthLoss);
        Post(SoundIds::Event::Hit);
        StartAnimation(animation, 55, 66, 11, true);
        DeathStart = false;
    }
    // The death frames loop, so the object is marked for removal on this frame and not on an
    // end-of-animation signal.
    if (animation.frameIndex == kDeathLastFrame && owner) {
        owner->destroyed = true;
    }
}
