/*
 * Turns objects into float sort keys and compares them. A NaN key would seem equal to every other
 * key and break the sort's strict weak order, so infinity replaces it.
 */
#include "DrawOrder.h"

#include <cmath>
#include <limits>

#include "GameObject.h"
#include "Transform.h"

float DrawOrderKey(const GameObject* object)
{
    const auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (!transform) {
        return std::numeric_limits<float>::infinity();
    }
    const float key = transform->position().y + transform->pivot.y;
    return std::isnan(key) ? std::numeric_limits<float>::infinity() : key;
}

bool DrawOrderLess(const GameObject* a, const GameObject* b)
{
    return DrawsBefore(DrawOrderKey(a), DrawOrderKey(b));
}
