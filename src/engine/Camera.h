#pragma once

#include "Mat4.h"
#include "Vec4.h"

// The view: centre, axes and the visible size in world units.
class Camera {
public:
    Vec4 position{0, 0, 0, 1};
    Vec4 right{1, 0, 0, 0};
    Vec4 up{0, 1, 0, 0};
    float width = 1366.0f;
    float height = 768.0f;

    // Moves along the camera's own right axis.
    void Move(float distance);
    // Turns right and up about z (counter-clockwise for positive degrees).
    void Rotate(float degrees);

    // Inverse of the matrix whose columns are right, up, z and position.
    Mat4 ViewMatrix() const;
    // Diagonal (2/width, 2/height, 1, 1); identity for an empty view.
    Mat4 ProjectionMatrix() const;
};
