#include "CircleCollider.h"

#include <cmath>

#include "GameObject.h"
#include "Transform.h"

std::unique_ptr<Component> CircleCollider::Clone() const
{
    auto copy = std::make_unique<CircleCollider>();
    copy->shape = shape;
    copy->offset = offset;
    copy->radius = radius;
    return copy;
}

bool CircleCollider::IsColliding(const Collider* other) const
{
    if (!other || other->shape != 0 || !owner || !other->owner) {
        return false;
    }
    const auto* otherCircle = dynamic_cast<const CircleCollider*>(other);
    if (!otherCircle) {
        return false;
    }
    const auto* mine = owner->GetComponent<Transform>(ComponentType::Transform);
    const auto* theirs = other->owner->GetComponent<Transform>(ComponentType::Transform);
    if (!mine || !theirs) {
        return false;
    }
    const float dx = (mine->position.x + offset.x) - (theirs->position.x + otherCircle->offset.x);
    const float dy = (mine->position.y + offset.y) - (theirs->position.y + otherCircle->offset.y);
    return std::sqrt(dx * dx + dy * dy) <= radius + otherCircle->radius;
}
