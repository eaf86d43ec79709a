/*
 * Runs an eye as a state machine whose entries do the one-time work: reading stats, starting
 * animations and firing bursts. OnUpdate then steers the eye, watches for the end of the hit or
 * death animation and shows the aura, while OnCollision asks for Hit or Death through nextState.
 * Movement is written straight to the Transform by Steer, towards the player object looked up at
 * the last state entry. The two cue flags are shared by all eyes, so one eye's sound can silence
 * another's.
 */
#include "EyeBehavior.h"

#include "Animation.h"
#include "AudioSystem.h"
#include "EnemyCommon.h"
#include "Engine.h"
#include "GameObject.h"
#include "ObjectLayer.h"
#include "Random.h"
#include "SoundIds.h"
#include "SpellElement.h"
#include "Sprite.h"
#include "Transform.h"

bool EyeHitCueArmed = true;
bool EyeDeathCueArmed = true;

namespace {

// The sheet's cells are stored upside down and face left.
constexpr float kScale = 100.0f;
constexpr float kContactJump = 200.0f;
constexpr int kHitBurst = 7;
constexpr int kDeathBurst = 6;

constexpr int kFlyStart = 0;
constexpr int kFlyEnd = 7;
constexpr int kHitStart = 30;
constexpr int kHitEnd = 35;
constexpr int kDeathStart = 45;
constexpr int kDeathEnd = 59;

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

// Two eyes struck in the same collision pass make one sound: the first clears the flag, and it is
// set again only by an eye's update in Hit or Death.
void PostHitCue()
{
    if (EyeHitCueArmed) {
        EnemyCommon::PostCue(SoundIds::Event::Hit);
        EyeHitCueArmed = false;
    }
}

}  // namespace

// Copies the current values. A copy that then enters Start still reads the stats file itself, and
// draws an element if it has none yet.
std::unique_ptr<Component> EyeBehavior::Clone() const
{
    return std::make_unique<EyeBehavior>(*this);
}

void EyeBehavior::Read(const JsonValue& root)
{
    if (JsonRead::ReadInteger(&root, "Health", health)) {
        maxHealth = health;
    }
    JsonRead::ReadFloat(&root, "Speed", speed);
    JsonRead::ReadInteger(&root, "Damage", damage);
}

void EyeBehavior::OnEnter()
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    playerObject = EnemyCommon::FindPlayer();
    auto* animation = owner ? owner->GetComponent<Animation>(ComponentType::Animation) : nullptr;
    auto* sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    // Without both components Start does not ask for Fly, so the stats file is not read, and
    // OnUpdate does not steer the eye either.
    if (!animation || !sprite) {
        return;
    }
    const Transform* transform = TransformOf(owner);
    switch (state) {
    case EyeState::Start:
        ReadDesignFile(*this, kStatsFile);
        if (element == SpellElement::None) {
            element = Rand() % 4;
        }
        nextState = EyeState::Fly;
        playerOnRight = false;
        break;
    case EyeState::Fly:
        animation->Play(kFlyStart, kFlyEnd, kFlyStart, true);
        sprite->frame = kFlyStart;
        break;
    case EyeState::Hit:
        if (transform) {
            EnemyCommon::FireBurst(kHitBurst, transform->position());
        }
        animation->Play(kHitStart, kHitEnd, kHitStart, false);
        sprite->frame = kHitStart;
        break;
    case EyeState::Death:
        if (transform) {
            EnemyCommon::FireBurst(kDeathBurst, transform->position());
            EnemyCommon::FireBurst(kHitBurst, transform->position());
        }
        // From here on OnCollision ignores this eye, so no later hit can pull it out of Death.
        owner->layer = ObjectLayer::Unset;
        animation->Play(kDeathStart, kDeathEnd, kDeathStart, false);
        sprite->frame = kDeathStart;
        break;
    default:
        break;
    }
}

