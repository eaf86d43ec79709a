#pragma once

#include "Camera.h"
#include "Component.h"
#include "Mat4.h"
#include "Vec4.h"
#include "WriteWatch.h"

class Transform : public Component {
public:
    Transform() : Component(ComponentType::Transform) {}
    std::unique_ptr<Component> Clone() const override;

    // T x R x S in world units.
    Mat4 GetWorldMatrix() const;
    // For objects placed in clip units, sized against a 1080 x 720 reference.
    Mat4 GetUIMatrix(const Camera& camera) const;

    // The position sits behind a setter because the collision pass keeps a
    // copy of it: every write must reach `watch`.
    const Vec4& position() const { return position_; }
    void SetPosition(const Vec4& value)
    {
        position_ = value;
        watch.Written();
    }

    Vec4 previousPosition;
    Vec4 scale;
    float rotation = 0.0f;
    Vec4 pivot;
    Vec4 facing;

    // Set by the collision pass while it runs.
    WriteWatch watch;

private:
    Vec4 position_;
};
