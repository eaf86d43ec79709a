#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ISystem.h"

class GameObject;
class PauseMenu;

// The last measured frame time in seconds, before the pause rule zeroes the
// systems' step; 1.0 at load.
extern float FrameDeltaTime;

// How the frame loop is driven. The game uses the defaults; tests pass their
// own clock and a frame limit.
struct FrameLoopOptions {
    // Monotonic time in nanoseconds; the steady clock when empty.
    std::function<std::int64_t()> clock;
    // Frames to run before stopping; negative means until stopped.
    std::int64_t frameLimit = -1;
    // Keep looping when there is no window (tests of the engine without graphics).
    bool runWithoutWindow = false;
    // Called after each frame's draws with the frame's number (from 0); lets
    // a test harness watch the game frame by frame.
    std::function<void(std::int64_t frame)> afterFrame;
};

class Engine {
public:
    static constexpr std::size_t kNotInitialised = std::numeric_limits<std::size_t>::max();

    static Engine* GetInstance();
    // Start-up, frame loop and shutdown; what main() runs. Returns the
    // process status (ExitStatus).
    static int Run(const FrameLoopOptions& options = {});

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Creates the seven systems and initialises them (the PauseMenu last).
    // When the graphics or the scene list fails, says so in one line on
    // standard output and initialises nothing further; the loop then does not
    // run and Shutdown still undoes what started.
    void Init();
    void RunLoop(const FrameLoopOptions& options = {});
    // What the process returns: 1 after a failed start-up, otherwise 0.
    int ExitStatus() const { return startupFailed ? 1 : 0; }
    // Deletes textures, shuts every system down in list order, then deletes
    // the Engine. The Engine pointer is invalid afterwards.
    void Shutdown();

    ISystem* GetSystem(SystemType t) const;
    template <class T>
    T* GetSystem(SystemType t) const
    {
        return dynamic_cast<T*>(GetSystem(t));
    }
    GameObject* CreateGameObject(std::string name);

    // A system that deletes itself during shutdown calls this first, so that
    // later lookups no longer find it.
    void ReleaseSystem(const ISystem* system);

    std::vector<ISystem*> systems;
    std::size_t systemCount = kNotInitialised;
    bool running = false;
    PauseMenu* pauseMenu = nullptr;

private:
    Engine() = default;
    ~Engine();
    std::size_t ActiveCount() const;

    // The systems the Engine creates itself (not the singletons).
    std::vector<std::unique_ptr<ISystem>> ownedSystems;
    // Set when start-up failed; the loop then does not run.
    bool startupFailed = false;
    friend struct EngineDeleter;
};
