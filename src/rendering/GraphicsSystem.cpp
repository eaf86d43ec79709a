/*
 * Owns the window, the GL context, the camera and the render layers, and draws each frame from
 * them. Init opens the window, loads GL, builds the programs and the quad and makes the layers;
 * Draw does nothing until window, GL, camera and layers exist. A frame uploads the camera matrices
 * to both programs, sorts the gameplay layer and draws the active objects, tilemaps tile by tile.
 * Shutdown cuts other systems' links to this object before deleting it, and a file-scope flag
 * keeps later instances closed.
 */
#include "GraphicsSystem.h"

#include <glad/gl.h>
// glad first: GLFW must not pull in the system GL header.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

#include "DrawOrder.h"
#include "Engine.h"
#include "FileReadRecorder.h"
#include "GLErrorReport.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "ImageFile.h"
#include "Input.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "PauseMenu.h"
#include "PlatformInput.h"
#include "QuadMesh.h"
#include "SceneManager.h"
#include "ShaderUniforms.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "Texture.h"
#include "Tilemap.h"
#include "Transform.h"

namespace {

using ShaderUniforms::UploadFloat;
using ShaderUniforms::UploadInt;
using ShaderUniforms::UploadMatrix;
using ShaderUniforms::UploadVec2;
// Owned by this pointer and deleted by Shutdown only: a system that was never
// shut down is not torn down by static destruction, when GL, GLFW and the quad
// may already be gone.
GraphicsSystem* instance = nullptr;
// Set once the first system has shut down; later instances stay closed.
bool shutDown = false;
#ifdef HEXFORGE_TEST_SEAMS
// What tests have injected through the test seams.
GraphicsSystem::StartupFaults injectedFaults;
std::optional<int> injectedFramebufferWidth;
std::optional<int> injectedFramebufferHeight;
#endif

constexpr float kClearRed = 0.1f;
constexpr float kClearGreen = 0.1f;
constexpr float kClearBlue = 0.21568628f;  // 55 / 255

// A file that cannot be opened and an empty one both give an empty string, which CompileStage
// treats as a failure. Binary mode keeps the bytes unchanged.
std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Corner of cell `cell` of a sheet, with the index and column count taken as
// unsigned for the division and remainder.
void UploadSheetLocation(GLuint program, int cell, const SpriteSource& source)
{
    // Cell 7 of a sheet with 4 columns and 2 rows is column 3, row 1, which gives the corner
    // (0.75, 0.5). cols must not be zero here, so callers test HasCells first.
    const auto index = static_cast<std::uint32_t>(cell);
    const auto cols = static_cast<std::uint32_t>(source.cols);
    UploadVec2(program, "sheetLocation", static_cast<float>(index % cols) * (1.0f / static_cast<float>(source.cols)),
               static_cast<float>(index / cols) * (1.0f / static_cast<float>(source.rows)));
}

// Tells the tiles of one map that cannot show a pixel: those whose box in clip
// space lies wholly beyond one side of the clip square, with a margin far wider
// than the GPU's rounding. Only while clip w is one positive constant (any
// camera made of right, up and position, turned or not); otherwise, and for any
// value that is not finite, every tile is drawn.
class TileCuller {
public:
    TileCuller(bool enabled, const Mat4& projection, const Mat4& view)
    {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) {
                    sum += static_cast<double>(projection.At(r, k)) * view.At(k, c);
                }
                clip[r][c] = sum;
            }
        }
        w = clip[3][3];
        // The bottom row must be (0, 0, 0, w) for clip w to be the same at every point; a
        // perspective projection fails this and turns culling off. A NaN fails these comparisons
        // as well.
        active = enabled && clip[3][0] == 0.0 && clip[3][1] == 0.0 && clip[3][2] == 0.0 && w > 0.0 &&
                 std::isfinite(w);
    }

    bool Hidden(const Mat4& world) const
    {
        if (!active) {
            return false;
        }
        for (int i = 0; i < 16; ++i) {
            if (!std::isfinite(world.m[i])) {
                return false;
            }
        }
        if (world.At(3, 0) != 0.0f || world.At(3, 1) != 0.0f || world.At(3, 3) != 1.0f) {
            return false;  // the tile's own w would vary
        }
        constexpr double kHalf = 0.75;  // the quad's corners are at +-0.75
        // Rows 0 and 1 are clip x and y; depth is not tested. On each axis the box is centre plus
        // or minus half, where the tile's two edge directions add their absolute sizes, so a
        // turned tile is covered too.
        for (int r = 0; r < 2; ++r) {
            double centre = 0.0;
            double alongX = 0.0;
            double alongY = 0.0;
            double magnitude = 0.0;
            for (int k = 0; k < 4; ++k) {
                centre += clip[r][k] * world.At(k, 3);
                alongX += clip[r][k] * world.At(k, 0);
                alongY += clip[r][k] * world.At(k, 1);
                // Absolute values are summed, so the margin grows with the size of the terms even
                // when they cancel out in centre.
                magnitude += std::fabs(clip[r][k]) *
                             (kHalf * (std::fabs(world.At(k, 0)) + std::fabs(world.At(k, 1))) +
                              std::fabs(world.At(k, 3)));
            }
            const double half = kHalf * (std::fabs(alongX) + std::fabs(alongY));
            const double margin = 1e-2 * w + 1e-5 * magnitude;
            // With identity matrices, w 1 and a tile at scale 1, half is 0.75. A centre at x 1.7
            // starts at 0.95 and is not hidden by this axis; one at 1.8 starts at 1.05, beyond the
            // limit of about 1.01, and is hidden.
            if (std::isfinite(magnitude) && std::fabs(centre) - half > w + margin) {
                return true;
            }
        }
        return false;
    }

