#include "Spell.h"

#include <cmath>
#include <cstdint>

#include "Animation.h"
#include "Engine.h"
#include "GameObject.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "Sprite.h"
#include "Transform.h"

bool SpellStatsRead = false;
std::array<SpellKindStats, SpellType::kKindCount> SpellStats{};
int SpellDamageBonus = 0;
float WaterRippleTimer = 0.0f;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// What each kind is made of: where its stats sit in the stats file, its
// element and its flight frames on the sheet (-1: the archetype's own).
struct Kind {
    const char* parent;  // null: the block is at the root
    const char* block;
    int element;
    int frameStart;
    int frameEnd;
    float frameDuration;  // 0: the archetype's own
};

constexpr Kind kKinds[SpellType::kKindCount] = {
    {nullptr, "Light", SpellElement::Light, -1, -1, 0.0f},
    {nullptr, "Fire", SpellElement::Fire, 11, 14, 0.0f},
    {nullptr, "Lightning", SpellElement::Lightning, 27, 30, 0.1f},
    {nullptr, "Water", SpellElement::Water, 19, 22, 0.0f},
    {"Fire", "FireFractals", SpellElement::Fire, 11, 14, 0.0f},
    {"Lightning", "LightningFractals", SpellElement::Lightning, 27, 30, 0.125f},
    {"Water", "WaterFractal", SpellElement::Water, 19, 22, 0.0f},
    {"Water", "WaterRipple", SpellElement::Water, 19, 22, 0.0f},
    {"Water", "WaterBurst", SpellElement::Water, 19, 22, 0.0f},
};

// Scene-emitter layers by element: the trail fed every update (with its
// cooldown in updates) and the burst fired on a hit.
constexpr int kTrailLayer = 12;
constexpr int kTrailCooldown[] = {0, 3, 1, 3};
constexpr int kBurstLayer = 8;

Vec4 Direction(float degrees)
{
    const float radians = degrees * kDegreesToRadians;
    return {std::cos(radians), std::sin(radians), 0.0f, 0.0f};
}

// Degrees in [0, 360); exactly 0 only for a facing straight along +x.
float FacingAngle(const Vec4& facing)
{
    float angle = (std::atan2(facing.y, facing.x) - std::atan2(0.0f, 1.0f)) * kRadiansToDegrees;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle;
}

// Each end is set only where it keeps the range from turning inside out
// against the other (compared unsigned, as the animation steps).
void SetFrameRange(Animation& animation, int start, int end)
{
    if (!(static_cast<std::uint32_t>(animation.frameStart) > static_cast<std::uint32_t>(end))) {
        animation.frameEnd = end;
    }
    if (!(static_cast<std::uint32_t>(animation.frameEnd) < static_cast<std::uint32_t>(start))) {
        animation.frameStart = start;
    }
}

}  // namespace

Spell::Spell() : Behavior(-1, 0)
{
    prevState = 0;
}

Spell::Spell(GameObject* from, int kind) : Spell()
{
    origin = from;
    casterId = 0;
    type = kind;
}

Spell::Spell(const Spell& other)
    : Behavior(-1, 0), Stats(other), origin(other.origin), casterId(other.casterId), type(other.type),
      element(other.element)
{
    prevState = 0;
}

std::unique_ptr<Component> Spell::Clone() const
{
    return std::make_unique<Spell>(*this);
}

void Spell::Read(const JsonValue& root)
{
    for (int t = 0; t < SpellType::kKindCount; ++t) {
        const Kind& kind = kKinds[t];
        const JsonValue* parent = kind.parent ? JsonRead::FindObject(&root, kind.parent) : &root;
        const JsonValue* block = JsonRead::FindObject(parent, kind.block);
        SpellStats[static_cast<std::size_t>(t)] = {JsonRead::Float(block, "Speed"), JsonRead::Float(block, "Damage"),
                                                   JsonRead::Float(block, "LifeTimer")};
    }
}

Spell* Spell::Cast()
{
    if (casterId == -1 || !origin || type == SpellType::None) {
        return nullptr;
    }
    GameObject* object = Engine::GetInstance()->CreateGameObject("Spell");
    if (!object) {
        return nullptr;
    }
    auto* spell = object->GetComponent<Spell>(ComponentType::Behavior);
    if (!spell) {
        object->destroyed = true;  // not a spell: it would stand there for good
        return nullptr;
    }
    spell->type = type;
    spell->casterId = casterId;
    spell->origin = origin;
    if (!SpellStatsRead) {
        Stats::ReadDesignFile(*this, "./Stats/Stats_Spells");
        SpellStatsRead = true;
    }
    SetupType(type, object, spell);
    spell->lifetime = lifetime;
    // Not clamped: a negative bonus may leave a spell that deals nothing.
    spell->damage = static_cast<float>(SpellDamageBonus) + damage;

    auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
    auto* physics = object->GetComponent<Physics>(ComponentType::Physics);
    if (!transform || !physics) {
        // Such a spell could never fly, run down or die; it leaves at the next update.
        object->destroyed = true;
        return nullptr;
    }
    const auto* from = origin->GetComponent<Transform>(ComponentType::Transform);
    if (!from) {
        return nullptr;  // flies from where the archetype stands until its lifetime ends
    }
    transform->SetPosition({from->position().x, from->position().y, transform->position().z, 1.0f});
    transform->facing = from->facing;
    transform->rotation = FacingAngle(from->facing);
    physics->velocity = from->facing * speed;
    return spell;
}

