/*
 * Draws particles in a real window and compares pixels read back from the framebuffer with
 * expected colours. The fixture puts the shaders and two solid PNGs in a temporary tree, starts
 * the graphics system, and stores the viewport once it matches the framebuffer. Tests build an
 * emitter from JSON, place particles by hand and give the emitter to DrawThroughOwner, which
 * consumes it. WorldPixel then maps a world point to a pixel through the camera and that viewport.
 */
#include <gtest/gtest.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "EngineTestEnvironment.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "PngWriter.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

using namespace emitter_test;

namespace {

// Expected colour where no particle covers a pixel, so it has to match what a frame is cleared to.
// Blue is 55 / 255, about 0.216.
constexpr float kClearR = 0.1f;
constexpr float kClearG = 0.1f;
constexpr float kClearB = 55.0f / 255.0f;

// Pixels of the real window through the real programs and quad, under Xvfb
// with software GL.
class ParticleDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here leaves graphics null, and TearDown still runs after a skipped SetUp, hence
        // its null check.
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display to open a window on";
        }
        tree = std::make_unique<TempGameTree>();
        CopyGameShaders();
        ASSERT_TRUE(WritePng("red.png", 4, 4, std::vector<Rgba>(16, Rgba{255, 0, 0, 255})));
        ASSERT_TRUE(WritePng("green.png", 4, 4, std::vector<Rgba>(16, Rgba{0, 255, 0, 255})));
        graphics = GraphicsSystem::GetInstance();
        graphics->Init();
        ASSERT_TRUE(graphics->IsReady());
        ASSERT_NE(graphics->programTextured, 0u);
        ASSERT_NE(graphics->mesh, nullptr);
        // Wait for the fullscreen switch to reach the viewport.
        PumpUntil([this] {
            int w = 0;
            int h = 0;
            glfwGetFramebufferSize(graphics->window, &w, &h);
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            // w > 0 keeps a framebuffer without a size from matching an empty viewport.
            return w > 0 && viewport[2] == w && viewport[3] == h;
        });
        // Software GL picks up the new drawable size at a buffer swap, as the
        // game's first frame would do.
        glfwSwapBuffers(graphics->window);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glfwGetFramebufferSize(graphics->window, &framebufferWidth, &framebufferHeight);
    }

    void TearDown() override
    {
        if (graphics) {
            graphics->Shutdown();
        }
        tree.reset();
    }

    // Pixel (GL, y up) of a world point under the default camera.
    void WorldToPixel(float x, float y, int& px, int& py) const
    {
        const Camera& camera = *graphics->camera;
        // Clip space runs from -1 to 1 over the camera's width: a point a quarter of the width
        // right of the camera gives 0.5, which lands at (0.5 + 1) * 0.5 = 0.75 of the viewport.
        const float clipX = (x - camera.position.x) * 2.0f / camera.width;
        const float clipY = (y - camera.position.y) * 2.0f / camera.height;
        px = viewport[0] + static_cast<int>((clipX + 1.0f) * 0.5f * static_cast<float>(viewport[2]));
        py = viewport[1] + static_cast<int>((clipY + 1.0f) * 0.5f * static_cast<float>(viewport[3]));
    }

    PixelColour WorldPixel(float x, float y) const
    {
        int px = 0;
        int py = 0;
        WorldToPixel(x, y, px, py);
        return ReadPixel(px, py);
    }

    // The emitter drawn the game's way: after its owner's textured sprite,
    // which sits off screen and leaves "fade" at 1.
    void DrawThroughOwner(std::unique_ptr<ParticleEmitter> emitter)
    {
        // This local object takes over the emitter and dies when the method returns, so tests can
        // check pixels afterwards but not particles.
        GameObject object("sparks");
        auto transform = std::make_unique<Transform>();
        transform->SetPosition({5000, 5000, 0, 1});
        transform->scale = {1, 1, 0, 0};
        object.AddComponent(std::move(transform));
        auto sprite = std::make_unique<Sprite>();
        SpriteSource* source = SpriteSource::Make();
        source->rows = 1;
        source->cols = 1;
        // Read before the emitter is moved into the object below; an emitter without layers has no
        // first texture to borrow.
        source->texture = emitter->layers.empty() ? 0 : emitter->layers[0].texture;
        sprite->source = source;
        object.AddComponent(std::move(sprite));
        object.AddComponent(std::move(emitter));
        graphics->DrawFrame();
        graphics->DrawObject(&object);
        glFinish();
    }

    // Values are raw JSON text, so a string carries its own quotes. The base gives the layers
    // red.png, and the map, keyed by layer number, overrides single keys.
    std::unique_ptr<ParticleEmitter> Emitter(const std::map<int, Keys>& layers, int count = 1)
    {
        return ReadEmitter(EmitterDocument(count, With(DeterministicLayer(), {{"Image", "\"red.png\""}}), layers));
    }

    // Goes around Update, so no step moves or fades the particle before it is drawn. The location
    // is set first because the spawn starts from it.
    static void SpawnAt(ParticleEmitter& emitter, int layer, float x, float y)
    {
        emitter.layers[static_cast<std::size_t>(layer)].location = {x, y, 0, 1};
        emitter.SpawnParticle(layer, emitter.layers[static_cast<std::size_t>(layer)].particles);
    }

    std::unique_ptr<TempGameTree> tree;
    GraphicsSystem* graphics = nullptr;
    GLint viewport[4] = {};
    int framebufferWidth = 0;
    int framebufferHeight = 0;
};

}  // namespace

