#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Camera.h"
#include "ISystem.h"
#include "Mat4.h"
#include "RenderLayer.h"

struct GLFWwindow;
struct GLFWcursor;
struct GLFWmonitor;
class Engine;
class GameObject;
class Input;
class QuadMesh;
class Tilemap;

// Window, GL context, shader programs, camera, render layers, the scene fade
// and the custom cursor. The only system that draws.
class GraphicsSystem : public ISystem {
public:
    static constexpr int kWindowWidth = 1366;
    static constexpr int kWindowHeight = 768;
    static constexpr const char* kWindowTitle = "Duskmere Hollow";
    static constexpr const char* kCursorImage = "TC_Cursor_032_MagicWand.png";
    static constexpr float kViewWidth = 1080.0f;
    static constexpr float kViewHeight = 720.0f;
    static constexpr int kLayerCount = 5;

    // The singleton, made on first use. Asked for after shutdown it gives a
    // closed system: a camera but no window, no layers and no drawing.
    static GraphicsSystem* GetInstance();
    // Deletes every texture in the texture list (the Engine does this at exit).
    static void DeleteTextureList();
    // True while a window with loaded GL entry points exists.
    static bool HasGLContext();

    // Test seams, defined only in the test build of the core
    // (HEXFORGE_TEST_SEAMS); a call from the game does not link.
    //
    // Start-up faults that tests cannot make happen on a real display.
    struct StartupFaults {
        bool noGLEntryPoints = false;
        bool noPrimaryMonitor = false;
    };
    static void InjectStartupFaults(const StartupFaults& faults);
    // Stands in a framebuffer width for the window's, as a minimised window
    // (0) or none would give; an empty value reads the window again.
    static void InjectFramebufferWidth(std::optional<int> width);
    // The same for the height.
    static void InjectFramebufferHeight(std::optional<int> height);
    // The windowless start of logic tests: camera and render layers, no GL;
    // textures are then not loaded.
    void InitWithoutWindow();

    ~GraphicsSystem() override;

    void Init() override;
    void Update(float) override {}
    void Draw() override;
    // Destroys the cursor, the quad and the system itself.
    void Shutdown() override;

    enum class CursorMode { Normal, Hidden };
    // Normal in menus and on the end screen, hidden during play. The mode is
    // recorded even without a window, so that logic tests can read it back;
    // only a window applies it.
    void SetCursorMode(CursorMode mode);
    CursorMode GetCursorMode() const { return cursorMode; }
    // The framebuffer's width in pixels, as read at the last resize; 0
    // without a window.
    int FramebufferWidth() const;
    // The framebuffer's height in pixels, kept like the width.
    int FramebufferHeight() const;
    // True when start-up left a window, GL entry points, camera and layers.
    bool IsReady() const;

    // Clears and draws the layers under the camera, without pumping events or
    // swapping buffers (Draw does both after this).
    void DrawFrame();
    void DrawLayers();
    void DrawObject(GameObject* object);
    void DrawTilemap(GameObject* object);

    // Builds a program from "VertexShader.txt" and the named fragment file; 0 on failure.
    unsigned int LoadShaderProgram(const std::string& fragmentFile);
    void OnResize(int width, int height);
    void ToggleFullscreen();
    // True for a short while after this system switched the window to or from
    // fullscreen (start-up included), counted from the switch and again from
    // the first frame's event pump after it. A window manager may answer such
    // a switch with a focus loss and gain of its own, which the focus handler
    // must not take for the player leaving the window. The answers come within
    // a frame or two of the pump; a player who leaves within this time and
    // comes back keeps fullscreen.
    bool RecentlySwitchedMode() const;
    static constexpr std::chrono::milliseconds kModeSwitchQuietTime{500};

    GLFWcursor* cursor = nullptr;
    std::vector<RenderLayer> layers;
    float fade = 1.0f;
    GLFWwindow* window = nullptr;
    unsigned int program = 0;
    unsigned int programTextured = 0;
    QuadMesh* mesh = nullptr;
    std::unique_ptr<Camera> camera;
    bool fullscreen = false;
    int savedX = 0;
    int savedY = 0;
    int savedWidth = 0;
    int savedHeight = 0;
    Input* input = nullptr;
    Engine* engine = nullptr;
    // Tiles wholly outside the view are not drawn; off only to compare with
    // drawing every tile.
    bool cullHiddenTiles = true;

private:
    GraphicsSystem() : ISystem(SystemType::GraphicsSystem) {}
    void MakeLayers();
    void LoadCursor();
    static GLFWmonitor* PrimaryMonitor();
    // Reads both framebuffer sides from the window into the cache.
    void ReadFramebufferSize() const;
    void NoteModeSwitch();

    bool libraryStarted = false;
    bool glLoaded = false;
    // Made by a GetInstance after shutdown: never opens a window.
    bool closed = false;
    // The gameplay layer's sort keys, kept to avoid an allocation a frame.
    std::vector<std::pair<float, GameObject*>> sortScratch;
    // The matrices both programs hold since the last DrawFrame: where tiles
    // land is decided by these, not by the camera as it may be now.
    Mat4 uploadedView;
    Mat4 uploadedProjection;
    bool matricesUploaded = false;
    // Read at each resize, not at each ask: every enemy asks on every update,
    // and each read is a round trip to the X server. -1 until first read.
    mutable int framebufferWidth = -1;
    mutable int framebufferHeight = -1;
    // The window starts with the cursor hidden.
    CursorMode cursorMode = CursorMode::Hidden;
    // When the last fullscreen switch was made, or, once the frame's event
    // pump has run after it, when that pump ran: the answers to a switch are
    // only seen from the pump on, however long the frame (or the start-up)
    // takes to get there.
    std::optional<std::chrono::steady_clock::time_point> modeSwitchedAt;
    bool modeSwitchUnpumped = false;
};

// Window-size callback: OnResize on the singleton.
void OnWindowResize(GLFWwindow* window, int width, int height);
// Writes the failure line and the shader's or program's info log (at most 255 characters).
void PrintShaderLog(unsigned int object);
// Draws tile `tile` of the tilemap's sheet with matrix `world`.
void DrawTile(int tile, unsigned int program, const Mat4& world, const Tilemap& tilemap);
