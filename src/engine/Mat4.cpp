/*
 * Builds, multiplies and inverts 4x4 transforms that act on column vectors, so in a product the
 * right-hand matrix takes effect first. The builders start from the identity that a default Mat4
 * holds and overwrite just the entries they need. Both inverses divide by a determinant and fall
 * back to the identity when it is zero or not finite, so a caller gets no other sign that the
 * inversion failed.
 */
#include "Mat4.h"

#include <cmath>

Mat4 Mat4::Diagonal(float a, float b, float c, float d)
{
    Mat4 r;
    r.m[0] = a;
    r.m[5] = b;
    r.m[10] = c;
    r.m[15] = d;
    return r;
}

Mat4 Mat4::Translation(float x, float y, float z)
{
    Mat4 r;
    // Entries 12 to 14 form the last column, which is multiplied by w: points with w = 1 move,
    // directions with w = 0 do not.
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::Scale(float x, float y, float z)
{
    return Diagonal(x, y, z, 1.0f);
}

Mat4 Mat4::RotationZ(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Mat4 r;
    // A positive angle turns the x axis toward the y axis: at a quarter turn (1, 0) becomes (0,
    // 1).
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::FromColumns(const Vec4& c0, const Vec4& c1, const Vec4& c2, const Vec4& c3)
{
    Mat4 r;
    const Vec4* cols[4] = {&c0, &c1, &c2, &c3};
    for (int c = 0; c < 4; ++c) {
        // Each column fills four neighbouring floats, so column 1 lands in entries 4 to 7.
        r.m[4 * c + 0] = cols[c]->x;
        r.m[4 * c + 1] = cols[c]->y;
        r.m[4 * c + 2] = cols[c]->z;
        r.m[4 * c + 3] = cols[c]->w;
    }
    return r;
}

Vec4 Mat4MulVec4(const Mat4& m, const Vec4& v)
{
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // A row lies at stride 4: the x result sums entries 0, 4, 8 and 12 times x, y, z and
            // w.
            out[r] += m.m[4 * c + r] * in[c];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

Mat4 Mat4Mul(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Row of a times column of b. The sums go into a separate matrix, so a and b may
                // be the same object.
                sum += a.m[4 * k + row] * b.m[4 * c + k];
            }
            r.m[4 * c + row] = sum;
        }
    }
    return r;
}

Mat4 Mat4Rotate(const Mat4& m, float angle, const Vec4& axis)
{
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // The negated comparison rejects a NaN length along with zero; isfinite rejects an axis whose
    // squares overflow.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return m;  // no direction to turn about
    }
    // The formula below needs a unit axis; (0, 0, 2) turns exactly like (0, 0, 1).
    const float x = axis.x / length;
    const float y = axis.y / length;
    const float z = axis.z / length;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;

    // These are the columns of the axis-angle rotation. For the axis (0, 0, 1) they reduce to (c,
    // s, 0) and (-s, c, 0), the same as RotationZ.
    const Vec4 r0{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0};
    const Vec4 r1{t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0};
    const Vec4 r2{t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0};

    // The zero last column makes the product's last column zero too; the loop then puts back the
    // one from m.
    Mat4 rot = Mat4::FromColumns(r0, r1, r2, {0, 0, 0, 0});
    Mat4 result = Mat4Mul(m, rot);
    for (int i = 12; i < 16; ++i) {
        result.m[i] = m.m[i];  // translation column unchanged
    }
    return result;
}

Mat4 Mat4InverseAffine2D(const Mat4& m)
{
    const float m00 = m.At(0, 0);
    const float m01 = m.At(0, 1);
    const float m10 = m.At(1, 0);
    const float m11 = m.At(1, 1);
    // Determinant of the upper-left 2x2 part, the only part that has to be invertible here.
    const float d = m00 * m11 - m01 * m10;
    if (d == 0.0f || !std::isfinite(d)) {
        return Mat4::Identity();
    }
    // The 2x2 inverse swaps the diagonal, negates the other two entries and divides by d. The
    // translation is undone first, then the linear part: with scale 2 and offset 3, the point 7
    // goes back to (7 - 3) / 2 = 2.
    Mat4 l = Mat4::FromColumns({m11 / d, -m10 / d, 0, 0}, {-m01 / d, m00 / d, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
    return Mat4Mul(l, Mat4::Translation(-m.At(0, 3), -m.At(1, 3), 0.0f));
}

Mat4 Mat4Inverse(const Mat4& mat)
{
    const float* m = mat.m;
    float inv[16];
    // inv collects the adjugate, the transposed cofactors, still undivided. Entries use the same
    // column-major index as m, so a changed sign or index spoils the result without any error.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // The first column of m against the first row of the adjugate gives the determinant. For the
    // diagonal 2, 4, 5, 1 that is 2 * 20 = 40, and entry 0 becomes 20 / 40 = 0.5.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0f || !std::isfinite(det)) {
        return Mat4::Identity();
    }
    Mat4 r;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}