private:
    double clip[4][4] = {};
    double w = 0.0;
    bool active = false;
};

// Unnamed objects count as UI too, and so are placed by GetUIMatrix in DrawObject.
bool IsUIName(const std::string& name)
{
    return name.empty() || ObjectLayer::HasUIPrefix(name);
}

// Compiles one stage; 0 (after the failure lines) when it does not compile.
GLuint CompileStage(GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    ReportGLError();
    const char* source = text.c_str();
    const auto length = static_cast<GLint>(text.size());
    glShaderSource(shader, 1, &source, &length);
    ReportGLError();
    glCompileShader(shader);
    ReportGLError();
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    ReportGLError();
    // Some drivers accept an empty stage; a missing file must still fail.
    if (status == GL_FALSE || text.empty()) {
        PrintShaderLog(shader);
        return 0;
    }
    return shader;
}

bool LoadGLEntryPoints()
{
#ifdef HEXFORGE_TEST_SEAMS
    if (injectedFaults.noGLEntryPoints) {
        return false;
    }
#endif
    return gladLoadGL(glfwGetProcAddress) != 0;
}

// Reads and compiles one stage's file; 0 when it is missing or does not compile.
GLuint CompileStageFile(GLenum stage, const std::string& path)
{
    const std::string text = ReadTextFile(path);
    const GLuint shader = CompileStage(stage, text);
    HEXFORGE_RECORD_FILE_READ(path, !text.empty(), shader != 0);
    return shader;
}
}  // namespace

// The returned address is good only until Shutdown, which deletes the object and clears the
// pointer; a call after that builds a new, closed system.
GraphicsSystem* GraphicsSystem::GetInstance()
{
    if (!instance) {
        instance = new GraphicsSystem();
        if (shutDown) {
            // Code that still asks after shutdown gets a system that can answer
            // (a camera to read) but never opens a window or draws.
            instance->closed = true;
            instance->camera = std::make_unique<Camera>();
            instance->camera->width = kViewWidth;
            instance->camera->height = kViewHeight;
        }
    }
    return instance;
}

#ifdef HEXFORGE_TEST_SEAMS
void GraphicsSystem::InjectStartupFaults(const StartupFaults& faults)
{
    injectedFaults = faults;
}

void GraphicsSystem::InjectFramebufferWidth(std::optional<int> width)
{
    injectedFramebufferWidth = width;
}

