/*
 * Runs a boss that stands in place: it idles, shows a hit pose for a set time when a spell hurts
 * it, and is destroyed when its health reaches 0. OnCollision takes the damage and asks for Hit or
 * Death, OnEnter places and fires the matching particle layers, and OnUpdate plays the animations
 * and ends the states. Start leads straight to Idle, and a finished hit goes back there. The dead
 * flag keeps asking for Death, and the last step reports the defeat through HoCDefeated.
 */
#include "HoCBehavior.h"

#include "AkSoundEngine.h"
#include "Animation.h"
#include "AudioSystem.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "Transform.h"

// Becomes true in the boss's Death update; nothing here sets it back to false.
bool HoCDefeated = false;

namespace {

constexpr int kHitBurstLayer = 28;
constexpr int kDeathLayers[] = {29, 30};
// The boss's effects sit at its feet, left of its centre.
constexpr float kEffectOffsetX = -60.0f;
constexpr float kEffectOffsetY = -125.0f;
constexpr float kIdleFrameTime = 0.1f;
constexpr float kHitFrameTime = 0.2f;
constexpr int kHitFrame = 4;

// Null without a scene emitter or without that layer, so callers test the result. They use the
// pointer at once and do not keep it.
EmitterLayer* Layer(int n)
{
    return SceneEmitter && SceneEmitter->HasLayer(n) ? &SceneEmitter->layers[static_cast<std::size_t>(n)] : nullptr;
}

// A "player" without a Transform is as good as none.
bool PlayerExists()
{
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    const GameObject* player = objects ? objects->FindObject("player") : nullptr;
    return player && player->GetComponent(ComponentType::Transform);
}

}  // namespace

std::unique_ptr<Component> HoCBehavior::Clone() const
{
    return std::make_unique<HoCBehavior>(*this);
}

void HoCBehavior::Read(const JsonValue& root)
{
    // Both values change together or not at all, so a file without the key cannot leave maxHealth
    // out of step.
    if (JsonRead::ReadInteger(&root, "Health", health)) {
        maxHealth = health;
    }
    JsonRead::ReadInteger(&root, "Damage", damage);
}

void HoCBehavior::OnEnter()
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (transform) {
        const Vec4 effects{transform->position().x + kEffectOffsetX, transform->position().y + kEffectOffsetY, 0.0f,
                           1.0f};
        // Done on each entry and before the switch, because Hit and Death fire these layers and
        // need them in place first. A boss at (400, 50) puts them at (340, -75).
        for (const int n : {kHitBurstLayer, kDeathLayers[0], kDeathLayers[1]}) {
            if (EmitterLayer* layer = Layer(n)) {
                layer->location = effects;
            }
        }
    }
    switch (state) {
    case HoCState::Start:
        maxHealth = health = kHealth;
        damage = kDamage;
        // Against Light, SpellDamage gives the plain points for any spell, with no doubling and no
        // immunity: damage 2 costs 2 health, and damage 0.5 costs none.
        element = SpellElement::Light;
        nextState = HoCState::Idle;
        break;
    case HoCState::Hit:
        if (EmitterLayer* layer = Layer(kHitBurstLayer)) {
            // Restarts the layer's count so the burst fires at once, one burst for each entry into
            // Hit.
            layer->particleRateCounter = 0;
        }
        break;
    case HoCState::Death:
        for (const int n : kDeathLayers) {
            if (EmitterLayer* layer = Layer(n)) {
                // Switched on rather than fired once, and not switched off here, so these effects
                // do not depend on the boss still being there.
                layer->isActive = true;
            }
        }
        if (owner) {
            owner->layer = ObjectLayer::Unset;
        }
        break;
    default:
        break;
    }
}

void HoCBehavior::OnUpdate(float dt)
{
    // Placed before the player test so that Death is requested even while there is no player.
    if (dead) {
        nextState = HoCState::Death;
    }
    // Without a player the boss stands still: a hit does not end and a dead
    // boss stays until one exists.
    if (!PlayerExists() || !owner) {
        return;
    }
    auto* animation = owner->GetComponent<Animation>(ComponentType::Animation);
    switch (state) {
    case HoCState::Idle:
        // Until the first hit has ended, the file's own animation runs.
        if (idleAnimStart) {
            if (animation) {
                animation->frameDuration = kIdleFrameTime;
                animation->frameCount = 4;
                animation->Play(0, 4, 0, true);
            }
            idleAnimStart = false;
        }
        break;
    case HoCState::Hit:
        // Counted down and tested in the same update: with 0.05 s left and dt 0.1, the hit ends
        // now.
        if (HoCHitTimer > 0.0f) {
            HoCHitTimer -= dt;
        }
        // Set by each hurting spell, so another hit during the pose starts it again.
        if (hitAnimStart) {
            if (animation) {
                animation->frameCount = 1;
                animation->frameDuration = kHitFrameTime;
                animation->Play(kHitFrame, kHitFrame, kHitFrame, true);
            }
            hitAnimStart = false;
        }
        if (!(HoCHitTimer > 0.0f)) {
            idleAnimStart = true;
            nextState = HoCState::Idle;
            // Refilled when a hit ends, not when one begins, so a second spell during the pose
            // does not lengthen it.
            HoCHitTimer = HoCHitTime;
        }
        break;
    case HoCState::Death:
        if (auto* transform = owner->GetComponent<Transform>(ComponentType::Transform)) {
            // Takes back any movement since the previous position, so the boss dies where it
            // stood.
            transform->SetPosition(transform->previousPosition);
        }
        if (HoCDeathCueArmed) {
            AK::SoundEngine::PostEvent(SoundIds::Event::Hover, SoundIds::kListener);
            HoCDeathCueArmed = false;
        }
        // Unlike an animated death this waits for nothing: the first Death update with a player
        // present removes the boss.
        owner->destroyed = true;
        HoCDefeated = true;
        break;
    default:
        break;
    }
}

void HoCBehavior::OnCollision(GameObject* other)
{
    if (!other) {
        return;
    }
    // There is no branch for the player below, so touching the player does not move the boss.
    if (other->layer == ObjectLayer::Spell && TakeSpellDamage(health, other)) {
        AK::SoundEngine::PostEvent(SoundIds::Event::Hit, SoundIds::kListener);
        // Testing for exactly 0 is enough, as TakeSpellDamage stops there: 5 points against 3
        // health leave 0, not -2.
        if (health == 0) {
            nextState = HoCState::Death;
            dead = true;
        } else {
            hitAnimStart = true;
            nextState = HoCState::Hit;
        }
    }
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (!transform) {
        return;
    }
    if (other->name == "static") {
        transform->SetPosition(transform->previousPosition);
    } else if (other->name == "ENEMY_HoC" || other->name == "eye_object") {
        const auto* theirs = other->GetComponent<Transform>(ComponentType::Transform);
        if (theirs) {
            Vec4 position = transform->position();
            // Moves one unit away from the other enemy per collision call, so an overlap is undone
            // gradually.
            position.x += position.x < theirs->position().x ? -1.0f : 1.0f;
            transform->SetPosition(position);
        }
    }
}
