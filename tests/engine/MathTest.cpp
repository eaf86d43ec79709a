/*
 * Checks the matrix functions and the camera built on them against results worked out by hand.
 * Matrices are stored by column and multiply column vectors, so in a product the right-hand factor
 * acts first. Inputs without a proper answer, such as singular matrices, a zero axis or a camera
 * of zero width, must still give finite results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Camera.h"
#include "Mat4.h"

namespace {

void ExpectNear(const Mat4& a, const Mat4& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
    }
}

void ExpectNear(const Vec4& a, const Vec4& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

bool AllFinite(const Mat4& m)
{
    // One NaN or infinity among the sixteen elements is enough to fail.
    for (float v : m.m) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

TEST(Mat4, StorageIsColumnMajor)
{
    const Mat4 t = Mat4::Translation(3, 4, 5);
    // The index is column * 4 + row, so the translation in column 3 starts at 12. At takes the row
    // first, then the column.
    EXPECT_EQ(t.m[12], 3);
    EXPECT_EQ(t.m[13], 4);
    EXPECT_EQ(t.At(0, 3), 3);
}

TEST(Mat4, MultiplyByIdentityAndTranslatePointsNotDirections)
{
    Mat4 a = Mat4::FromColumns({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    ExpectNear(Mat4Mul(a, Mat4::Identity()), a);
    ExpectNear(Mat4Mul(Mat4::Identity(), a), a);
    const Mat4 t = Mat4::Translation(10, 20, 0);
    // The translation is scaled by w: a point with w 1 moves, a direction with w 0 does not.
    EXPECT_EQ(Mat4MulVec4(t, {1, 2, 0, 1}), (Vec4{11, 22, 0, 1}));
    EXPECT_EQ(Mat4MulVec4(t, {1, 2, 0, 0}), (Vec4{1, 2, 0, 0}));
    // a x b: b applies first.
    const Mat4 s = Mat4::Scale(2, 2, 1);
    // Scaling first gives 2,2 and then 12,22; the other order would give 22,42.
    EXPECT_EQ(Mat4MulVec4(Mat4Mul(t, s), {1, 1, 0, 1}), (Vec4{12, 22, 0, 1}));
}

TEST(Mat4, RotateAboutAnAxis)
{
    const Mat4 m = Mat4::Translation(5, 6, 0);
    ExpectNear(Mat4Rotate(m, 0.0f, {0, 0, 1, 0}), m);
    // Any length of axis gives the same as the unit axis.
    ExpectNear(Mat4Rotate(m, 0.7f, {0, 0, 9, 0}), Mat4Rotate(m, 0.7f, {0, 0, 1, 0}));
    const Mat4 quarter = Mat4Rotate(Mat4::Identity(), 3.14159265f / 2, {0, 0, 1, 0});
    ExpectNear(Mat4MulVec4(quarter, {1, 0, 0, 1}), {0, 1, 0, 1});
    // Translation column is kept.
    const Mat4 r = Mat4Rotate(m, 1.0f, {0, 0, 1, 0});
    // The rotation is applied on the right of m, so it turns about m's own origin; on the left it
    // would swing the point 5,6 around the world origin.
    EXPECT_EQ(r.Column(3), m.Column(3));
    // A zero axis has no direction: the input comes back.
    ExpectNear(Mat4Rotate(m, 1.0f, {0, 0, 0, 0}), m);
}

TEST(Mat4, InverseAffine2D)
{
    // The inverse of 2/1080 is 540; results in the hundreds need the wider tolerance in float.
    ExpectNear(Mat4InverseAffine2D(Mat4::Diagonal(2.0f / 1080, 2.0f / 720, 1, 1)), Mat4::Diagonal(540, 360, 1, 1),
               1e-3f);
    Mat4 m = Mat4Mul(Mat4::Translation(30, -40, 0), Mat4Mul(Mat4::RotationZ(0.5f), Mat4::Scale(2, 3, 1)));
    ExpectNear(Mat4Mul(Mat4InverseAffine2D(m), m), Mat4::Identity());
    const Mat4 singular = Mat4::Diagonal(0, 1, 1, 1);
    EXPECT_TRUE(AllFinite(Mat4InverseAffine2D(singular)));
    ExpectNear(Mat4InverseAffine2D(singular), Mat4::Identity());
}

TEST(Mat4, GeneralInverse)
{
    Mat4 m = Mat4::FromColumns({2, 0, 0, 0}, {1, 3, 0, 0}, {0, 0, 4, 0}, {5, 6, 7, 1});
    ExpectNear(Mat4Mul(Mat4Inverse(m), m), Mat4::Identity());
    ExpectNear(Mat4Mul(m, Mat4Inverse(m)), Mat4::Identity());
    // The second column is twice the first, so the determinant is 0 and the identity comes back.
    const Mat4 singular = Mat4::FromColumns({1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1});
    ExpectNear(Mat4Inverse(singular), Mat4::Identity());
}

TEST(Camera, MoveAlongItsOwnRightAxisAndRotate)
{
    Camera camera;
    camera.Move(10);
    ExpectNear(camera.position, {10, 0, 0, 1});
    // Degrees, counter-clockwise: right turns to +y and up to -x, so the next Move goes along y.
    camera.Rotate(90);
    ExpectNear(camera.right, {0, 1, 0, 0});
    ExpectNear(camera.up, {-1, 0, 0, 0});
    camera.Move(5);
    ExpectNear(camera.position, {10, 5, 0, 1});
    camera.Rotate(-90);
    ExpectNear(camera.right, {1, 0, 0, 0}, 1e-6f);
    ExpectNear(camera.up, {0, 1, 0, 0}, 1e-6f);

    Camera scaled;
    scaled.right = {3, 0, 0, 0};
    // Right has length 3, yet the camera moves 2 and not 6: the axis is normalised first.
    scaled.Move(2);
    ExpectNear(scaled.position, {2, 0, 0, 1});
}

TEST(Camera, DegenerateCamerasStayFinite)
{
    Camera camera;
    camera.right = {0, 0, 0, 0};
    camera.Move(10);
    EXPECT_EQ(camera.position, (Vec4{0, 0, 0, 1}));
    // The projection scales x by 2 / width, which would be infinite here without a guard.
    camera.width = 0;
    EXPECT_TRUE(AllFinite(camera.ProjectionMatrix()));
    EXPECT_TRUE(AllFinite(camera.ViewMatrix()));
}

TEST(Camera, ViewAndProjection)
{
    Camera camera;
    camera.width = 1080;
    camera.height = 720;
    camera.position = {100, 50, 0, 1};
    ExpectNear(Mat4MulVec4(camera.ViewMatrix(), {100, 50, 0, 1}), {0, 0, 0, 1});
    // Half the width and half the height from the centre land on the corner 1,1, as 540 * 2 / 1080
    // = 1.
    ExpectNear(Mat4MulVec4(camera.ProjectionMatrix(), {540, 360, 0, 1}), {1, 1, 0, 1});
}