void GraphicsSystem::InjectFramebufferHeight(std::optional<int> height)
{
    injectedFramebufferHeight = height;
}

// Sets up the camera and the layers but no window, so IsReady stays false and layers can be filled
// without drawing.
void GraphicsSystem::InitWithoutWindow()
{
    engine = Engine::GetInstance();
    input = engine->GetSystem<Input>(SystemType::Input);
    if (closed) {
        return;
    }
    camera = std::make_unique<Camera>();
    camera->width = kViewWidth;
    camera->height = kViewHeight;
    MakeLayers();
}
#endif

int GraphicsSystem::FramebufferWidth() const
{
#ifdef HEXFORGE_TEST_SEAMS
    if (injectedFramebufferWidth) {
        return *injectedFramebufferWidth;
    }
#endif
    if (!window) {
        return 0;
    }
    // A negative cached size means not read yet. The first question asks GLFW for both sizes,
    // later ones use the cache, and OnResize refreshes it.
    if (framebufferWidth < 0) {
        ReadFramebufferSize();
    }
    return framebufferWidth;
}

int GraphicsSystem::FramebufferHeight() const
{
#ifdef HEXFORGE_TEST_SEAMS
    if (injectedFramebufferHeight) {
        return *injectedFramebufferHeight;
    }
#endif
    if (!window) {
        return 0;
    }
    if (framebufferHeight < 0) {
        ReadFramebufferSize();
    }
    return framebufferHeight;
}

void GraphicsSystem::ReadFramebufferSize() const
{
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
}

GLFWmonitor* GraphicsSystem::PrimaryMonitor()
{
#ifdef HEXFORGE_TEST_SEAMS
    if (injectedFaults.noPrimaryMonitor) {
        return nullptr;
    }
#endif
    return glfwGetPrimaryMonitor();
}

bool GraphicsSystem::HasGLContext()
{
    // Reads the pointer itself and not GetInstance, which would create a system just to be asked.
    return instance && instance->glLoaded && instance->window;
}

void GraphicsSystem::DeleteTextureList()
{
    // Without a context the GL names cannot be deleted, so the ids are only forgotten.
    if (HasGLContext()) {
        for (const unsigned int id : TextureList) {
            glDeleteTextures(1, &id);
            ReportGLError();
        }
    }
    TextureList.clear();
}

// The mesh is not tested here; DrawObject and DrawTilemap check it for themselves.
bool GraphicsSystem::IsReady() const
{
    return window && glLoaded && camera && layers.size() == kLayerCount;
}

// A layer's id equals its position, from 0 to kLayerCount - 1; DrawLayers draws in that order and
// sorts the one with id 1. Calling this again drops the objects already held.
void GraphicsSystem::MakeLayers()
{
    layers.clear();
    for (int id = 0; id < kLayerCount; ++id) {
        layers.push_back(RenderLayer{id, {}});
    }
}

