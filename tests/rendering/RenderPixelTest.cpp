/*
 * Draws known scenes through the real engine and window and checks pixels of the result against
 * expected colours. RenderWindow fills a temporary game tree, starts the engine and stores the
 * framebuffer size; RenderPixels adds objects covering sprites, UI, tilemaps and cases that must
 * not show. A test then changes fade, camera or transforms, calls Draw, which also returns what
 * was printed, and reads colours back through AtWorld, AtClip or ReadFrame. Those readers see the
 * frame drawn last, so they have to follow a Draw. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PngWriter.h"
#include "SceneListFixture.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "Tilemap.h"
#include "Transform.h"
#include "WindowTestSupport.h"

namespace {

// Expected wherever nothing is drawn, and written as bytes over 255 to compare directly with an
// 8-bit frame. Blended and faded expectations are computed from it too, so a new clear colour in
// the renderer needs the same change here.
constexpr float kClearR = 26.0f / 255.0f;
constexpr float kClearG = 26.0f / 255.0f;
constexpr float kClearB = 55.0f / 255.0f;

// A JSON member without enclosing braces, so that it can be pasted into a "Sprite" or a "Tilemap"
// object. File name and grid have to match the sheet written in RenderWindow::SetUp.
const char* const kSheet = R"("SpriteSource": {"FileName": "sheet.png", "MaxRow": 2, "MaxCol": 2})";

// The text in extra lands straight after the frame number, so it has to begin with a comma. Some
// callers insert members at fixed offsets into the result, which ties them to its exact opening
// characters.
std::string SpriteFile(float x, float y, float scale, int frame, const std::string& extra = "")
{
    return R"({"Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "scale-x": )" +
           std::to_string(scale) + R"(, "scale-y": )" + std::to_string(scale) + R"(}, "Sprite": {)" + kSheet +
           R"(, "FrameIndex": )" + std::to_string(frame) + extra + "}}";
}

// The real window at the screen's size with the game's shaders and a 2x2
// sheet; frames are read back with glReadPixels.
class RenderWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves only this function. TearDown still runs afterwards, with graphics still
        // null.
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display for a window";
        }
        // Shaders, sheet and scene list are written before Init, so they are in the tree when the
        // engine starts.
        CopyGameShaders();
        // Cells: 0 red, 1 green (top row of the file), 2 blue, 3 white.
        ASSERT_TRUE(WriteSheetPng("sheet.png", 2, 2, 4,
                                  {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}, Rgba{0, 0, 255, 255},
                                   Rgba{255, 255, 255, 255}}));
        tree.Write("data/scenemanager.json", kQuietSceneList);
        Engine::GetInstance()->Init();
        graphics = GraphicsSystem::GetInstance();
        ASSERT_TRUE(graphics->IsReady());
        int w = 0;
        int h = 0;
        // The window may reach the monitor's size only some time after it is created, so events
        // are pumped until the framebuffer matches the video mode. The size is then read afresh,
        // and that real size goes to OnResize and into the fields the pixel readers scale by.
        PumpUntil([&] {
            glfwGetFramebufferSize(graphics->window, &w, &h);
            const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
            return w == mode->width && h == mode->height;
        });
        glfwGetFramebufferSize(graphics->window, &width, &height);
        graphics->OnResize(width, height);
        // The driver picks up the new drawable size at a buffer swap.
        glfwSwapBuffers(graphics->window);
        manager = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
        ASSERT_NE(manager, nullptr);
    }

    void TearDown() override
    {
        // A null pointer means SetUp stopped before the engine was started, so there is nothing to
        // shut down.
        if (graphics) {
            Engine::GetInstance()->Shutdown();
        }
    }

    // The framebuffer pixel under a world point, with the camera at the origin.
    PixelColour AtWorld(float x, float y) const
    {
        // The view is 1080 by 720 world units, so dividing by 540 and 360 gives -1 to 1. For x =
        // -300 in a frame 1920 wide, (-0.556 + 1) * 0.5 * 1920 = 426.7, cut to pixel 426. World y
        // and framebuffer rows both grow upwards, so nothing is flipped.
        return ReadPixel(static_cast<int>((x / 540.0f + 1.0f) * 0.5f * width),
                         static_cast<int>((y / 360.0f + 1.0f) * 0.5f * height));
    }
    // Takes clip units from -1 to 1 with no camera involved: (0.5, -0.5) is three quarters across
    // and one quarter up the frame.
    PixelColour AtClip(float x, float y) const
    {
        return ReadPixel(static_cast<int>((x + 1.0f) * 0.5f * width), static_cast<int>((y + 1.0f) * 0.5f * height));
    }

    std::string Draw()
    {
        StdoutCapture capture;
        graphics->DrawFrame();
        // Waits until the GL commands have completed, so later reads see the finished frame.
        glFinish();
        return capture.Stop();
    }

    // Every pixel of the frame just drawn, RGBA.
    std::vector<unsigned char> ReadFrame() const
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        // Alignment 1 rules out padding between rows: pixel (x, y) starts at byte (y * width + x)
        // * 4, with row 0 at the bottom of the frame.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    TempGameTree tree;
    GraphicsSystem* graphics = nullptr;
    GameObjectManager* manager = nullptr;
    // Framebuffer size in pixels, not world units.
    int width = 0;
    int height = 0;
};

// A small scene of sprites and tilemaps.
class RenderPixels : public RenderWindow {
protected:
    void SetUp() override
    {
        RenderWindow::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns only from that function, so it has
        // to be checked here before manager is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        tree.Write("data/blueCell.json", SpriteFile(-300, 200, 100, 2));
        tree.Write("data/halfRed.json", SpriteFile(300, 200, 100, 0, R"(, "Alpha": 0.5)"));
        tree.Write("data/UI_box.json",
                   R"({"Transform": {"x": 0.5, "y": -0.5, "scale-x": 100, "scale-y": 100}, "Sprite": {)" +
                       std::string(kSheet) + R"(, "FrameIndex": 1}})");
        tree.Write("data/front.json", SpriteFile(-150, -100, 100, 0));
        tree.Write("data/back.json", SpriteFile(-150, -60, 100, 3));
        tree.Write("data/ball.json", SpriteFile(200, 300, 20, 1));
        tree.Write("data/gone.json", SpriteFile(300, -50, 20, 0));
        // Offset 1 is just past the outer brace, which makes "Active" a top-level member. Offset
        // 15, used for pivotLow, is just past the brace that opens "Transform".
        tree.Write("data/hidden.json", SpriteFile(420, 0, 20, 0).insert(1, R"("Active": false, )"));
        tree.Write("data/noCells.json",
                   R"({"Transform": {"x": 450, "y": -300, "scale-x": 20, "scale-y": 20},
                       "Sprite": {"SpriteSource": {"FileName": "sheet.png", "MaxRow": 2, "MaxCol": 0}}})");
        tree.Write("data/plain.json", R"({"Transform": {"x": 120, "y": 180, "scale-x": 60, "scale-y": 60}})");
        // Tiles are 1.5 times the scale apart, here 60 units, so column 1 is centred at x = -340
        // and row 1 at y = -310.
        tree.Write("data/tiles.json",
                   R"({"Transform": {"x": -400, "y": -250, "scale-x": 40, "scale-y": 40},
                       "Tilemap": {)" + std::string(kSheet) +
                       R"(, "Width": 2, "Height": 2, "Data": [[0, 1], [2, 3]]}})");
        tree.Write("data/noColTiles.json",
                   R"({"Transform": {"x": 450, "y": 150, "scale-x": 40, "scale-y": 40},
                       "Tilemap": {"SpriteSource": {"FileName": "sheet.png", "MaxRow": 2, "MaxCol": 0},
                       "Width": 1, "Height": 1, "Data": [[0]]}})");
        // Pivots move the draw key: pivotLow stands higher but sorts lower.
        tree.Write("data/pivotLow.json", SpriteFile(-450, 100, 40, 3).insert(15, R"("PivotY": -200, )"));
        tree.Write("data/pivotHigh.json", SpriteFile(-450, 60, 40, 0));
        tree.Write("data/bareTiles.json",
                   R"({"Transform": {"x": 450, "y": 300, "scale-x": 40, "scale-y": 40},
                       "Tilemap": {"Width": 2, "Height": 2, "Data": [[0, 1], [2, 3]]}})");
        // The order matters: front comes before back and pivotLow before pivotHigh. Drawing in
        // creation order would put the wrong one of each pair on top, so the overlap probes prove
        // that the layer is sorted.
        for (const char* name : {"tiles", "bareTiles", "blueCell", "halfRed", "UI_box", "front", "back", "ball",
                                 "gone", "hidden", "noCells", "plain", "noColTiles", "pivotLow", "pivotHigh"}) {
            ASSERT_NE(manager->CreateObject(name), nullptr) << name;
        }
        // Marked only after creation, so the object is already in its layer and the draw has to
        // drop it.
        manager->FindObject("gone")->destroyed = true;
    }
};

// One expected colour at one point. The clip flag chooses whether x and y are clip units or world
// units; r, g and b run from 0 to 1.
struct Probe {
    const char* what;
    bool clip;
    float x;
    float y;
    float r;
    float g;
    float b;
};

}  // namespace

TEST_F(RenderPixels, SceneIsDrawnWhereItBelongs)
{
    EXPECT_EQ(Draw(), "");
    // Ordinary alpha blending of full red at 0.5: 0.5 + 0.5 * 0.102 gives about 0.551.
    const float halfR = 0.5f * 1.0f + 0.5f * kClearR;
    // Sprites are 1.5 times their scale wide, so scale 100 reaches 75 units from the centre: 70 is
    // inside and 80 outside. In clip units that edge is 75 / 540 = 0.139, between the UI probes at
    // 0.12 and 0.16. The pair front and back overlaps from y = -135 to -25, hence the probe at
    // -80.
    const Probe probes[] = {
        {"clear colour", false, 500, 330, kClearR, kClearG, kClearB},
        {"sheet cell 2 (blue) at its centre", false, -300, 200, 0, 0, 1},
        {"cell not tinted by the corner colours", false, -250, 150, 0, 0, 1},
        {"cell edge inside", false, -300 + 70, 200, 0, 0, 1},
        {"cell edge outside", false, -300 + 80, 200, kClearR, kClearG, kClearB},
        {"alpha 0.5 over the clear colour", false, 300, 200, halfR, 0.5f * kClearG, 0.5f * kClearB},
        {"UI object in clip units", true, 0.5f, -0.5f, 0, 1, 0},
        {"UI object size in reference pixels", true, 0.5f + 0.12f, -0.5f, 0, 1, 0},
        {"UI object edge outside", true, 0.5f + 0.16f, -0.5f, kClearR, kClearG, kClearB},
        {"layer 1: lower object drawn over higher", false, -150, -80, 1, 0, 0},
        {"layer 1: higher object alone", false, -150, 0, 1, 1, 1},
        {"layer 1: lower object alone", false, -150, -160, 1, 0, 0},
        {"ball drawn at the origin", false, 0, 0, 0, 1, 0},
        {"ball not at its own place", false, 200, 300, kClearR, kClearG, kClearB},
        {"destroyed object not drawn", false, 300, -50, kClearR, kClearG, kClearB},
        {"inactive object not drawn", false, 420, 0, kClearR, kClearG, kClearB},
        {"sheet without columns not drawn", false, 450, -300, kClearR, kClearG, kClearB},
        {"untextured sprite shows its corner colours", false, 120 - 25, 180 + 25, 1, 1, 1},
        {"tile (0,0)", false, -400, -250, 1, 0, 0},
        {"tile (0,1) to the right", false, -340, -250, 0, 1, 0},
        {"tile (1,0) below", false, -400, -310, 0, 0, 1},
        {"tile (1,1)", false, -340, -310, 1, 1, 1},
        {"tilemap without source draws nothing", false, 450, 300, kClearR, kClearG, kClearB},
        {"tilemap sheet without columns draws nothing", false, 450, 150, kClearR, kClearG, kClearB},
        {"layer 1 key includes the pivot", false, -450, 80, 1, 1, 1},
    };
    for (const Probe& p : probes) {
        const PixelColour c = p.clip ? AtClip(p.x, p.y) : AtWorld(p.x, p.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << p.what << ": " << Describe(c);
    }
    // Drawing does more than show the ball at the origin: it rewrites the position in its
    // Transform, which the file had set to (200, 300).
    EXPECT_EQ(manager->FindObject("ball")->GetComponent<Transform>(ComponentType::Transform)->position(),
              (Vec4{0, 0, -1, 1}));
    // The destroyed object left its layer; the inactive one stayed.
    const auto& gameplay = graphics->layers[1].objects;
    EXPECT_EQ(std::count_if(gameplay.begin(), gameplay.end(), [](const GameObject* o) { return o->name == "gone"; }), 0);
    EXPECT_EQ(std::count_if(gameplay.begin(), gameplay.end(), [](const GameObject* o) { return o->name == "hidden"; }), 1);
    EXPECT_EQ(graphics->layers[0].objects.size(), 3u);  // the tilemaps
}

// A fading sprite moves towards the clear colour, not towards black, so a
// faded-out scene is the empty window rather than dark boxes on it.
TEST_F(RenderPixels, FadeSinksSpritesIntoTheClearColourAndTilesFollowOneFrameLate)
{
    // Moves a colour from the clear colour towards its own value. For blue, 1 against 0.216 at
    // fade 0.5 gives 0.608.
    const auto faded = [](float value, float clear, float fade) { return clear + fade * (value - clear); };
    // Draws once at the starting fade, so the textured program holds that value when the fade
    // changes below.
    EXPECT_EQ(Draw(), "");
    graphics->fade = 0.5f;
    EXPECT_EQ(Draw(), "");
    EXPECT_TRUE(Near(AtWorld(-300, 200), faded(0, kClearR, 0.5f), faded(0, kClearG, 0.5f), faded(1, kClearB, 0.5f)))
        << Describe(AtWorld(-300, 200));
    // Alpha 0.5 over the clear colour, of a sprite half way to it.
    EXPECT_TRUE(Near(AtWorld(300, 200), faded(1, kClearR, 0.25f), faded(0, kClearG, 0.25f), faded(0, kClearB, 0.25f)))
        << Describe(AtWorld(300, 200));
    EXPECT_TRUE(Near(AtWorld(120 - 25, 180 + 25), faded(1, kClearR, 0.5f), faded(1, kClearG, 0.5f),
                     faded(1, kClearB, 0.5f)))
        << "untextured";
    // Tiles are drawn before any sprite, with the fade the textured program
    // kept from the previous frame.
    EXPECT_TRUE(Near(AtWorld(-400, -250), 1, 0, 0)) << Describe(AtWorld(-400, -250));
    // The second draw at the same fade is the first in which the tiles use it.
    EXPECT_EQ(Draw(), "");
    EXPECT_TRUE(Near(AtWorld(-400, -250), faded(1, kClearR, 0.5f), faded(0, kClearG, 0.5f), faded(0, kClearB, 0.5f)))
        << Describe(AtWorld(-400, -250));
    EXPECT_TRUE(Near(AtWorld(500, 330), kClearR, kClearG, kClearB)) << "the clear colour does not fade";

    // Faded out, sprites over sprites and tiles alike show only the window.
    graphics->fade = 0.0f;
    EXPECT_EQ(Draw(), "");
    // Drawn twice because the tiles need one more frame to reach fade 0.
    EXPECT_EQ(Draw(), "");
    // The colours are read while the array is being built, so all six come from the last frame
    // drawn.
    const struct {
        const char* what;
        PixelColour colour;
    } probes[] = {
        {"sprite", AtWorld(-300, 200)},       {"half-transparent sprite", AtWorld(300, 200)},
        {"UI sprite", AtClip(0.5f, -0.5f)},   {"sprite over sprite", AtWorld(-150, -80)},
        {"untextured", AtWorld(95, 205)},     {"tile", AtWorld(-340, -310)},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(Near(p.colour, kClearR, kClearG, kClearB)) << p.what << ": " << Describe(p.colour);
    }
}

TEST_F(RenderPixels, CameraMoveShowsInTheSameDraw)
{
    graphics->camera->position = {100.0f, 50.0f, 0.0f, 1.0f};
    EXPECT_EQ(Draw(), "");
    // AtWorld assumes a camera at the origin, so the camera's position is subtracted: the sprite
    // at (-300, 200) appears where (-400, 150) would be.
    EXPECT_TRUE(Near(AtWorld(-300 - 100, 200 - 50), 0, 0, 1)) << Describe(AtWorld(-400, 150));
    // UI objects do not move with the camera.
    EXPECT_TRUE(Near(AtClip(0.5f, -0.5f), 0, 1, 0)) << Describe(AtClip(0.5f, -0.5f));
}

// A map far larger than the view, most of it outside: skipping its hidden
// tiles changes no pixel, with the camera turned and with turned, stretched
// tiles, and the tiles in view and at the view's edges are the right ones.
TEST_F(RenderWindow, LargeTilemapLooksTheSameWhenHiddenTilesAreSkipped)
{
    // These four values are repeated as plain numbers in the JSON below and have to be changed
    // together with it.
    constexpr int kColumns = 200;
    constexpr int kRows = 40;
    constexpr float kLeft = -2000.0f;  // centre of tile (0, 0)
    constexpr float kTop = 600.0f;
    // The neighbour to the right differs by 1 and the one below by 3, modulo 4, so being off by
    // one column or by one row always shows another colour.
    const auto cell = [](int i, int j) { return (3 * i + j) % 4; };
    std::string data;
    for (int i = 0; i < kRows; ++i) {
        data += i ? ",[" : "[";
        for (int j = 0; j < kColumns; ++j) {
            data += (j ? "," : "") + std::to_string(cell(i, j));
        }
        data += "]";
    }
    tree.Write("data/bigTiles.json", R"({"Transform": {"x": -2000, "y": 600}, "Tilemap": {)" + std::string(kSheet) +
                                         R"(, "Width": 200, "Height": 40, "Data": [)" + data + "]}}");
    GameObject* map = manager->CreateObject("bigTiles");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetComponent<Tilemap>(ComponentType::Tilemap)->width, kColumns);
    auto* transform = map->GetComponent<Transform>(ComponentType::Transform);
    Camera& camera = *graphics->camera;

    struct Case {
        const char* what;
        float turn;
        float scaleX;
        float scaleY;
        float cameraTurn;
        float cameraX;
        float cameraY;
    };
    // At scale 20 the tiles are 30 units apart, so the map is 6000 by 1200 units against a view of
    // 1080 by 720. The cameras at y = -500 and x = -1900 look past its border, which brings empty
    // background into the frame.
    const Case cases[] = {
        {"straight", 0, 20, 20, 0, 0, 0},
        {"turned camera over the lower edge", 0, 20, 20, 30, 400, -500},
        {"turned camera over the left end", 0, 20, 20, -120, -1900, 300},
        {"stretched tiles", 0, 31, 13, 75, 200, 0},
        {"turned, stretched tiles", 25, 24, 14, -50, -300, 100},
        {"tiles larger than the view", 10, 300, 260, 15, 0, 0},
    };
    const PixelColour cellColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        transform->rotation = c.turn;
        transform->scale = {c.scaleX, c.scaleY, 0.0f, 0.0f};
        camera.position = {c.cameraX, c.cameraY, 0.0f, 1.0f};
        // Resets the axes so that each turn starts from an unturned camera and not from the
        // previous case.
        camera.right = {1.0f, 0.0f, 0.0f, 0.0f};
        camera.up = {0.0f, 1.0f, 0.0f, 0.0f};
        camera.Rotate(c.cameraTurn);

        graphics->cullHiddenTiles = true;
        EXPECT_EQ(Draw(), "") << c.what;
        const std::vector<unsigned char> skipping = ReadFrame();
        graphics->cullHiddenTiles = false;
        EXPECT_EQ(Draw(), "") << c.what;
        const std::vector<unsigned char> everyTile = ReadFrame();
        std::size_t differing = 0;
        for (std::size_t k = 0; k < skipping.size(); k += 4) {
            // Compares red, green and blue only and leaves out the alpha byte.
            differing += !std::equal(&skipping[k], &skipping[k] + 3, &everyTile[k]);
        }
        EXPECT_EQ(differing, 0u) << c.what;

        if (c.turn != 0.0f) {
            continue;  // turned tiles overlap their neighbours: no single tile to expect
        }
        // Corners, edge middles and centre of the frame, each the tile under it.
        int probed = 0;
        // Probes stay two pixels inside the border, in rows and columns counted from the bottom
        // left as glReadPixels returns them.
        for (const int px : {2, width / 2, width - 3}) {
            for (const int py : {2, height / 2, height - 3}) {
                // The added 0.5 takes the pixel's centre. Dividing by the frame size gives -1 to
                // 1, and half the camera's size turns that into distances along its right and up
                // axes, which also covers a turned camera.
                const float u = ((static_cast<float>(px) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f) *
                                0.5f * camera.width;
                const float v = ((static_cast<float>(py) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f) *
                                0.5f * camera.height;
                const float x = camera.position.x + camera.right.x * u + camera.up.x * v;
                const float y = camera.position.y + camera.right.y * u + camera.up.y * v;
                // Counts in tiles from the centre of tile (0, 0), with rows growing downwards. In
                // the straight case at 1920 by 1080, the middle pixel is near (0.28, 0.33), giving
                // column 66.68 and row 19.99, so tile (20, 67) with cell (60 + 67) % 4 = 3, white.
                const float column = (x - kLeft) / (1.5f * c.scaleX);
                const float row = (kTop - y) / (1.5f * c.scaleY);
                const float j = std::round(column);
                const float i = std::round(row);
                if (std::fabs(column - j) > 0.45f || std::fabs(row - i) > 0.45f) {
                    continue;  // too near a tile's edge to tell
                }
                ++probed;
                // Beyond the map the clear colour is expected, which also catches tiles drawn
                // where there are none.
                const bool onMap = i >= 0 && i < kRows && j >= 0 && j < kColumns;
                const PixelColour expected = onMap ? cellColours[cell(static_cast<int>(i), static_cast<int>(j))]
                                                   : PixelColour{kClearR, kClearG, kClearB};
                const unsigned char* at = &skipping[(static_cast<std::size_t>(py) * width + px) * 4];
                const PixelColour seen{at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f};
                EXPECT_TRUE(Near(seen, expected.r, expected.g, expected.b))
                    << c.what << " at pixel " << px << ", " << py << " (tile " << i << ", " << j << "): "
                    << Describe(seen);
            }
        }
        // At least five of the nine points have to give a verdict, so that skipping points near
        // edges cannot leave a case unchecked.
        EXPECT_GE(probed, 5) << c.what;
    }
}

TEST_F(RenderPixels, FullFrameThroughTheEngineLoop)
{
    // A few real frames (with event pumping and buffer swaps) report nothing.
    StdoutCapture capture;
    FrameLoopOptions options;
    options.frameLimit = 3;
    std::int64_t frames = 0;
    // Counts the calls, so the test also proves that the loop stops at the limit and reports each
    // frame once.
    options.afterFrame = [&frames](std::int64_t) { ++frames; };
    Engine::GetInstance()->RunLoop(options);
    EXPECT_EQ(capture.Stop(), "");
    EXPECT_EQ(frames, 3);
}
