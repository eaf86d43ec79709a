/*
 * Advances the owner's Transform by velocity times dt, and its rotation, in degrees, by angular
 * velocity times dt.
 */
#include "Physics.h"

#include "GameObject.h"
#include "Transform.h"

std::unique_ptr<Component> Physics::Clone() const
{
    auto copy = std::make_unique<Physics>();
    copy->velocity = velocity;
    copy->angularVelocity = angularVelocity;
    return copy;
}

void Physics::Update(float dt)
{
    if (!owner) {
        return;
    }
    auto* transform = owner->GetComponent<Transform>(ComponentType::Transform);
    if (!transform) {
        return;
    }
    // Must precede SetPosition, or the position before this step would be lost.
    transform->previousPosition = transform->position();
    transform->rotation += dt * angularVelocity;
    transform->SetPosition(transform->position() + velocity * dt);
}
