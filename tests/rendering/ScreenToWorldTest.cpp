/*
 * Checks how ScreenToWorld turns a pixel into a world position. The form with explicit framebuffer
 * size and camera is tested for scale, direction, turned axes and empty sizes. The short form
 * takes both from the GraphicsSystem, and without a window it falls back to the camera's position.
 * SetLayerToMouse is then tested on top of that, with and without an Input system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Camera.h"
#include "EmitterTestData.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"

using namespace emitter_test;

namespace {

struct PointCase {
    const char* name;
    float px;
    float py;
    float x;
    float y;
};

// Leaves right and up at the Camera's defaults, which the tests without a turn rely on.
Camera MakeCamera(Vec4 position, float width, float height)
{
    Camera camera;
    camera.position = position;
    camera.width = width;
    camera.height = height;
    return camera;
}

}  // namespace

TEST(ScreenToWorld, CentreAndCornersOfTheView)
{
    const Camera camera = MakeCamera({100, 50, 0, 1}, 1080, 720);
    // Pixel y grows downwards and world y upwards. Pixel (480, 270) is a quarter in from the top
    // left, so it lies 0.25 * 1080 = 270 left and 0.25 * 720 = 180 above the camera.
    const std::vector<PointCase> cases = {
        {"centre", 960, 540, 100, 50},
        {"top-left", 0, 0, 100 - 540, 50 + 360},
        {"top-right", 1920, 0, 100 + 540, 50 + 360},
        {"bottom-left", 0, 1080, 100 - 540, 50 - 360},
        {"bottom-right", 1920, 1080, 100 + 540, 50 - 360},
        {"quarter", 480, 270, 100 - 270, 50 + 180},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec4 world = ScreenToWorld({c.px, c.py, 0, 1}, 1920, 1080, camera);
        EXPECT_FLOAT_EQ(world.x, c.x);
        EXPECT_FLOAT_EQ(world.y, c.y);
        EXPECT_FLOAT_EQ(world.z, 0.0f);
        EXPECT_FLOAT_EQ(world.w, 1.0f);
    }
}

TEST(ScreenToWorld, OddFramebufferCentreIsTheCameraPosition)
{
    const Camera camera = MakeCamera({-7, 3, 0, 1}, 1080, 720);
    // Half of 801 is 400.5; halving in whole numbers would miss the centre.
    const Vec4 world = ScreenToWorld({400.5f, 300.5f, 0, 1}, 801, 601, camera);
    EXPECT_FLOAT_EQ(world.x, -7.0f);
    EXPECT_FLOAT_EQ(world.y, 3.0f);
}

TEST(ScreenToWorld, FollowsATurnedCamera)
{
    Camera camera = MakeCamera({10, 20, 0, 1}, 1080, 720);
    // A quarter turn: right points along +y and up along -x, so the half width moves y and the
    // half height moves x.
    camera.right = {0, 1, 0, 0};
    camera.up = {-1, 0, 0, 0};
    // top-left: -540 along right, +360 along up
    const Vec4 world = ScreenToWorld({0, 0, 0, 1}, 1080, 720, camera);
    EXPECT_FLOAT_EQ(world.x, 10.0f - 360.0f);
    EXPECT_FLOAT_EQ(world.y, 20.0f - 540.0f);
}

TEST(ScreenToWorld, EmptyFramebufferGivesTheCameraPosition)
{
    const Camera camera = MakeCamera({33, -44, 0, 1}, 1080, 720);
    // A zero or negative side has no scale to divide by, so the pixel is ignored.
    const int sizes[][2] = {{0, 0}, {0, 1080}, {1920, 0}, {-5, 100}, {100, -5}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        const Vec4 world = ScreenToWorld({17, 900, 0, 1}, size[0], size[1], camera);
        EXPECT_EQ(world, (Vec4{33, -44, 0, 1}));
    }
}

TEST(ScreenToWorld, WithoutAWindowUsesTheGraphicsCameraPosition)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    ASSERT_EQ(graphics->window, nullptr);
    // No camera at all: the origin.
    EXPECT_EQ(ScreenToWorld({500, 500, 0, 1}), (Vec4{0, 0, 0, 1}));
    // This camera stays on the shared system after the test, so the check without one comes first.
    graphics->camera = std::make_unique<Camera>(MakeCamera({5, 6, 0, 1}, 1080, 720));
    EXPECT_EQ(ScreenToWorld({500, 500, 0, 1}), (Vec4{5, 6, 0, 1}));
}

TEST(ScreenToWorld, SetLayerToMouseMovesTheLayer)
{
    GraphicsSystem::GetInstance()->camera = std::make_unique<Camera>(MakeCamera({-8, 9, 0, 1}, 1080, 720));
    ScopedSystem<Input> input;
    input->mousePosition = {300, 200};
    auto emitter = ReadEmitter(EmitterDocument(2, DeterministicLayer()));
    emitter->SetLayerToMouse(1);
    // Headless there is no framebuffer, so the mouse maps to the camera.
    EXPECT_EQ(emitter->layers[1].location, (Vec4{-8, 9, 0, 1}));
    EXPECT_EQ(emitter->layers[0].location, (Vec4{0, 0, 0, 1}));
}

TEST(ScreenToWorld, SetLayerToMouseWithoutInputLeavesTheLayer)
{
    // The non-zero start shows that the location is kept and not reset to the origin.
    auto emitter = ReadEmitter(EmitterDocument(1, With(DeterministicLayer(), {{"LocX", "4"}})));
    emitter->SetLayerToMouse(0);
    EXPECT_EQ(emitter->layers[0].location, (Vec4{4, 0, 0, 1}));
}
