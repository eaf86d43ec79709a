/*
 * These tests run the graphics system with a real window and GL context, and are skipped where no
 * window can be opened. Each one gets a temporary game tree with the game's shaders; it places its
 * own files or faults there and then calls Start, which also records what start-up printed. They
 * cover the window and fullscreen switching, the cursor, shader failures, textures, the shared
 * quad mesh and shutdown. Results are read back from GLFW and GL, and since window changes arrive
 * as events, many checks pump events until the expected state appears.
 */
#include <gtest/gtest.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Engine.h"
#include "GraphicsSystem.h"
#include "PngWriter.h"
#include "QuadMesh.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "Texture.h"
#include "WindowTestSupport.h"
#include "XWindowClose.h"

namespace {

// Taken from the source directory, since the tests work inside a temporary tree.
const std::filesystem::path kDamaged = std::filesystem::path(HEXFORGE_SOURCE_DIR) / "tests" / "fixtures" / "damaged";

// Splits at line ends and drops them; a final newline adds no empty line. Other characters stay,
// including trailing spaces that a whole-line comparison depends on.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each test starts the graphics system in a fresh temporary game tree.
class GraphicsWindow : public ::testing::Test {
protected:
    // Skipping here also skips the test body and leaves graphics null, which tells TearDown that
    // there is nothing to shut down.
    void SetUp() override
    {
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display for a window";
        }
        CopyGameShaders();
    }

    // Kept apart from SetUp because shaders, cursor images and injected faults have to be in place
    // before Init reads them.
    void Start()
    {
        graphics = GraphicsSystem::GetInstance();
        // Captures the output of Init alone, so tests can compare start-up messages exactly.
        StdoutCapture capture;
        graphics->Init();
        startOutput = capture.Stop();
        ASSERT_NE(graphics->window, nullptr);
    }

    void TearDown() override
    {
        if (graphics) {
            // Textures can be deleted only while the GL context exists, so this must come before
            // Shutdown.
            GraphicsSystem::DeleteTextureList();
            graphics->Shutdown();
        }
    }

    // The size in pixels, which is what the GL viewport is measured in.
    std::pair<int, int> FramebufferSize() const
    {
        int w = 0;
        int h = 0;
        glfwGetFramebufferSize(graphics->window, &w, &h);
        return {w, h};
    }

    // Call this after Start, as GLFW answers monitor queries only once it is initialised.
    std::pair<int, int> ScreenSize() const
    {
        const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
        return {mode->width, mode->height};
    }

    TempGameTree tree;
    GraphicsSystem* graphics = nullptr;
    std::string startOutput;
};

}  // namespace

