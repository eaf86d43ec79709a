#pragma once

#include <cmath>

#include "Collider.h"
#include "Vec4.h"

// Two circles given by centre and radius touch or overlap; only x and y count.
inline bool CirclesTouch(float ax, float ay, float ar, float bx, float by, float br)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    return std::sqrt(dx * dx + dy * dy) <= ar + br;
}

class CircleCollider : public Collider {
public:
    CircleCollider() : Collider(0) {}
    std::unique_ptr<Component> Clone() const override;
    // Touching circles collide; only x and y count.
    bool IsColliding(const Collider* other) const override;

    Vec4 offset{0, 0, 0, 1};
    float radius = 0.0f;
};
