/*
 * Drives an enemy that patrols up and down, fires towards negative x at intervals and reacts to
 * spells. Start sets up health, element and cached components and leads to Idle; Idle counts down
 * to Shoot, which goes back to Idle after one update whether or not a shot was made. A spell hit
 * leads to Hit, which returns to Idle when its animation ends, or to Death, which marks the object
 * destroyed when its own ends. Patrolling goes on in every state but Death, and an armed flag
 * keeps several deaths at once from repeating the death cue.
 */
#include "SkullyBehavior.h"

#include "AkSoundEngine.h"
#include "Animation.h"
#include "AudioSystem.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "HoCBehavior.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "Random.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "Sprite.h"
#include "Transform.h"

namespace {

constexpr int kStartHealth = 50;
// The patrol turns at these heights, in world units.
constexpr float kTurnDownAt = -300.0f;
constexpr float kTurnUpAt = -500.0f;
constexpr float kShotOffsetX = -50.0f;
constexpr float kShotLaunchSpeedX = -800.0f;
constexpr float kDeathFrameTime = 0.075f;
constexpr int kDeathBurstLayer = 6;
constexpr int kHitBurstLayer = 7;

EmitterLayer* Layer(int n)
{
    return SceneEmitter && SceneEmitter->HasLayer(n) ? &SceneEmitter->layers[static_cast<std::size_t>(n)] : nullptr;
}

// Places layer n and lets it spawn at its next emitter update.
void Burst(int n, const Vec4& where)
{
    if (EmitterLayer* layer = Layer(n)) {
        layer->location = where;
        layer->particleRateCounter = 0;
    }
}

// The aura layer of an element; -1 for Light and for none.
int AuraLayer(int element)
{
    switch (element) {
    case SpellElement::Fire:
        return 25;
    case SpellElement::Water:
        return 26;
    case SpellElement::Lightning:
        return 27;
    default:
        return -1;
    }
}

// A "player" without a Transform is as good as none.
bool PlayerExists()
{
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    const GameObject* player = objects ? objects->FindObject("player") : nullptr;
    return player && player->GetComponent(ComponentType::Transform);
}

}  // namespace

std::unique_ptr<Component> SkullyBehavior::Clone() const
{
    auto copy = std::make_unique<SkullyBehavior>(*this);
    // The cached pointers belong to the source's owner; the clone finds its own on entering Start.
    // The cue mark is cleared so that the clone's Finalize does not arm a cue it never posted.
    copy->cachedAnimation = nullptr;
    copy->cachedSprite = nullptr;
    copy->postedDeathCue = false;
    return copy;
}

void SkullyBehavior::Finalize()
{
    // Covers an object that posted the cue but is finalized before its death animation ends:
    // DeathUpdate would then not arm the cue again. An object that did not post it leaves the flag
    // alone.
    if (postedDeathCue) {
        SkullyDeathCueArmed = true;
        postedDeathCue = false;
    }
}

void SkullyBehavior::Read(const JsonValue& root)
{
    if (JsonRead::ReadInteger(&root, "Health", health)) {
        maxHealth = health;
    }
    JsonRead::ReadFloat(&root, "Speed", SkullySpeed);
    JsonRead::ReadInteger(&root, "Damage", damage);
    if (JsonRead::ReadFloat(&root, "Firerate", fireInterval)) {
        // Starts the countdown at its full length, so the first attempt comes one interval after
        // Idle begins.
        fireTimer = fireInterval;
    }
}

void SkullyBehavior::OnEnter()
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    const auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    switch (state) {
    case SkullyState::Start:
        EnterStart();
        break;
    case SkullyState::Idle:
        Play(0, 6, true);
        break;
    case SkullyState::Hit:
        if (transform) {
            Burst(kHitBurstLayer, transform->position());
        }
        Play(48, 52, false);
        break;
    case SkullyState::Death:
        if (transform) {
            Burst(kDeathBurstLayer, transform->position());
            Burst(kHitBurstLayer, transform->position());
        }
        if (owner) {
            // Leaving the enemy layer keeps the dying body from hurting the player, whose
            // collision test looks for that layer, and makes OnCollision here ignore further
            // spells.
            owner->layer = ObjectLayer::Unset;
        }
        if (cachedAnimation) {
            cachedAnimation->delay = kDeathFrameTime;
            cachedAnimation->frameDuration = kDeathFrameTime;
        }
        Play(72, 95, false);
        break;
    default:
        break;
    }
}

void SkullyBehavior::EnterStart()
{
    // Defaults go in before the file is read; the other order would overwrite the health it
    // supplies.
    maxHealth = health = kStartHealth;
    Stats::ReadDesignFile(*this, kStatsFile);
    if (element == SpellElement::None) {
        element = Rand() % 4;
    }
    // Cached before Idle is entered, since Play and AnimationOver work through these pointers and
    // do nothing useful while they are null.
    cachedAnimation = owner ? owner->GetComponent<Animation>(ComponentType::Animation) : nullptr;
    cachedSprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    nextState = SkullyState::Idle;
}

void SkullyBehavior::Play(int start, int end, bool loop) const
{
    if (cachedAnimation) {
        cachedAnimation->Play(start, end, start, loop);
    }
    if (cachedSprite) {
        cachedSprite->frame = start;
    }
}