// Leaves early when GLFW, the window or the GL entry points fail, and the members tell how far it
// came: libraryStarted makes the destructor call glfwTerminate, window stops a second run, and
// glLoaded permits GL calls. The hints must precede window creation, and the context must be
// current before the entry points load.
void GraphicsSystem::Init()
{
    engine = Engine::GetInstance();
    input = engine->GetSystem<Input>(SystemType::Input);
    if (closed || window) {
        return;
    }
    if (glfwInit() != GLFW_TRUE) {
        return;
    }
    libraryStarted = true;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);

    window = glfwCreateWindow(kWindowWidth, kWindowHeight, kWindowTitle, nullptr, nullptr);
    fullscreen = false;
    if (!window) {
        return;
    }
    PlatformInput::Get().AttachWindow(window);
    glfwSetWindowSizeCallback(window, OnWindowResize);
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    if (!LoadGLEntryPoints()) {
        // Undone in reverse order; libraryStarted and window are reset so that the destructor does
        // not release them a second time.
        PlatformInput::Get().DetachWindow();
        glfwDestroyWindow(window);
        glfwTerminate();
        libraryStarted = false;
        window = nullptr;
        return;
    }
    glLoaded = true;

    glClearColor(kClearRed, kClearGreen, kClearBlue, 1.0f);
    ReportGLError();
    glDisable(GL_CULL_FACE);
    ReportGLError();
    // New pixels mix with what is already there by their alpha, so the picture depends on the
    // order in which layers and objects are drawn.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    program = LoadShaderProgram("PixelShader.txt");
    programTextured = LoadShaderProgram("PixelShaderTex.txt");
    mesh = EnsureQuadMesh();

    camera = std::make_unique<Camera>();
    glfwSetWindowAspectRatio(window, 16, 9);
    OnResize(kWindowWidth, kWindowHeight);

    glfwGetWindowPos(window, &savedX, &savedY);
    glfwGetFramebufferSize(window, &savedWidth, &savedHeight);
    // Without a primary monitor or its mode the game stays windowed.
    if (GLFWmonitor* monitor = PrimaryMonitor()) {
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
            fullscreen = true;
            NoteModeSwitch();
        }
    }

    MakeLayers();
    PlatformInput::Get().SetFocusHandler(OnWindowFocus);
    SetCursorMode(CursorMode::Hidden);
    LoadCursor();
}

void GraphicsSystem::LoadCursor()
{
    const auto image = ImageFile::ReadPng(kCursorImage);
    if (!image) {
        return;  // the system cursor stays
    }
    const GLFWimage cursorImage{image->width, image->height, image->pixels.get()};
    // GLFW copies the pixels while it creates the cursor, so image may go at the end of this
    // method. The hot spot is the top left corner.
    cursor = glfwCreateCursor(&cursorImage, 0, 0);
    if (cursor) {
        glfwSetCursor(window, cursor);
    }
}

void GraphicsSystem::OnResize(int width, int height)
{
    // The size callbacks give the framebuffer's size (X11 has no scaling).
    framebufferWidth = width;
    framebufferHeight = height;
    // The size callback may come before the camera exists.
    if (camera) {
        // The camera keeps a fixed view size whatever the window's, so a resize scales the picture
        // and does not show more of the world.
        camera->width = kViewWidth;
        camera->height = kViewHeight;
    }
    // The window gets its size callback before the entry points are loaded, and until then no GL
    // function may be called.
    if (!glLoaded) {
        return;
    }
    glViewport(0, 0, width, height);
    ReportGLError();
    glUseProgram(0);
    ReportGLError();
}

void OnWindowResize(GLFWwindow*, int width, int height)
{
    GraphicsSystem::GetInstance()->OnResize(width, height);
}

void GraphicsSystem::ToggleFullscreen()
{
    if (!window) {
        return;
    }
    if (fullscreen) {
        glfwSetWindowMonitor(window, nullptr, savedX, savedY, savedWidth, savedHeight, GLFW_DONT_CARE);
        fullscreen = false;
        NoteModeSwitch();
    } else {
        GLFWmonitor* monitor = PrimaryMonitor();
        // Without a monitor or its mode nothing changes and the game stays windowed. Place and
        // size are saved before the switch, because the way back needs the windowed values.
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (mode) {
            glfwGetWindowPos(window, &savedX, &savedY);
            glfwGetFramebufferSize(window, &savedWidth, &savedHeight);
            glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
            fullscreen = true;
            NoteModeSwitch();
        }
    }
    if (glLoaded) {
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        glViewport(0, 0, width, height);
    }
}

// Starts the quiet time that RecentlySwitchedMode asks about. The flag makes Draw start it afresh
// just before events are next polled, so a slow first frame does not use it up.
void GraphicsSystem::NoteModeSwitch()
{
    modeSwitchedAt = std::chrono::steady_clock::now();
    modeSwitchUnpumped = true;
}

bool GraphicsSystem::RecentlySwitchedMode() const
{
    return modeSwitchedAt && std::chrono::steady_clock::now() - *modeSwitchedAt < kModeSwitchQuietTime;
}

