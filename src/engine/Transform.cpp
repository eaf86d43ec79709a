/*
 * Turns position, rotation in degrees and scale into a matrix, for the world or straight for clip
 * space. Scale applies first, then rotation, then translation, so an object turns about its own
 * origin.
 */
#include "Transform.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

std::unique_ptr<Component> Transform::Clone() const
{
    auto copy = std::make_unique<Transform>();
    // Written past the setter: the new copy's watch has no log to notify.
    copy->position_ = position_;
    copy->previousPosition = previousPosition;
    copy->scale = scale;
    copy->rotation = rotation;
    copy->pivot = pivot;
    // facing is per instance and starts at zero
    return copy;
}

Mat4 Transform::GetWorldMatrix() const
{
    const Mat4 s = Mat4::Scale(scale.x, scale.y, 1.0f);
    const Mat4 r = Mat4::RotationZ(rotation * kDegreesToRadians);
    const Mat4 t = Mat4::Translation(position_.x, position_.y, 0.0f);
    return Mat4Mul(t, Mat4Mul(r, s));
}

Mat4 Transform::GetUIMatrix(const Camera& camera) const
{
    const float w = camera.width;
    const float h = camera.height;
    if (w == 0.0f || h == 0.0f) {
        return Mat4::Identity();  // no view to place the object in
    }
    const Mat4 p = Mat4::Diagonal(2.0f / w, 2.0f / h, 1.0f, 1.0f);
    // Converts the clip position to view units, because p is applied again at the end: with width
    // 1920, x = 0.5 becomes 480 and ends at 0.5.
    const Vec4 q = Mat4MulVec4(Mat4InverseAffine2D(p), {position_.x, position_.y, 1.0f, 1.0f});
    // Keeps the share of the view constant: a scale of 108 at width 1920 becomes 192, or 0.2 in
    // clip units, as at width 1080.
    const Mat4 s = Mat4::Scale(scale.x * w / 1080.0f, scale.y * h / 720.0f, 1.0f);
    const Mat4 r = Mat4::RotationZ(rotation * kDegreesToRadians);
    const Mat4 t = Mat4::Translation(q.x, q.y, 0.0f);
    return Mat4Mul(p, Mat4Mul(t, Mat4Mul(r, s)));
}