void EyeBehavior::OnUpdate(float dt)
{
    const std::optional<WrapBand> band = CurrentWrapBand();
    Transform* transform = TransformOf(owner);
    // An eye that found no player on its last entry does nothing here, whatever its state, until
    // another entry finds one.
    if (!playerObject || !transform) {
        return;
    }
    // Shows the side found by the previous Steer, as this update's step comes further down.
    transform->scale.x = playerOnRight ? -kScale : kScale;
    transform->scale.y = -kScale;
    const auto* animation = owner->GetComponent<Animation>(ComponentType::Animation);
    if (!animation || !owner->GetComponent(ComponentType::Sprite)) {
        return;
    }
    switch (state) {
    case EyeState::Fly:
        Steer(dt, band, *transform);
        break;
    case EyeState::Hit:
        // A hit on a later frame can be heard again, even while this one still flashes.
        EyeHitCueArmed = true;
        // A hit does not stop the eye: it goes on flying at full speed while the animation plays.
        Steer(dt, band, *transform);
        if (EnemyCommon::AnimationEnded(animation)) {
            nextState = EyeState::Fly;
        }
        break;
    case EyeState::Death: {
        EyeHitCueArmed = true;
        Vec4 position = transform->position();
        // Holds x at its previous value and leaves y as it is.
        position.x = transform->previousPosition.x;
        transform->SetPosition(position);
        if (EyeDeathCueArmed) {
            EnemyCommon::PostCue(SoundIds::Event::Press);
            EyeDeathCueArmed = false;
        }
        if (EnemyCommon::AnimationEnded(animation)) {
            owner->destroyed = true;
        }
        break;
    }
    default:
        break;
    }
    EnemyCommon::ShowAura(element, transform->position());
}

void EyeBehavior::Steer(float dt, const std::optional<WrapBand>& band, Transform& transform)
{
    Vec4 position = transform.position();
    // Leaving on either side brings the eye in on the right. With a band from -500 to 500, an eye
    // at -520 and one at 510 both go to 499. This comes before the aim, so the direction is taken
    // from the new place.
    if (band && (position.x < band->left || position.x > band->right)) {
        position.x = band->right - 1.0f;
    }
    const Transform* target = TransformOf(playerObject);
    const std::optional<Vec4> direction =
        target ? EnemyCommon::Direction(target->position() - position) : std::nullopt;
    if (direction) {
        // With speed 150 and dt 0.02 the step is 3 units; along (0.6, 0.8) that is 1.8 in x and
        // 2.4 in y.
        position += *direction * dt * speed;
    }
    // Without a direction, as when the eye is exactly on the player, this becomes false and the
    // eye faces left. The position is still written, to keep a wrap.
    playerOnRight = direction && direction->x > 0.0f;
    transform.SetPosition(position);
}

void EyeBehavior::OnCollision(GameObject* other)
{
    if (!owner || owner->layer == ObjectLayer::Unset || !other) {
        return;
    }
    if (other->layer == ObjectLayer::Spell && TakeSpellDamage(health, other)) {
        PostHitCue();
        // A contact death asked for earlier in this pass stands.
        nextState = health > 0 && nextState != EyeState::Death ? EyeState::Hit : EyeState::Death;
    }
    Transform* transform = TransformOf(owner);
    if (other->name == "player") {
        // Touching the player kills the eye whatever health it has left; health itself is not
        // changed.
        PostHitCue();
        if (transform) {
            Vec4 position = transform->position();
            position.x += playerOnRight ? -kContactJump : kContactJump;
            transform->SetPosition(position);
        }
        nextState = EyeState::Death;
    } else if (other->name == "eye_object") {
        const Transform* theirs = TransformOf(other);
        if (transform && theirs) {
            Vec4 position = transform->position();
            // One unit per collision call, away from the other eye, so that overlapping eyes drift
            // apart.
            position.x += position.x < theirs->position().x ? -1.0f : 1.0f;
            transform->SetPosition(position);
        }
    }
}