unsigned int GraphicsSystem::LoadShaderProgram(const std::string& fragmentFile)
{
    if (!glLoaded) {
        return 0;
    }
    const GLuint vertexShader = CompileStageFile(GL_VERTEX_SHADER, "VertexShader.txt");
    if (vertexShader == 0) {
        return 0;
    }
    const GLuint fragmentShader = CompileStageFile(GL_FRAGMENT_SHADER, fragmentFile);
    if (fragmentShader == 0) {
        return 0;
    }
    const GLuint built = glCreateProgram();
    ReportGLError();
    glAttachShader(built, vertexShader);
    ReportGLError();
    glAttachShader(built, fragmentShader);
    ReportGLError();
    glLinkProgram(built);
    ReportGLError();
    GLint status = GL_FALSE;
    glGetProgramiv(built, GL_LINK_STATUS, &status);
    ReportGLError();
    if (status == GL_FALSE) {
        PrintShaderLog(built);
        return 0;
    }
    // The linked program keeps what it needs. Deleting only marks the shaders while they are
    // attached, and GL frees them together with the program.
    glDeleteShader(vertexShader);
    ReportGLError();
    glDeleteShader(fragmentShader);
    ReportGLError();
    return built;
}

void PrintShaderLog(unsigned int object)
{
    char log[256] = {};
    // Shaders and programs share one set of names, so glIsShader tells which of the two logs to
    // ask for.
    if (glIsShader(object)) {
        glGetShaderInfoLog(object, sizeof(log), nullptr, log);
    } else {
        glGetProgramInfoLog(object, sizeof(log), nullptr, log);
    }
    ReportGLError();
    std::string text(log);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();  // the log is written as one line of its own
    }
    std::printf("Failed to compile the vertex stage: \n%s\n", text.c_str());
    std::fflush(stdout);
}

void GraphicsSystem::Draw()
{
    if (!IsReady()) {
        return;
    }
    DrawFrame();
    // The frame is drawn first and the time taken afterwards, so the quiet time covers the events
    // the poll below may deliver, however long drawing took.
    if (modeSwitchUnpumped) {
        modeSwitchUnpumped = false;
        modeSwitchedAt = std::chrono::steady_clock::now();
    }
    glfwPollEvents();
    glfwSwapBuffers(window);
}

void GraphicsSystem::DrawFrame()
{
    if (!IsReady()) {
        return;
    }
    glClearColor(kClearRed, kClearGreen, kClearBlue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ReportGLError();
    const Mat4 view = camera->ViewMatrix();
    const Mat4 projection = camera->ProjectionMatrix();
    // Uniforms belong to a program, so each of the two needs its own copy of both matrices.
    for (const GLuint p : {program, programTextured}) {
        glUseProgram(p);
        ReportGLError();
        UploadMatrix(p, "projection", projection);
        UploadMatrix(p, "view", view);
    }
    // DrawTilemap culls against these copies, which match what the shaders hold even if the camera
    // changes while the layers are drawn.
    uploadedView = view;
    uploadedProjection = projection;
    matricesUploaded = true;
    DrawLayers();
}

void GraphicsSystem::DrawLayers()
{
    if (!Engine::GetInstance()->GetSystem(SystemType::GameObjectManager)) {
        return;
    }
    for (RenderLayer& layer : layers) {
        if (layer.id == 1) {
            // Keys first: the order is then a strict weak one for every object.
            // Stable, so objects at the same height keep their order from frame
            // to frame instead of flickering.
            std::vector<std::pair<float, GameObject*>>& keyed = sortScratch;
            keyed.clear();
            // Null entries may be present: they get the key +infinity, sort to the front and are
            // erased below.
            for (GameObject* object : layer.objects) {
                keyed.emplace_back(DrawOrderKey(object), object);
            }
            // Keys 5, 9, 5 become 9, 5, 5, with the two equal ones still in their old order.
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return DrawsBefore(a.first, b.first); });
            for (std::size_t i = 0; i < keyed.size(); ++i) {
                layer.objects[i] = keyed[i].second;
            }
        }
        auto& objects = layer.objects;
        for (std::size_t i = 0; i < objects.size();) {
            GameObject* object = objects[i];
            // After an erase i stays put, because the next object has moved into its place; only
            // an object that is kept advances it.
            if (!object || object->destroyed) {
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (object->active) {
                DrawObject(object);
            }
            ++i;
        }
    }
}