void Spell::SetupType(int t, GameObject* object, Spell* spell)
{
    if (!object || !spell || !SpellType::IsKind(t)) {
        return;
    }
    auto* animation = object->GetComponent<Animation>(ComponentType::Animation);
    auto* sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
    if (!animation || !sprite) {
        return;
    }
    const SpellKindStats& stats = SpellStats[static_cast<std::size_t>(t)];
    speed = stats.speed;
    damage = stats.damage;
    lifetime = stats.lifeTimer;
    const Kind& kind = kKinds[t];
    spell->element = kind.element;
    if (t == SpellType::Light) {
        return;  // the archetype's own look is the light orb
    }
    SetFrameRange(*animation, kind.frameStart, kind.frameEnd);
    animation->frameIndex = kind.frameStart;
    sprite->frame = kind.frameStart;
    if (kind.frameDuration > 0.0f) {
        animation->delay = kind.frameDuration;
        animation->frameDuration = kind.frameDuration;
    }
}

void Spell::OnEnter()
{
    if (state != SpellType::Dying || !owner) {
        return;
    }
    owner->layer = ObjectLayer::Unset;
    auto* animation = owner->GetComponent<Animation>(ComponentType::Animation);
    auto* sprite = owner->GetComponent<Sprite>(ComponentType::Sprite);
    if (!animation || !sprite) {
        // No dying frames to wait for: gone at once instead of hitting on.
        type = SpellType::Dying;
        owner->destroyed = true;
        return;
    }
    const int e = animation->frameEnd;
    SetFrameRange(*animation, e, e + 2);
    animation->frameIndex = e;
    sprite->frame = e;
    animation->looping = false;
    // A loop wrap earlier in this update raised finished; left set, the
    // spell would vanish before its dying frames are shown.
    animation->finished = false;
    animation->running = true;
    sprite->alpha = 0.5f;
    type = SpellType::Dying;
}

void Spell::OnUpdate(float dt)
{
    if (!owner) {
        return;
    }
    auto* transform = owner->GetComponent<Transform>(ComponentType::Transform);
    auto* physics = owner->GetComponent<Physics>(ComponentType::Physics);
    const auto* animation = owner->GetComponent<Animation>(ComponentType::Animation);
    if (!transform || !physics || !animation) {
        return;
    }
    lifetime -= dt;
    if (!(lifetime > 0.0f)) {
        nextState = SpellType::Dying;
    }

    switch (type) {
    case SpellType::LightningFractal:
        // Brakes along its launch direction, then flies back.
        physics->velocity -= transform->facing * 1500.0f * dt;
        physics->angularVelocity = 180.0f;
        break;
    case SpellType::WaterFractal:
        if (WaterRippleTimer > 0.15f) {
            for (int a = 45; a <= 360; a += 45) {
                transform->facing = Direction(static_cast<float>(a));
                Spell(owner, SpellType::WaterRipple).Cast();
            }
            WaterRippleTimer = dt;
        } else {
            WaterRippleTimer += dt;
        }
        if (!(lifetime > 0.0f)) {
            for (int a = 24; a <= 360; a += 24) {
                transform->facing = Direction(static_cast<float>(a));
                Spell(owner, SpellType::WaterBurst).Cast();
            }
        }
        break;
    case SpellType::Dying:
        if (animation->finished) {
            owner->destroyed = true;
        }
        break;
    default:
        break;
    }

    if (!SceneEmitter) {
        return;
    }
    if (SpellType::IsKind(type)) {
        const int e = kKinds[type].element;
        SceneEmitter->EmitAt(kTrailLayer + e, transform->position(), kTrailCooldown[e]);
    }
    // Emitter-wide: the particles of the next spell's trail step take it.
    SceneEmitter->trailDirection = FacingAngle(transform->facing) == 0.0f ? 0 : 1;
}

void Spell::HitBurst(const Transform& where, int kind)
{
    if (!SceneEmitter || !SpellType::IsKind(kind)) {
        return;
    }
    const int layer = kBurstLayer + kKinds[kind].element;
    if (!SceneEmitter->HasLayer(layer)) {
        return;
    }
    EmitterLayer& burst = SceneEmitter->layers[static_cast<std::size_t>(layer)];
    burst.location = where.position();
    burst.particleRateCounter = 0;
}

void Spell::OnCollision(GameObject* other)
{
    if (!other || !owner) {
        return;
    }
    const auto* transform = owner->GetComponent<Transform>(ComponentType::Transform);
    if (!transform) {
        return;
    }
    if (other->layer == ObjectLayer::Enemy) {
        // The enemy takes the damage in its own handler.
        nextState = SpellType::Dying;
        HitBurst(*transform, type);
        return;
    }
    if (other->name != "Spell") {
        return;
    }
    const auto* otherSpell = other->GetComponent<Spell>(ComponentType::Behavior);
    auto* otherTransform = other->GetComponent<Transform>(ComponentType::Transform);
    if (!otherSpell || !otherTransform || type != SpellType::Light) {
        return;
    }
    HitBurst(*otherTransform, otherSpell->type);

    // Light consumes the element spell and turns it into a fan from its place.
    switch (otherSpell->type) {
    case SpellType::Fire:
        nextState = SpellType::Dying;
        other->destroyed = true;
        for (int a = 12; a <= 360; a += 12) {
            otherTransform->facing = Direction(static_cast<float>(a));
            Spell(other, SpellType::FireFractal).Cast();
        }
        break;
    case SpellType::Lightning:
        nextState = SpellType::Dying;
        other->destroyed = true;
        for (int i = 0; i < 16; ++i) {
            const double a = 22.5 * i + 22.5;
            otherTransform->facing = Direction(static_cast<float>(a));
            Spell(other, SpellType::LightningFractal).Cast();
        }
        break;
    case SpellType::Water:
        nextState = SpellType::Dying;
        other->destroyed = true;
        otherTransform->facing = transform->facing;
        Spell(other, SpellType::WaterFractal).Cast();
        break;
    default:
        break;
    }
}