TEST_F(GraphicsWindow, StartUpMakesWindowContextAndState)
{
    Start();
    EXPECT_TRUE(graphics->IsReady());
    EXPECT_TRUE(GraphicsSystem::HasGLContext());
    EXPECT_TRUE(HasWindowNamed("Duskmere Hollow", getpid()));
    // Asked for 3.3; a driver may give a later compatible core version.
    const int major = glfwGetWindowAttrib(graphics->window, GLFW_CONTEXT_VERSION_MAJOR);
    const int minor = glfwGetWindowAttrib(graphics->window, GLFW_CONTEXT_VERSION_MINOR);
    // Version 3.3 becomes 33 and 4.6 becomes 46, so one comparison covers major and minor.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_EQ(glfwGetWindowAttrib(graphics->window, GLFW_OPENGL_PROFILE), GLFW_OPENGL_CORE_PROFILE);
    ASSERT_NE(graphics->camera, nullptr);
    EXPECT_EQ(graphics->camera->width, 1080.0f);
    EXPECT_EQ(graphics->camera->height, 720.0f);
    EXPECT_EQ(graphics->camera->position, (Vec4{0, 0, 0, 1}));
    EXPECT_NE(graphics->program, 0u);
    EXPECT_NE(graphics->programTextured, 0u);
    ASSERT_NE(graphics->mesh, nullptr);
    // The system uses the shared quad, not a copy; its six vertices make two triangles.
    EXPECT_EQ(graphics->mesh, GetQuadMesh());
    EXPECT_EQ(graphics->mesh->vertexCount, 6);
    ASSERT_EQ(graphics->layers.size(), 5u);
    EXPECT_TRUE(graphics->fullscreen);
    // The window starts fullscreen, but the windowed size to return to is already stored.
    EXPECT_EQ(graphics->savedWidth, 1366);
    EXPECT_EQ(graphics->savedHeight, 768);
    EXPECT_EQ(glfwGetInputMode(graphics->window, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    EXPECT_EQ(graphics->cursor, nullptr) << "no cursor image in this tree: the system cursor stays";
    // Starting at -1 shows that the query really wrote the 0, meaning that start-up left no vertex
    // array bound.
    GLint vao = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    EXPECT_EQ(vao, 0);
    GLboolean blend = GL_FALSE;
    glGetBooleanv(GL_BLEND, &blend);
    EXPECT_EQ(blend, GL_TRUE);
    EXPECT_EQ(startOutput, "");
}

TEST_F(GraphicsWindow, CursorImageMakesTheCustomCursor)
{
    // Uses the game's own cursor if it is there and otherwise writes a plain 8 by 8 image, so the
    // test does not depend on that asset. The bare file name lands in the tree's assets directory,
    // where the game looks for it.
    const auto cursorImage = std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets" / "TC_Cursor_032_MagicWand.png";
    if (std::filesystem::exists(cursorImage)) {
        std::filesystem::copy_file(cursorImage, "TC_Cursor_032_MagicWand.png");
    } else {
        ASSERT_TRUE(WriteSheetPng("TC_Cursor_032_MagicWand.png", 1, 1, 8, {Rgba{255, 255, 0, 255}}));
    }
    Start();
    EXPECT_NE(graphics->cursor, nullptr);
}

TEST_F(GraphicsWindow, UnreadableCursorImageKeepsTheSystemCursor)
{
    // A cursor that cannot be decoded must not stop the start; it just leaves the cursor null.
    tree.Write("assets/TC_Cursor_032_MagicWand.png", "not a png");
    Start();
    EXPECT_EQ(graphics->cursor, nullptr);
    EXPECT_TRUE(graphics->IsReady());
}

// Once a heap over-read in stb_image's 16-bit conversion, at start-up.
TEST_F(GraphicsWindow, DamagedCursorImageKeepsTheSystemCursor)
{
    // A 16-bit PGM under the PNG name: the loader has to go by the contents, not by the extension.
    std::filesystem::copy_file(kDamaged / "pgm16-1x1.pgm", "TC_Cursor_032_MagicWand.png");
    Start();
    EXPECT_EQ(graphics->cursor, nullptr);
    EXPECT_TRUE(graphics->IsReady());
    EXPECT_EQ(startOutput, "");
}

TEST_F(GraphicsWindow, StartsFullscreenAtTheScreenSize)
{
    Start();
    const auto screen = ScreenSize();
    // The switch to fullscreen may take effect some events after Init returns, so the size is
    // polled, not read once.
    EXPECT_TRUE(PumpUntil([&] { return FramebufferSize() == screen; }))
        << FramebufferSize().first << "x" << FramebufferSize().second;
    EXPECT_EQ(glfwGetWindowMonitor(graphics->window), glfwGetPrimaryMonitor());
    GLint viewport[4] = {};
    // The viewport follows through the resize handler, so it can lag behind the window and needs
    // its own wait. The camera keeps its 1080 by 720 whatever the screen size.
    EXPECT_TRUE(PumpUntil([&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2] == screen.first && viewport[3] == screen.second;
    })) << viewport[2] << "x" << viewport[3];
    EXPECT_EQ(graphics->camera->width, 1080.0f);
    EXPECT_EQ(graphics->camera->height, 720.0f);
}

TEST_F(GraphicsWindow, ToggleFullscreenToWindowAndBack)
{
    Start();
    const auto screen = ScreenSize();
    // Lets the first switch to fullscreen settle, so that its late events do not mix with those of
    // the toggle.
    PumpUntil([&] { return FramebufferSize() == screen; });
    // The position stored at creation, which leaving fullscreen has to restore.
    const int createdX = graphics->savedX;
    const int createdY = graphics->savedY;

    graphics->ToggleFullscreen();
    EXPECT_FALSE(graphics->fullscreen);
    EXPECT_TRUE(PumpUntil([&] { return FramebufferSize() == std::pair{1366, 768}; }))
        << FramebufferSize().first << "x" << FramebufferSize().second;
    EXPECT_EQ(glfwGetWindowMonitor(graphics->window), nullptr);
    int x = -1;
    int y = -1;
    glfwGetWindowPos(graphics->window, &x, &y);
    EXPECT_EQ(x, createdX);
    EXPECT_EQ(y, createdY);
    GLint viewport[4] = {};
    // The result of the wait is not needed: a timeout shows up in the comparisons that follow.
    PumpUntil([&] {
        glGetIntegerv(GL_VIEWPORT, viewport);
        return viewport[2] == 1366;
    });
    EXPECT_EQ(viewport[2], 1366);
    EXPECT_EQ(viewport[3], 768);
    EXPECT_EQ(graphics->camera->width, 1080.0f);

    graphics->ToggleFullscreen();
    EXPECT_TRUE(graphics->fullscreen);
    EXPECT_TRUE(PumpUntil([&] { return FramebufferSize() == screen; }));
    // Entering fullscreen again must store the windowed size and not the screen's, or the next
    // toggle would have nothing to shrink back to.
    EXPECT_EQ(graphics->savedWidth, 1366);
    EXPECT_EQ(graphics->savedHeight, 768);

    // Leaving fullscreen again restores the same windowed rectangle.
    graphics->ToggleFullscreen();
    EXPECT_TRUE(PumpUntil([&] { return FramebufferSize() == std::pair{1366, 768}; }));
}

TEST_F(GraphicsWindow, WithoutPrimaryMonitorTheWindowStaysWindowed)
{
    // Has to come before Start, because the fault acts during start-up. With no monitor to fill,
    // the window stays at 1366 by 768, and a later toggle changes neither the flag nor the window.
    GraphicsSystem::InjectStartupFaults({.noGLEntryPoints = false, .noPrimaryMonitor = true});
    Start();
    EXPECT_TRUE(graphics->IsReady());
    EXPECT_FALSE(graphics->fullscreen);
    // Nothing is expected to change, so there is no condition to wait for. Pumping for a fixed
    // time gives an unwanted switch the chance to appear.
    PumpEventsFor(0.2);
    EXPECT_EQ(glfwGetWindowMonitor(graphics->window), nullptr);
    EXPECT_EQ(FramebufferSize(), (std::pair{1366, 768}));
    graphics->ToggleFullscreen();
    EXPECT_FALSE(graphics->fullscreen);
    PumpEventsFor(0.2);
    EXPECT_EQ(glfwGetWindowMonitor(graphics->window), nullptr);
    EXPECT_EQ(FramebufferSize(), (std::pair{1366, 768}));
}

TEST_F(GraphicsWindow, ResizeWithoutCameraStillSetsTheViewport)
{
    Start();
    // Moves the camera out so that the handler meets a null one while the GL context is live. The
    // viewport must still be set, and it is put back at the end for the shutdown.
    auto camera = std::move(graphics->camera);
    StdoutCapture capture;
    OnWindowResize(graphics->window, 800, 450);
    EXPECT_EQ(capture.Stop(), "");
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 450);
    // The -1 start value tells a real answer of 0, no program in use, from a query that wrote
    // nothing.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    graphics->camera = std::move(camera);
}

