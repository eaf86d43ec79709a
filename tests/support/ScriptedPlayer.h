#pragma once

// A scripted player for the end-to-end runs: the shipped game in a real
// window on a fixed 60 Hz clock, driven step by step, one call a frame,
// with the cursor and the left button injected through the platform layer
// as a player's mouse would move them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Camera;
class GraphicsSystem;
class RecordedGame;
class SceneManager;
struct FramePixels;
struct Vec4;

// Where a world point shows in the window, in pixels from the top-left;
// worked out from the view's size rather than by the game's own code.
struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
};

WindowPoint OnWindow(const Vec4& world, const Camera& camera, const GraphicsSystem& graphics);

// The current scene's index, -1 without one.
int SceneIndex(const SceneManager& manager);

// One step of a script: done when `step` returns true; fails the run when
// it takes more than `limit` frames.
struct Step {
    std::string what;
    std::function<bool()> step;
    int limit = 600;
};

// Runs the steps one after another, one call a frame, and is over after the
// last one or at the first that runs out of time.
class Script {
public:
    void Add(std::string what, std::function<bool()> step, int limit = 600);

    // Called once a frame; false once the script is over.
    bool Frame();

    // The step that ran out of time; empty while none did.
    std::string failed;

private:
    std::vector<Step> steps;
    std::size_t next = 0;
    int framesInStep = 0;
};

// The mouse of the scripted player: moves onto an object, presses for a few
// frames, lets go and holds still while the button completes its click.
class Mouse {
public:
    explicit Mouse(RecordedGame& recorded) : game(recorded) {}

    // A step that clicks the live object of that name, where its menu or
    // scene put it; it waits for the object to show.
    std::function<bool()> Click(const std::string& name);

private:
    RecordedGame& game;
};

// A step that waits until the scene is current and its fade-in is over.
std::function<bool()> SceneIsIn(RecordedGame& game, int index);

// Runs the game on the fixed clock until the script is over or `frameLimit`
// frames have passed: `firstScene` is requested on the first frame, the
// script called on every later one. Returns the scenes in the order entered.
std::vector<int> PlayScript(RecordedGame& game, int firstScene, Script& script, std::int64_t frameLimit);

// With HEXFORGE_SCREENSHOT set, writes the frame as <its value>_<shot>.png.
void MaybeWriteScreenshot(const FramePixels& frame, const std::string& shot);
