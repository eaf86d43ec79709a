#pragma once

#include <cstdint>
#include <optional>

#include "Vec4.h"

class Animation;
class GameObject;

// What the chasing enemies share: finding the player, aiming at it, their
// cues and their scene-emitter effects.
namespace EnemyCommon {

// The live "player" object, or null when there is none. A player without a
// Transform counts as none: there is nothing to chase.
GameObject* FindPlayer();

// v scaled to length 1, or none when its length is 0 (or not finite): an
// enemy on the player, or a paused frame, has no direction to go.
std::optional<Vec4> Direction(const Vec4& v);

// Posted on the listener object, whether or not the audio system exists.
void PostCue(std::uint32_t event);

// Moves layer n of the scene emitter to `at` and fires it at its next update;
// nothing without a scene emitter or that layer.
void FireBurst(int layer, const Vec4& at);

// One aura particle of the element at `at` (fire 25, water 26, lightning 27);
// Light and no element have none.
void ShowAura(int element, const Vec4& at);

// A one-pass state is over when its animation reported the end, and also when
// there is no animation or it no longer runs: an end reported on an update the
// state did not see would otherwise hold the state for ever.
bool AnimationEnded(const Animation* animation);

}  // namespace EnemyCommon
