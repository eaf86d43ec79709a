#pragma once

#include <cmath>

#include "Collider.h"
#include "Vec4.h"
#include "WriteWatch.h"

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

    // Behind setters because the collision pass keeps copies of both: every
    // write must reach `watch`.
    const Vec4& offset() const { return offset_; }
    void SetOffset(const Vec4& value)
    {
        offset_ = value;
        watch.Written();
    }
    float radius() const { return radius_; }
    void SetRadius(float value)
    {
        radius_ = value;
        watch.Written();
    }

    // Set by the collision pass while it runs.
    WriteWatch watch;

private:
    Vec4 offset_{0, 0, 0, 1};
    float radius_ = 0.0f;
};
