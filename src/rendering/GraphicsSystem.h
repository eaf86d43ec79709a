#pragma once

#include <memory>
#include <vector>

#include "Camera.h"
#include "ISystem.h"
#include "RenderLayer.h"

struct GLFWwindow;
struct GLFWcursor;
class Engine;
class Input;
class QuadMesh;

// Window, GL context, camera, render layers and the scene fade.
// Until the window lands this runs headless: no window, no layers.
class GraphicsSystem : public ISystem {
public:
    static GraphicsSystem* GetInstance();
    // Deletes every texture in the texture list (the entry point does this at exit).
    static void DeleteTextureList();

    void Init() override;
    void Update(float) override {}
    void Draw() override;
    void Shutdown() override;

    // True when start-up left a usable window and GL entry points.
    bool IsReady() const { return true; }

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

private:
    GraphicsSystem() : ISystem(SystemType::GraphicsSystem) {}
    friend struct std::default_delete<GraphicsSystem>;
};