TEST_F(GraphicsWindow, FragmentCompileFailureGivesProgramZeroAndTwoLines)
{
    // Only the plain fragment shader is broken, so the textured program must still be built.
    tree.Write("assets/PixelShader.txt", "#version 330 core\nvoid main() { this is not glsl }\n");
    Start();
    EXPECT_EQ(graphics->program, 0u);
    EXPECT_NE(graphics->programTextured, 0u);
    // This head line is printed whichever stage fails, so its text does not tell which file is at
    // fault.
    const std::string head = "Failed to compile the vertex stage: \n";
    ASSERT_EQ(startOutput.substr(0, head.size()), head) << startOutput;
    // Then the log, cut to 255 characters, as one line of its own (the
    // driver's log may itself hold several).
    const std::string log = startOutput.substr(head.size());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    // At most 255 characters of log plus the newline make 256.
    EXPECT_LE(log.size(), 256u);
    EXPECT_EQ(log.find("Failed to compile"), std::string::npos);
    EXPECT_TRUE(graphics->IsReady()) << "start-up goes on";
}

TEST_F(GraphicsWindow, LongLogIsCutTo255Characters)
{
    std::string text = "#version 330 core\nvoid main() {\n";
    // Sixty undeclared names give the compiler enough errors to push its log past 255 characters.
    for (int i = 0; i < 60; ++i) {
        text += "  undeclaredName" + std::to_string(i) + " = 1.0;\n";
    }
    text += "}\n";
    tree.Write("assets/PixelShaderTex.txt", text);
    Start();
    EXPECT_EQ(graphics->programTextured, 0u);
    const std::string head = "Failed to compile the vertex stage: \n";
    ASSERT_EQ(startOutput.substr(0, head.size()), head);
    // The exact size shows that the cut falls at 255 characters, with one newline added after it.
    EXPECT_EQ(startOutput.size(), head.size() + 255 + 1) << startOutput;
}