TEST_F(ParticleDraw, ParticleCoversItsQuadInTheLayerTexture)
{
    auto emitter = Emitter({{0, {{"Size", "20"}}}});
    ASSERT_NE(emitter->layers[0].texture, 0u);
    SpawnAt(*emitter, 0, 100, 50);
    StdoutCapture capture;
    DrawThroughOwner(std::move(emitter));
    const std::string output = capture.Stop();
    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;

    // Size 20 covers 1.5 x 20 = 30 units: 15 either side of the centre.
    const PixelColour centre = WorldPixel(100, 50);
    EXPECT_TRUE(Near(centre, 1, 0, 0)) << Describe(centre);
    // 13 units off on both axes stays within the 15 unit half side, and 18 below lies 3 units past
    // it, so rounding at the edge does not decide the result.
    const PixelColour inside = WorldPixel(100 + 13, 50 - 13);
    EXPECT_TRUE(Near(inside, 1, 0, 0)) << Describe(inside);
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{100 + 18, 50}, {100, 50 + 18}, {0, 0}}) {
        const PixelColour outside = WorldPixel(x, y);
        EXPECT_TRUE(Near(outside, kClearR, kClearG, kClearB)) << Describe(outside);
    }
}

// The keys override those of the layer, the probe is an offset in world units from the particle's
// centre, and r, g, b is the colour expected there.
struct LookCase {
    const char* name;
    Keys keys;
    float probeDx;
    float probeDy;
    float r;
    float g;
    float b;
};