void GraphicsSystem::DrawObject(GameObject* object)
{
    if (!object || object->destroyed || !glLoaded || !mesh || !camera) {
        return;
    }
    // A tilemap takes over the whole draw, so a Sprite or an emitter on the same object is not
    // shown.
    if (object->GetComponent(ComponentType::Tilemap)) {
        DrawTilemap(object);
        return;
    }
    auto* sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
    auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
    // The emitter is reached only past this point, so particles need both a Sprite and a Transform
    // on their owner.
    if (!sprite || !transform) {
        return;
    }
    const SpriteSource* source = sprite->source;
    if (source && !source->HasCells()) {
        return;  // a sheet without rows or columns has no cell to show
    }

    GLuint p = program;
    if (source) {
        glBindTexture(GL_TEXTURE_2D, source->texture);
        p = programTextured;
        glUseProgram(p);
        ReportGLError();
        UploadVec2(p, "sheetSize", static_cast<float>(source->cols), static_cast<float>(source->rows));
        UploadSheetLocation(p, sprite->frame, *source);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(p);
        ReportGLError();
    }
    glBindVertexArray(mesh->vao);
    ReportGLError();

    // This writes to the Transform itself and not just to the matrix, so the new position outlasts
    // the draw. It must come before GetWorldMatrix for this frame to use it.
    if (object->name == "ball") {
        transform->SetPosition({0.0f, 0.0f, -1.0f, 1.0f});
    }
    Mat4 world = transform->GetWorldMatrix();
    // ui_element is set in both branches because a uniform keeps its value from one draw to the
    // next.
    if (IsUIName(object->name)) {
        world = transform->GetUIMatrix(*camera);
        UploadInt(p, "ui_element", 1);
    } else {
        UploadInt(p, "ui_element", 0);
    }
    UploadFloat(p, "OPACITY", sprite->alpha);
    UploadMatrix(p, "world", world);
    UploadFloat(p, "fade", fade);
    glDrawArrays(GL_TRIANGLES, 0, mesh->vertexCount);
    ReportGLError();

    // Particles right after their owner, in the owner's place in the layer.
    if (const auto* emitter = object->GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter)) {
        emitter->Draw(programTextured, mesh);
    }

    glBindVertexArray(0);
    ReportGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    ReportGLError();
    glUseProgram(0);
    ReportGLError();
}

void GraphicsSystem::DrawTilemap(GameObject* object)
{
    if (!object || !glLoaded || !mesh) {
        return;
    }
    auto* tilemap = object->GetComponent<Tilemap>(ComponentType::Tilemap);
    auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
    if (!tilemap || !transform) {
        return;
    }
    const Mat4 m = transform->GetWorldMatrix();
    const SpriteSource* source = tilemap->source;
    const GLuint p = source ? programTextured : program;
    glUseProgram(p);
    ReportGLError();
    glBindVertexArray(mesh->vao);
    ReportGLError();

    if (!source || !source->HasCells()) {
        glBindTexture(GL_TEXTURE_2D, 0);  // no tile is drawn
        ReportGLError();
    } else {
        glBindTexture(GL_TEXTURE_2D, source->texture);
        UploadVec2(p, "sheetSize", static_cast<float>(source->cols), static_cast<float>(source->rows));
        // A tile is 1.5 units wide and high before scaling, twice the 0.75 from the quad's centre
        // to its edge, so neighbours touch. At scale 2 the next tile lies 3 units on.
        const Mat4 stepRight = Mat4::Translation(1.5f * transform->scale.x, 0.0f, 0.0f);
        const Mat4 stepDown = Mat4::Translation(0.0f, -1.5f * transform->scale.y, 0.0f);
        // A speed-up only: the cell cap is what bounds the cost of a map all in view.
        const TileCuller culler(cullHiddenTiles && matricesUploaded, uploadedProjection, uploadedView);
        Mat4 rowStart = m;
        // width and height may disagree with the data, so the smaller count wins: height 10 with 8
        // rows of data draws 8. max comes first, as a negative height cast to size_t would be
        // huge.
        const auto rows = std::min(static_cast<std::size_t>(std::max(tilemap->height, 0)), tilemap->data.size());
        for (std::size_t i = 0; i < rows; ++i) {
            const auto& row = tilemap->data[i];
            const auto cols = std::min(static_cast<std::size_t>(std::max(tilemap->width, 0)), row.size());
            Mat4 current = rowStart;
            for (std::size_t j = 0; j < cols; ++j) {
                if (!culler.Hidden(current)) {
                    DrawTile(row[j], p, current, *tilemap);
                }
                // A hidden tile still moves current on; otherwise the tiles after it would slide
                // into its place.
                current = Mat4Mul(stepRight, current);
            }
            rowStart = Mat4Mul(stepDown, rowStart);
        }
    }

    glBindVertexArray(0);
    ReportGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    ReportGLError();
    glUseProgram(0);
    ReportGLError();
}

