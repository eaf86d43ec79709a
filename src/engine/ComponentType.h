/*
 * Tags each component with its kind, the key GameObject lookups compare.
 */
#pragma once

enum class ComponentType : int {
    Animation = 0,
    Behavior = 1,
    Collider = 2,
    Physics = 3,
    Sprite = 4,
    Transform = 5,
    Tilemap = 6,
    ParticleEmitter = 7,
};
