#pragma once

#include "Collider.h"
#include "Vec4.h"

class CircleCollider : public Collider {
public:
    CircleCollider() : Collider(0) {}
    std::unique_ptr<Component> Clone() const override;
    // Touching circles collide; only x and y count.
    bool IsColliding(const Collider* other) const override;

    Vec4 offset{0, 0, 0, 1};
    float radius = 0.0f;
};
