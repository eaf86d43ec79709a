#pragma once

#include "Component.h"

// Abstract collider; shape 0 (circle) is the only shape.
class Collider : public Component {
public:
    explicit Collider(int colliderShape) : Component(ComponentType::Collider), shape(colliderShape) {}
    virtual bool IsColliding(const Collider* other) const = 0;

    int shape;
};
