/*
 * Moves and turns a 2D view and builds the matrices that take world positions to clip space.
 */
#include "Camera.h"

#include <cmath>

void Camera::Move(float distance)
{
    const float n = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z + right.w * right.w);
    // Written as a negated comparison so that NaN is refused too.
    if (!(n > 0.0f) || !std::isfinite(n)) {
        return;  // no axis to move along
    }
    position = position + (right / n) * distance;
}

void Camera::Rotate(float degrees)
{
    const float a = degrees * 0.017453292f;
    const Mat4 rz = Mat4::RotationZ(a);
    right = Mat4MulVec4(rz, right);
    up = Mat4MulVec4(rz, up);
}

Mat4 Camera::ViewMatrix() const
{
    return Mat4Inverse(Mat4::FromColumns(right, up, {0, 0, 1, 0}, position));
}

Mat4 Camera::ProjectionMatrix() const
{
    if (width == 0.0f || height == 0.0f) {
        return Mat4::Identity();
    }
    // With width 1366, a point 683 units right of the centre lands at x = 1.
    return Mat4::Diagonal(2.0f / width, 2.0f / height, 1.0f, 1.0f);
}
