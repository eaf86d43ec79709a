/*
 * Plain four-float vector whose arithmetic includes w, so the difference of two points is a
 * direction and a point plus a direction stays a point.
 */
#pragma once

// Points carry w = 1, directions w = 0.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    // Scales w too: a point times 0.5 ends with w = 0.5.
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vec4& operator+=(const Vec4& o) { return *this = *this + o; }
    Vec4& operator-=(const Vec4& o) { return *this = *this - o; }
    // Exact comparison without tolerance; a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vec4&) const = default;
};
