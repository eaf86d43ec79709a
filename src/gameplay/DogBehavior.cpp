/*
 * Drives a dog through Enter, Pause, Chase, Hit and Death. OnUpdate works out which side the
 * player is on, runs the current state and asks for the next one through nextState. OnCollision
 * lowers the health and asks for Hit or Death, leaving one-shot flags that tell the next update in
 * that state to start its animation. The dog moves by the velocity set on its Physics; only wraps,
 * pushes and the hold during death write the position. Speed, the run-animation flag and the
 * death-cue flag are shared by all dogs, so one dog's update can affect another.
 */
#include "DogBehavior.h"

#include <cmath>
#include <optional>

#include "Animation.h"
#include "AudioSystem.h"
#include "EnemyCommon.h"
#include "Engine.h"
#include "GameObject.h"
#include "ObjectLayer.h"
#include "Physics.h"
#include "Random.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "Sprite.h"
#include "Transform.h"
#include "ViewWrap.h"

float DogSpeed = 150.0f;
bool DogWalkAnimStart = true;
bool DogDeathCueArmed = true;

namespace {

constexpr float kScale = 100.0f;  // the sheet faces right
constexpr float kAimRange = 70.0f;  // an axis closer than this is not run along
// Units along x, applied at once to the position rather than as a velocity.
constexpr float kContactJump = 200.0f;
constexpr int kHitBurst = 7;
constexpr int kDeathBurst = 6;

constexpr int kRunStart = 0;
constexpr int kRunEnd = 4;
constexpr int kRunCount = 5;
constexpr int kHitStart = 34;
constexpr int kHitEnd = 39;
constexpr int kHitCount = 5;
constexpr int kDeathStart = 54;
constexpr int kDeathEnd = 68;

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

}  // namespace

void DogBehavior::OnFileRead()
{
    ReadDesignFile(*this, kStatsFile);
    // Read() does not touch the element, so one that was set beforehand survives the stats file.
    if (element == SpellElement::None) {
        element = Rand() % 4;
    }
}

// The copy takes over health, damage, element and timers as they stand, without reading the stats
// file again.
std::unique_ptr<Component> DogBehavior::Clone() const
{
    return std::make_unique<DogBehavior>(*this);
}

void DogBehavior::Finalize()
{
    // Only the dog that played the cue may give it back. Clearing its own flag makes a second call
    // do nothing.
    if (deathCuePosted) {
        DogDeathCueArmed = true;
        deathCuePosted = false;
    }
}

void DogBehavior::Read(const JsonValue& root)
{
    // maxHealth follows health only when the key was read, so a file without it leaves both alone.
    if (JsonRead::ReadInteger(&root, "Health", health)) {
        maxHealth = health;
    }
    JsonRead::ReadFloat(&root, "Speed", DogSpeed);
    JsonRead::ReadInteger(&root, "Damage", damage);
}

void DogBehavior::OnEnter()
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    if (state == DogState::Death && owner) {
        // OnCollision returns at once for an Unset owner, so a dying dog takes no more hits and is
        // not pushed about.
        owner->layer = ObjectLayer::Unset;
    }
}