// Both programs share the vertex shader, so breaking it fails both and gives two head lines. A
// missing fragment file or one without main fails the textured program alone, giving one. Compile,
// link and file failures all return 0 with the same message.
TEST_F(GraphicsWindow, VertexAndLinkFailuresAndMissingFiles)
{
    struct Case {
        const char* file;
        const char* text;  // null: the file is removed
        bool plainFails;
        bool texturedFails;
    };
    const Case cases[] = {
        {"assets/VertexShader.txt", "#version 330 core\nvoid main() { oops }\n", true, true},
        {"assets/PixelShaderTex.txt", nullptr, false, true},
        // Compiles, but has no main to link.
        {"assets/PixelShaderTex.txt", "#version 330 core\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n", false, true},
    };
    Start();
    for (const Case& c : cases) {
        // Puts back whatever the previous case replaced or removed, so each case has a single
        // broken file.
        CopyGameShaders();
        if (c.text) {
            tree.Write(c.file, c.text);
        } else {
            tree.Remove(c.file);
        }
        StdoutCapture capture;
        const unsigned int plain = graphics->LoadShaderProgram("PixelShader.txt");
        const unsigned int textured = graphics->LoadShaderProgram("PixelShaderTex.txt");
        const std::string out = capture.Stop();
        EXPECT_EQ(plain == 0u, c.plainFails) << c.file;
        EXPECT_EQ(textured == 0u, c.texturedFails) << c.file;
        const int failures = (c.plainFails ? 1 : 0) + (c.texturedFails ? 1 : 0);
        int failureLines = 0;
        for (const std::string& line : Lines(out)) {
            // Counts whole lines, trailing space included, so the driver's own log lines do not
            // add to the number.
            failureLines += line == "Failed to compile the vertex stage: " ? 1 : 0;
        }
        EXPECT_EQ(failureLines, failures) << c.file << "\n" << out;
        EXPECT_EQ(out.find("Error: "), std::string::npos) << out;
    }
}

TEST_F(GraphicsWindow, DrawingWithAFailedProgramReportsErrorsOnly)
{
    tree.Write("assets/PixelShader.txt", "broken");
    Start();
    ASSERT_EQ(graphics->program, 0u);
    StdoutCapture capture;
    // Drawing with program 0 must get through the frame; the GL errors it causes are printed as
    // "Error: " lines.
    graphics->DrawFrame();
    const std::string out = capture.Stop();
    EXPECT_NE(out.find("Error: "), std::string::npos);
}

