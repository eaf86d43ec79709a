#pragma once

#include "Camera.h"
#include "Component.h"
#include "Mat4.h"
#include "Vec4.h"

class Transform : public Component {
public:
    Transform() : Component(ComponentType::Transform) {}
    std::unique_ptr<Component> Clone() const override;

    // T x R x S in world units.
    Mat4 GetWorldMatrix() const;
    // For objects placed in clip units, sized against a 1080 x 720 reference.
    Mat4 GetUIMatrix(const Camera& camera) const;

    Vec4 position;
    Vec4 previousPosition;
    Vec4 scale;
    float rotation = 0.0f;
    Vec4 pivot;
    Vec4 facing;
};
