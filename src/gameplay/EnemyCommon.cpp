/*
 * Helpers that enemy behaviours call from their updates and collisions; they keep no state of
 * their own. The effects go through the shared SceneEmitter, whose layers each have one location.
 */
#include "EnemyCommon.h"

#include <cmath>
#include <cstddef>

#include "AkSoundEngine.h"
#include "Animation.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "ParticleEmitter.h"
#include "SoundIds.h"
#include "SpellElement.h"

namespace EnemyCommon {

GameObject* FindPlayer()
{
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    GameObject* player = objects ? objects->FindObject("player") : nullptr;
    return player && player->GetComponent(ComponentType::Transform) ? player : nullptr;
}

std::optional<Vec4> Direction(const Vec4& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    // Written as a negation so that a NaN length fails too; isfinite catches an overflow to
    // infinity. A vector of (3, 4, 0, 0) has length 5 and gives (0.6, 0.8, 0, 0).
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return std::nullopt;
    }
    return v / length;
}

void PostCue(std::uint32_t event)
{
    AK::SoundEngine::PostEvent(event, SoundIds::kListener);
}

void FireBurst(int layer, const Vec4& at)
{
    if (!SceneEmitter || !SceneEmitter->HasLayer(layer)) {
        return;
    }
    EmitterLayer& target = SceneEmitter->layers[static_cast<std::size_t>(layer)];
    // If two enemies fire the same layer before the emitter updates, the later call's place wins.
    target.location = at;
    target.particleRateCounter = 0;
}

void ShowAura(int element, const Vec4& at)
{
    int layer = -1;
    switch (element) {
    case SpellElement::Fire:
        layer = 25;
        break;
    case SpellElement::Water:
        layer = 26;
        break;
    case SpellElement::Lightning:
        layer = 27;
        break;
    default:
        return;
    }
    if (SceneEmitter && SceneEmitter->HasLayer(layer)) {
        SceneEmitter->EmitAt(layer, at, 0);
    }
}

bool AnimationEnded(const Animation* animation)
{
    // The null test must come first, as the other two read the animation.
    return !animation || !animation->running || animation->finished;
}

}  // namespace EnemyCommon
