/*
 * Drives the game from start-up to exit: Run creates the single Engine, then calls Init, RunLoop
 * and Shutdown in that order. These steps share one list of raw system pointers, whose order is
 * also the order of updates, draws and shutdown, while a second list owns just the systems built
 * here. A failed start-up sets a flag that makes the loop return at once and becomes the exit
 * status.
 */
#include "Engine.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "AudioSystem.h"
#include "GameObjectManager.h"
#include "Gamepad.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "PauseMenu.h"
#include "SceneManager.h"

float FrameDeltaTime = 1.0f;

namespace {
Engine* instance = nullptr;

// Why the game cannot go on once this system has started, or empty when it can.
std::string StartupProblem(const ISystem& system)
{
    switch (system.type) {
    case SystemType::GraphicsSystem:
        // Without a window and GL entry points nothing after this may run.
        return GraphicsSystem::GetInstance()->IsReady() ? std::string() : "Graphics start-up failed";
    case SystemType::SceneManager:
        // With no scene the window would stay blank for ever.
        return static_cast<const SceneManager&>(system).HasScenes()
                   ? std::string()
                   : std::string("No scenes in ") + SceneManager::kSceneListPath;
    default:
        return {};
    }
}

std::int64_t SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

struct EngineDeleter {
    static void Delete(Engine* engine) { delete engine; }
};

Engine* Engine::GetInstance()
{
    if (!instance) {
        instance = new Engine();  // owned by the singleton pointer; Shutdown deletes it
    }
    return instance;
}

Engine::~Engine() = default;

// Before Init the counter holds the largest size_t, so the smaller value, the list's own size,
// keeps loops in bounds.
std::size_t Engine::ActiveCount() const
{
    return std::min(systemCount, systems.size());
}

void Engine::Init()
{
    running = true;
    systemCount = 0;
    std::fputs("test", stdout);

    auto append = [this](ISystem* system) {
        systems.push_back(system);
        ++systemCount;
    };
    auto appendOwned = [this, &append](std::unique_ptr<ISystem> system) {
        append(system.get());
        ownedSystems.push_back(std::move(system));
    };

    // The pause menu takes slot 0, so it updates before the other systems in each frame.
    pauseMenu = PauseMenu::GetInstance();
    append(pauseMenu);
    append(GraphicsSystem::GetInstance());
    appendOwned(std::make_unique<Input>());
    appendOwned(std::make_unique<Gamepad>());
    appendOwned(std::make_unique<GameObjectManager>());
    appendOwned(std::make_unique<SceneManager>(&GraphicsSystem::GetInstance()->fade));
    append(AudioSystem::GetInstance());

    // Starts at 1 because slot 0, the pause menu, is initialised after the others have succeeded.
    for (std::size_t i = 1; i < ActiveCount(); ++i) {
        systems[i]->Init();
        if (const std::string problem = StartupProblem(*systems[i]); !problem.empty()) {
            // The systems after this one are not started; Shutdown copes with that.
            // The line starts afresh after the "test" written above.
            std::printf("\n%s; the game cannot run.\n", problem.c_str());
            std::fflush(stdout);
            startupFailed = true;
            return;
        }
    }
    if (!systems.empty() && systems[0]) {
        systems[0]->Init();
    }
}

void Engine::RunLoop(const FrameLoopOptions& options)
{
    if (startupFailed) {
        return;
    }
    const auto clock = options.clock ? options.clock : std::function<std::int64_t()>(SteadyNow);
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    GLFWwindow* window = graphics->window;
    std::int64_t previous = clock();
    std::int64_t frames = 0;

    for (;;) {
        // Tested once per frame, so clearing the flag during an update still lets that frame
        // finish its updates and draws.
        if (!running) {
            break;
        }
        if (window ? glfwWindowShouldClose(window) != 0 : !options.runWithoutWindow) {
            break;
        }
        // A limit of 0 runs no frame; a negative one disables the test.
        if (options.frameLimit >= 0 && frames >= options.frameLimit) {
            break;
        }
        const std::int64_t now = clock();
        // Whole microseconds, the rest cut off: 16,666,700 ns gives 16,666, so dt is 0.016666 s.
        const std::int64_t micros = (now - previous) / 1000;
        float dt = static_cast<float>(micros) / 1000000.0f;
        previous = now;
        FrameDeltaTime = dt;
        if (pauseMenu && pauseMenu->paused) {
            dt = 0.0f;
        }
        // Slots are read afresh by index, since ReleaseSystem may null one while the loop runs.
        for (std::size_t i = 0; i < ActiveCount(); ++i) {
            if (systems[i]) {
                systems[i]->Update(dt);
            }
        }
        // Drawing starts after the last update, so each system draws the state the whole frame has
        // settled on.
        for (std::size_t i = 0; i < ActiveCount(); ++i) {
            if (systems[i]) {
                systems[i]->Draw();
            }
        }
        if (options.afterFrame) {
            options.afterFrame(frames);
        }
        ++frames;
    }
}

void Engine::Shutdown()
{
    GraphicsSystem::DeleteTextureList();
    // Covers systems whose Init was not reached after a failed start-up, so their Shutdown must
    // cope with that.
    for (std::size_t i = 0; i < ActiveCount(); ++i) {
        if (systems[i]) {
            systems[i]->Shutdown();
        }
    }
    pauseMenu = nullptr;
    systems.clear();
    systems.shrink_to_fit();
    // Cleared before the delete, so the static pointer doesn't dangle; a later GetInstance builds
    // a new Engine.
    if (instance == this) {
        instance = nullptr;
    }
    EngineDeleter::Delete(this);
}

int Engine::Run(const FrameLoopOptions& options)
{
    Engine* engine = GetInstance();
    engine->Init();
    engine->RunLoop(options);
    const int status = engine->ExitStatus();  // the engine is gone after Shutdown
    engine->Shutdown();
    return status;
}

// Returns the first match, or null when no system has that type or its slot was released.
ISystem* Engine::GetSystem(SystemType t) const
{
    for (ISystem* system : systems) {
        if (system && system->type == t) {
            return system;
        }
    }
    return nullptr;
}

GameObject* Engine::CreateGameObject(std::string name)
{
    auto* objects = GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    return objects ? objects->CreateObject(std::move(name)) : nullptr;
}

// Nulls the slot instead of erasing it, so the indices of a loop in progress, such as Shutdown's,
// don't shift.
void Engine::ReleaseSystem(const ISystem* system)
{
    for (ISystem*& slot : systems) {
        if (slot == system) {
            slot = nullptr;
        }
    }
    if (system == pauseMenu) {
        pauseMenu = nullptr;
    }
}