// The caller must have made program current and bound the texture and the quad, as DrawTilemap
// does; only uniforms are set here before the draw.
void DrawTile(int tile, unsigned int program, const Mat4& world, const Tilemap& tilemap)
{
    const SpriteSource* source = tilemap.source;
    const QuadMesh* quad = GetQuadMesh();
    if (!source || !source->HasCells() || !quad) {
        return;
    }
    UploadFloat(program, "OPACITY", tilemap.alpha);
    UploadInt(program, "ui_element", 0);
    UploadSheetLocation(program, tile, *source);
    UploadMatrix(program, "world", world);
    glDrawArrays(GL_TRIANGLES, 0, quad->vertexCount);
    ReportGLError();
}

// Ends by deleting the object, so no member may be used after the call. The cursor goes while GLFW
// still runs, since the destructor terminates it, and other systems are detached only if their
// pointers lead to this very object.
void GraphicsSystem::Shutdown()
{
    if (cursor) {
        glfwDestroyCursor(cursor);
        cursor = nullptr;
    }
    if (glLoaded) {
        DestroyQuadMesh();
    }
    mesh = nullptr;
    // Systems that shut down after this one hold pointers into this record.
    Engine* owner = Engine::GetInstance();
    if (auto* objects = owner->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
        objects && objects->graphics == this) {
        objects->graphics = nullptr;
    }
    if (auto* scenes = owner->GetSystem<SceneManager>(SystemType::SceneManager); scenes && scenes->fade == &fade) {
        scenes->DetachFade();
    }
    owner->ReleaseSystem(this);
    shutDown = true;
    if (instance == this) {
        instance = nullptr;
    }
    delete this;
}

// GL objects go first while the context lives, then the window, which takes the context with it,
// then GLFW itself. glLoaded, window and libraryStarted each guard their own step, so a system
// whose Init stopped halfway is torn down only as far as it was built.
GraphicsSystem::~GraphicsSystem()
{
    camera.reset();
    if (glLoaded) {
        DestroyQuadMesh();
        glDeleteProgram(program);
        ReportGLError();
        glDeleteProgram(programTextured);
        ReportGLError();
    }
    if (window) {
        PlatformInput::Get().DetachWindow();
        glfwDestroyWindow(window);
        window = nullptr;
    }
    glLoaded = false;
    if (libraryStarted) {
        glfwTerminate();
    }
    for (RenderLayer& layer : layers) {
        layer.objects.clear();
    }
    layers.clear();
}

void GraphicsSystem::SetCursorMode(CursorMode mode)
{
    // The mode is stored even without a window, where only the GLFW call is skipped.
    cursorMode = mode;
    if (window) {
        glfwSetInputMode(window, GLFW_CURSOR, mode == CursorMode::Normal ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
    }
}
