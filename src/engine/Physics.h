#pragma once

#include "Component.h"
#include "Vec4.h"

class Physics : public Component {
public:
    Physics() : Component(ComponentType::Physics) {}
    std::unique_ptr<Component> Clone() const override;
    // Saves the previous position, then turns and moves the owner's Transform.
    void Update(float dt) override;

    Vec4 velocity;
    float angularVelocity = 0.0f;
};