void SkullyBehavior::OnUpdate(float dt)
{
    if (HoCDefeated) {
        nextState = SkullyState::Death;
    }
    // Drawn on every update, whatever the state. Of the values 0 to 99, 34 are multiples of 3, so
    // an attempt in Shoot has a chance of 34 in 100.
    const int r = Rand() % 100;
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (transform && state != SkullyState::Death) {
        Patrol(*transform, dt);
    }

    switch (state) {
    case SkullyState::Idle:
        // Counts down in Idle alone, so time spent in Hit delays the next attempt. The timer is
        // refilled before the draw in Shoot, so a failed draw waits another full interval.
        if (fireTimer > 0.0f) {
            fireTimer -= dt;
        } else {
            fireTimer = fireInterval;
            if (auto* physics = owner ? owner->GetComponent<Physics>(ComponentType::Physics) : nullptr) {
                // Patrol writes the position directly, so clearing the velocity does not stop the
                // patrol.
                physics->velocity.x = 0.0f;
                physics->velocity.y = 0.0f;
            }
            nextState = SkullyState::Shoot;
        }
        break;
    case SkullyState::Shoot:
        // One value of r in three is an attempt; its cue plays even when no
        // shot could be made.
        if (r % 3 == 0) {
            Shoot();
            AK::SoundEngine::SetSwitch(SoundIds::Switch::ElementGroup, SoundIds::Switch::Fire, SoundIds::kListener);
            AK::SoundEngine::PostEvent(SoundIds::Event::ElementalCast, SoundIds::kListener);
        }
        nextState = SkullyState::Idle;
        break;
    case SkullyState::Hit:
        if (AnimationOver()) {
            nextState = SkullyState::Idle;
        }
        break;
    case SkullyState::Death:
        DeathUpdate();
        break;
    default:
        break;
    }

    // Runs after Patrol so that the aura appears at the new position, and also while dying.
    if (transform) {
        Aura(*transform);
    }
}

void SkullyBehavior::Patrol(Transform& transform, float dt) const
{
    Vec4 position = transform.position();
    // Between the two heights the flags keep their direction. At speed 100 and dt 0.02 a climb
    // from -301 reaches -299; the next update finds that above -300, turns and goes back to -301.
    // The overshoot is why the tests use >= and <=.
    if (position.y >= kTurnDownAt) {
        SkullyMovingUp = false;
        SkullyMovingDown = true;
    }
    if (position.y <= kTurnUpAt) {
        SkullyMovingUp = true;
        SkullyMovingDown = false;
    }
    if (SkullyMovingUp) {
        position.y += dt * SkullySpeed;
    }
    if (SkullyMovingDown) {
        position.y -= dt * SkullySpeed;
    }
    transform.SetPosition(position);
}

void SkullyBehavior::DeathUpdate()
{
    // Whoever finds the flag armed posts the cue and disarms it, so others dying meanwhile stay
    // quiet until a death animation ends.
    if (SkullyDeathCueArmed) {
        AK::SoundEngine::PostEvent(SoundIds::Event::Hover, SoundIds::kListener);
        SkullyDeathCueArmed = false;
        postedDeathCue = true;
    }
    if (AnimationOver()) {
        if (owner) {
            owner->destroyed = true;
        }
        SkullyDeathCueArmed = true;
        postedDeathCue = false;
    }
}

bool SkullyBehavior::AnimationOver() const
{
    // A missing Animation counts as over; otherwise Hit and Death would never end without one.
    return !cachedAnimation || cachedAnimation->finished || !cachedAnimation->running;
}

void SkullyBehavior::Aura(const Transform& transform) const
{
    const int layer = AuraLayer(element);
    // Light's layer number of -1 relies on HasLayer turning it down.
    if (SceneEmitter && SceneEmitter->HasLayer(layer)) {
        SceneEmitter->EmitAt(layer, transform.position(), 0);
    }
}

void SkullyBehavior::Shoot() const
{
    if (!PlayerExists()) {
        return;
    }
    GameObject* shot = Engine::GetInstance()->CreateGameObject(kShotName);
    if (!shot) {
        return;
    }
    // A broken shot file gives an object without components: it is then
    // neither launched nor placed.
    if (auto* physics = shot->GetComponent<Physics>(ComponentType::Physics)) {
        physics->velocity.x = kShotLaunchSpeedX;
    }
    auto* to = shot->GetComponent<Transform>(ComponentType::Transform);
    const auto* from = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (to && from) {
        const Vec4 at = to->position();
        // Starts 50 units to the left, the side the shot flies to: a skully at x = 400 fires from
        // 350. Depth and w stay the shot's own.
        to->SetPosition({from->position().x + kShotOffsetX, from->position().y, at.z, at.w});
    }
}

void SkullyBehavior::OnCollision(GameObject* other)
{
    if (!owner || owner->layer == ObjectLayer::Unset || !other || other->layer != ObjectLayer::Spell) {
        return;
    }
    if (TakeSpellDamage(health, other)) {
        // The choice rests on a killing hit leaving health at exactly 0.
        nextState = health == 0 ? SkullyState::Death : SkullyState::Hit;
    }
}