void DogBehavior::OnUpdate(float dt)
{
    // Nothing here clears dead, so the request for Death is renewed on each update even if a state
    // below asks for something else.
    if (dead) {
        nextState = DogState::Death;
    }
    Transform* transform = TransformOf(owner);
    if (!transform) {
        return;
    }
    // The flag as the last update left it, so a dog faces its player one
    // frame late, and a paused one turns left.
    transform->scale.x = playerOnRight ? kScale : -kScale;
    transform->scale.y = kScale;

    // Without a player nothing runs on: timers stand, and the physics keeps
    // the dog going at its last velocity.
    const Transform* target = TransformOf(EnemyCommon::FindPlayer());
    if (!target) {
        return;
    }
    // The factor dt cancels out in a unit vector. It matters at dt 0, where the zero vector gives
    // no direction and both side flags become false.
    const std::optional<Vec4> aim = EnemyCommon::Direction((target->position() - transform->position()) * dt);
    playerOnRight = aim && aim->x > 0.0f;
    const bool playerAbove = aim && aim->y > 0.0f;

    auto* animation = owner->GetComponent<Animation>(ComponentType::Animation);
    auto* physics = owner->GetComponent<Physics>(ComponentType::Physics);
    switch (state) {
    case DogState::Enter:
        // Gives the first pause its full length. With 0.75 s and updates of 0.25 s, three updates
        // count down and the fourth moves on to Chase.
        pauseTimer = pauseTime;
        nextState = DogState::Pause;
        DogWalkAnimStart = true;
        break;
    case DogState::Pause:
        if (pauseTimer > 0.0f) {
            pauseTimer -= dt;
            break;
        }
        pauseTimer = pauseTime;
        // The dog stands still from here until chaseTimer runs out in Chase, so with the default
        // times its first leg starts about 1.75 s after Enter.
        if (physics) {
            physics->velocity.x = 0.0f;
            physics->velocity.y = 0.0f;
        }
        nextState = DogState::Chase;
        DogWalkAnimStart = true;
        break;
    case DogState::Chase: {
        // One flag for all dogs: the first to see it starts its run, the
        // others keep what they show.
        if (DogWalkAnimStart) {
            if (animation) {
                animation->Play(kRunStart, kRunEnd, kRunStart, true);
                animation->frameCount = kRunCount;
            }
            DogWalkAnimStart = false;
        }
        Vec4 position = transform->position();
        // Only the left edge wraps; without a band the dog runs on freely.
        if (const std::optional<WrapBand> band = CurrentWrapBand(); band && position.x < band->left) {
            position.x = band->right;
            transform->SetPosition(position);
        }
        // Between aims the velocity is left alone, so the dog keeps its leg even if the player has
        // moved to the other side.
        if (chaseTimer > 0.0f) {
            chaseTimer -= dt;
            break;
        }
        chaseTimer = chaseInterval;
        pauseTimer = pauseTime;
        const Vec4& player = target->position();
        // Each axis is judged by itself. With speed 150 and the player 300 to the left and 40
        // above, vx is -150 and vy is 0. With both distances at 70 or more the dog runs diagonally
        // at about 212, and with both below 70 it stops.
        const float vx = std::fabs(position.x - player.x) >= kAimRange ? (playerOnRight ? DogSpeed : -DogSpeed) : 0.0f;
        const float vy = std::fabs(position.y - player.y) >= kAimRange ? (playerAbove ? DogSpeed : -DogSpeed) : 0.0f;
        if (physics) {
            physics->velocity.x = vx;
            physics->velocity.y = vy;
        }
        break;
    }
    case DogState::Hit:
        // Repeated on every update in Hit, so the burst keeps firing at the dog's current place
        // until the state ends.
        EnemyCommon::FireBurst(kHitBurst, transform->position());
        if (hitAnimStart) {
            if (animation) {
                animation->Play(kHitStart, kHitEnd, kHitStart, true);
                animation->frameCount = kHitCount;
            }
            hitAnimStart = false;
        }
        if (EnemyCommon::AnimationEnded(animation)) {
            nextState = DogState::Chase;
            // The hit animation replaced the run, so Chase has to start it again.
            DogWalkAnimStart = true;
        }
        break;
    case DogState::Death:
        // Set by the killing hit, so the animation and both bursts start once, not on every update
        // in Death.
        if (deathAnimStart) {
            if (animation) {
                animation->Play(kDeathStart, kDeathEnd, kDeathStart, false);
            }
            if (auto* sprite = owner->GetComponent<Sprite>(ComponentType::Sprite)) {
                sprite->frame = kDeathStart;
            }
            deathAnimStart = false;
            EnemyCommon::FireBurst(kDeathBurst, transform->position());
            EnemyCommon::FireBurst(kHitBurst, transform->position());
        }
        // The velocity of the last leg still stands, so the body is put back on each update to
        // keep it from sliding on.
        transform->SetPosition(transform->previousPosition);
        // If a second dog dies while the first one's animation runs, it finds the flag cleared and
        // dies silently.
        if (DogDeathCueArmed) {
            EnemyCommon::PostCue(SoundIds::Event::Hover);
            DogDeathCueArmed = false;
            deathCuePosted = true;
        }
        if (EnemyCommon::AnimationEnded(animation)) {
            owner->destroyed = true;
            DogDeathCueArmed = true;
            deathCuePosted = false;
        }
        break;
    default:
        break;
    }
    EnemyCommon::ShowAura(element, transform->position());
}

void DogBehavior::OnCollision(GameObject* other)
{
    if (!owner || owner->layer == ObjectLayer::Unset || !other) {
        return;
    }
    // TakeSpellDamage lowers health itself. A fire spell of damage 2 on a lightning dog with 3
    // health deals 4, which leaves 0 and leads to Death; a spell that deals nothing leaves the
    // state alone.
    if (other->layer == ObjectLayer::Spell && TakeSpellDamage(health, other)) {
        if (health > 0) {
            nextState = DogState::Hit;
            hitAnimStart = true;
        } else {
            nextState = DogState::Death;
            deathAnimStart = true;
            dead = true;
        }
    }
    Transform* transform = TransformOf(owner);
    if (!transform) {
        return;
    }
    if (other->name == "static") {
        transform->SetPosition(transform->previousPosition);
    } else if (other->name == "player") {
        Vec4 position = transform->position();
        // Away from the player, by the side the last update found: a player on the right sends the
        // dog 200 to the left.
        position.x += playerOnRight ? -kContactJump : kContactJump;
        transform->SetPosition(position);
    } else if (other->name == "ENEMY_Dog" || other->name == "eye_object") {
        if (const Transform* theirs = TransformOf(other)) {
            Vec4 position = transform->position();
            // Overlapping enemies ease apart one unit per collision call, the left one going left.
            position.x += position.x < theirs->position().x ? -1.0f : 1.0f;
            transform->SetPosition(position);
        }
    }
}
