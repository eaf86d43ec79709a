/*
 * Copies circle colliders and tests two of them for contact, taking each centre from the owner's
 * Transform at the time of the call.
 */
#include "CircleCollider.h"

#include "GameObject.h"
#include "Transform.h"

std::unique_ptr<Component> CircleCollider::Clone() const
{
    // The watch is not copied, so the clone starts with its own default one.
    auto copy = std::make_unique<CircleCollider>();
    copy->shape = shape;
    copy->offset_ = offset_;
    copy->radius_ = radius_;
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
    // Offsets are added unrotated and unscaled. Centres 3 and 4 apart in x and y are 5 apart, so
    // radii 2 and 3 just touch.
    return CirclesTouch(mine->position().x + offset_.x, mine->position().y + offset_.y, radius_,
                        theirs->position().x + otherCircle->offset_.x, theirs->position().y + otherCircle->offset_.y,
                        otherCircle->radius_);
}