TEST_F(GraphicsWindow, TexturesLoadedFailedAndListed)
{
    // Three columns by two rows of 4-pixel cells give the 12 by 8 texture expected below.
    ASSERT_TRUE(WriteSheetPng("sheet.png", 3, 2, 4, {Rgba{255, 0, 0, 255}}));
    tree.Write("assets/garbage.png", "\x89PNG not really");
    // Other formats under a PNG name, and a valid PNG too large to load.
    std::filesystem::copy_file(kDamaged / "pgm16-1x1.pgm", "pgm16.png");
    std::filesystem::copy_file(kDamaged / "jpeg-dht.min", "jpeg.png");
    std::filesystem::copy_file(kDamaged / "img-oom.raw", "gif.png");
    // A well-formed PNG whose 20000 by 20000 size must be refused, so this failure does not come
    // from a damaged file.
    tree.Write("assets/huge.png", ZeroPng(20000, 20000, 4));
    Start();
    StdoutCapture capture;
    struct Case {
        const char* path;
        int width;
        int height;
    };
    // An image that cannot be loaded still gives a usable texture: 1 by 1 and fully transparent,
    // with a nonzero id. Callers can bind the result without a special case. The sheet appears
    // twice to show that each load makes a texture of its own.
    const Case cases[] = {{"sheet.png", 12, 8}, {"sheet.png", 12, 8}, {"missing.png", 1, 1}, {"garbage.png", 1, 1},
                          {"pgm16.png", 1, 1},  {"jpeg.png", 1, 1},   {"gif.png", 1, 1},     {"huge.png", 1, 1}};
    std::vector<unsigned int> ids;
    for (const Case& c : cases) {
        const unsigned int id = LoadTexture(c.path);
        EXPECT_NE(id, 0u) << c.path;
        // LoadTexture must leave nothing bound, so that later GL calls do not change the new
        // texture by accident.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0) << c.path;
        glBindTexture(GL_TEXTURE_2D, id);
        GLint w = 0;
        GLint h = 0;
        GLint param = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, c.width) << c.path;
        EXPECT_EQ(h, c.height) << c.path;
        // glGetTexImage writes the whole image, and the buffer holds a single RGBA texel, so the
        // real size is checked before reading. The texel starts as ones so that the zeros must
        // come from GL.
        if (w == 1 && h == 1 && c.width == 1) {
            unsigned char texel[4] = {1, 1, 1, 1};
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            EXPECT_EQ(std::vector<unsigned char>(texel, texel + 4), (std::vector<unsigned char>{0, 0, 0, 0})) << c.path;
        }
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &param);
        EXPECT_EQ(param, GL_NEAREST);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &param);
        EXPECT_EQ(param, GL_NEAREST);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &param);
        EXPECT_EQ(param, GL_MIRRORED_REPEAT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &param);
        EXPECT_EQ(param, GL_MIRRORED_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]) << "no sharing by file name";
    // The list holds the ids in load order, those of failed images included, so that
    // DeleteTextureList frees them too.
    EXPECT_EQ(TextureList, ids);
    GraphicsSystem::DeleteTextureList();
    EXPECT_TRUE(TextureList.empty());
    EXPECT_EQ(glIsTexture(ids[0]), GL_FALSE);
    EXPECT_EQ(capture.Stop(), "");
}

TEST_F(GraphicsWindow, QuadMeshIsMadeOnceAndDestroyedOnce)
{
    Start();
    QuadMesh* quad = GetQuadMesh();
    ASSERT_NE(quad, nullptr);
    // A second request returns the existing mesh and does not build another.
    EXPECT_EQ(EnsureQuadMesh(), quad);
    EXPECT_EQ(glIsVertexArray(quad->vao), GL_TRUE);
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, quad->vbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    // 192 bytes for six vertices is 32 bytes a vertex.
    EXPECT_EQ(size, 192);
    // Copied out first, because quad must not be read once the mesh is destroyed.
    const unsigned int vao = quad->vao;
    StdoutCapture capture;
    DestroyQuadMesh();
    // The second call finds nothing to destroy and must do nothing, which also lets the shutdown
    // in TearDown follow.
    DestroyQuadMesh();
    EXPECT_EQ(GetQuadMesh(), nullptr);
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);
    EXPECT_EQ(capture.Stop(), "");
}

TEST_F(GraphicsWindow, ShutdownIsCleanAndLeavesNoWindow)
{
    Start();
    ASSERT_TRUE(WriteSheetPng("sheet.png", 1, 1, 2, {Rgba{}}));
    LoadTexture("sheet.png");
    // Registered so that the lookup below can show that Shutdown takes the system off the engine's
    // list.
    Engine::GetInstance()->systems.push_back(graphics);
    StdoutCapture capture;
    GraphicsSystem::DeleteTextureList();
    graphics->Shutdown();
    // Keeps TearDown from deleting textures and shutting down a second time, now that the context
    // is gone.
    graphics = nullptr;
    EXPECT_EQ(capture.Stop(), "");
    EXPECT_FALSE(GraphicsSystem::HasGLContext());
    EXPECT_EQ(GetQuadMesh(), nullptr);
    EXPECT_EQ(Engine::GetInstance()->GetSystem(SystemType::GraphicsSystem), nullptr);
    EXPECT_FALSE(HasWindowNamed("Duskmere Hollow", getpid()));
    Engine::GetInstance()->systems.clear();
}