TEST_F(ParticleDraw, OpacityRotationAndHiddenLayersTable)
{
    const float halfR = 0.5f * 1.0f + 0.5f * kClearR;
    // The half side is 15. Turned by 45 degrees, a corner points along x and reaches 15 * 1.414 =
    // 21.2, so the probe at 19 is covered. On the diagonal the square then ends at 15, while (13,
    // 13) is 18.4 from the centre and shows background. Half opacity gives red 0.5 + 0.05 = 0.55.
    const std::vector<LookCase> cases = {
        {"half opacity blends with the background", {{"Alpha", "50"}}, 0, 0, halfR, 0.5f * kClearG, 0.5f * kClearB},
        {"unrotated square reaches its corner", {}, 13, 13, 1, 0, 0},
        {"rotated by 45 degrees the corner is empty", {{"Rotation", "45"}}, 13, 13, kClearR, kClearG, kClearB},
        {"rotated by 45 degrees it reaches further along x", {{"Rotation", "45"}}, 19, 0, 1, 0, 0},
        {"inactive layer draws nothing", {{"IsActive", "false"}}, 0, 0, kClearR, kClearG, kClearB},
        {"layer without an image draws nothing", {{"Image", "null"}}, 0, 0, kClearR, kClearG, kClearB},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = Emitter({{0, With({{"Size", "20"}}, c.keys)}});
        SpawnAt(*emitter, 0, -200, -100);
        DrawThroughOwner(std::move(emitter));
        const PixelColour pixel = WorldPixel(-200 + c.probeDx, -100 + c.probeDy);
        // 0.03 is about 8 of 255 colour steps: room for rounding in the blend, yet too little to
        // confuse 0.55 with 1 or 0.1.
        EXPECT_TRUE(Near(pixel, c.r, c.g, c.b, 0.03f)) << Describe(pixel);
    }
}

TEST_F(ParticleDraw, LaterLayersAndLaterParticlesDrawOnTop)
{
    auto emitter = ReadEmitter(EmitterDocument(2, With(DeterministicLayer(), {{"Size", "20"}}),
                                               {{0, {{"Image", "\"red.png\""}}}, {1, {{"Image", "\"green.png\""}}}}));
    SpawnAt(*emitter, 1, 0, 0);
    SpawnAt(*emitter, 0, 0, 0);    // older layer, spawned later: still under layer 1
    SpawnAt(*emitter, 0, 300, 0);  // layer 0 alone
    DrawThroughOwner(std::move(emitter));
    const PixelColour shared = WorldPixel(0, 0);
    EXPECT_TRUE(Near(shared, 0, 1, 0)) << Describe(shared);
    // Shows that layer 0 does draw; otherwise green at the shared point would prove nothing about
    // order.
    const PixelColour alone = WorldPixel(300, 0);
    EXPECT_TRUE(Near(alone, 1, 0, 0)) << Describe(alone);
}

TEST_F(ParticleDraw, CursorTrailLandsUnderTheMouse)
{
    ScopedSystem<Input> input;
    // Off centre on both axes, so a missing y flip would miss the particle. In an 800 x 600
    // framebuffer the mouse is at (200, 180) and the GL row read is 600 - 1 - 180 = 419.
    const Vec2 mouse = {static_cast<float>(framebufferWidth) * 0.25f, static_cast<float>(framebufferHeight) * 0.3f};
    input->mousePosition = mouse;
    auto emitter = Emitter({{0, {{"Size", "10"}}}});
    emitter->SetLayerToMouse(0);
    emitter->SpawnParticle(0, emitter->layers[0].particles);
    DrawThroughOwner(std::move(emitter));
    // Window y grows downward, GL rows upward.
    const PixelColour pixel =
        ReadPixel(static_cast<int>(mouse.x), framebufferHeight - 1 - static_cast<int>(mouse.y));
    EXPECT_TRUE(Near(pixel, 1, 0, 0)) << Describe(pixel);
}

TEST_F(ParticleDraw, ScreenToWorldUsesTheFramebuffer)
{
    const Camera& camera = *graphics->camera;
    const Vec4 centre = ScreenToWorld(
        {static_cast<float>(framebufferWidth) / 2.0f, static_cast<float>(framebufferHeight) / 2.0f, 0, 1});
    EXPECT_FLOAT_EQ(centre.x, camera.position.x);
    EXPECT_FLOAT_EQ(centre.y, camera.position.y);
    // Window (0, 0) is the top left corner: half a width left of the camera and half a height
    // above it, because world y grows upward.
    const Vec4 corner = ScreenToWorld({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(corner.x, camera.position.x - camera.width / 2.0f);
    EXPECT_FLOAT_EQ(corner.y, camera.position.y + camera.height / 2.0f);
}
