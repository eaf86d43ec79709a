#pragma once

#include "Vec4.h"

// 4x4 float matrix, column-major: element (row r, column c) is m[4c + r].
// Handed to OpenGL as stored, untransposed.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return Mat4{}; }
    static Mat4 Diagonal(float a, float b, float c, float d);
    static Mat4 Translation(float x, float y, float z);
    static Mat4 Scale(float x, float y, float z);
    static Mat4 RotationZ(float radians);
    static Mat4 FromColumns(const Vec4& c0, const Vec4& c1, const Vec4& c2, const Vec4& c3);

    float& At(int row, int col) { return m[4 * col + row]; }
    float At(int row, int col) const { return m[4 * col + row]; }
    Vec4 Column(int col) const { return {m[4 * col], m[4 * col + 1], m[4 * col + 2], m[4 * col + 3]}; }
    const float* Data() const { return m; }
};

Vec4 Mat4MulVec4(const Mat4& m, const Vec4& v);
Mat4 Mat4Mul(const Mat4& a, const Mat4& b);
// m x R, R the rotation by angle (radians) about axis; a zero axis returns m.
Mat4 Mat4Rotate(const Mat4& m, float angle, const Vec4& axis);
// Inverse of a 2D affine matrix (column 2 = (0,0,1,0), column 3 = (tx,ty,0,1)).
// A singular matrix returns the identity.
Mat4 Mat4InverseAffine2D(const Mat4& m);
// General inverse; a singular matrix returns the identity.
Mat4 Mat4Inverse(const Mat4& m);
