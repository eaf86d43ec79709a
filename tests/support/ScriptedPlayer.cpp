/*
 * Plays a list of steps against the real frame loop, trying the current step once after each
 * frame. Steps are functions that return true when done; they inject input or wait for a state of
 * the game. PlayScript drives them on a fixed-step clock, notes the scenes passed through, and
 * ends the loop when the script finishes or fails, with the frame limit as a bound.
 */
#include "ScriptedPlayer.h"

#include <cstdlib>
#include <utility>

#include "Camera.h"
#include "Engine.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "RecordedGame.h"
#include "SceneManager.h"
#include "Transform.h"

namespace {
// Truncated to 16,666,666 nanoseconds, so sixty frames fall 40 nanoseconds short of a second.
constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kLeftButton = 1;
}  // namespace

WindowPoint OnWindow(const Vec4& world, const Camera& camera, const GraphicsSystem& graphics)
{
    const double w = graphics.FramebufferWidth();
    const double h = graphics.FramebufferHeight();
    // Measured in half views from the camera, so the visible area runs from -1 to 1. At 800 x 600,
    // (0.5, 0.5) becomes (600, 150), with y flipped because window rows count downwards.
    const double nx = (world.x - camera.position.x) / (camera.width / 2.0);
    const double ny = (world.y - camera.position.y) / (camera.height / 2.0);
    return {w / 2.0 * (nx + 1.0), h / 2.0 * (1.0 - ny)};
}

int SceneIndex(const SceneManager& manager)
{
    return manager.current ? manager.current->index : -1;
}

void Script::Add(std::string what, std::function<bool()> step, int limit)
{
    steps.push_back({std::move(what), std::move(step), limit});
}

bool Script::Frame()
{
    // Success and failure both leave next at the end, so further calls do nothing; only a failure
    // fills in failed.
    if (next >= steps.size()) {
        return false;
    }
    if (steps[next].step()) {
        ++next;
        framesInStep = 0;
        return next < steps.size();
    }
    // With a limit of 2, the third unsuccessful frame fails the script.
    if (++framesInStep > steps[next].limit) {
        failed = steps[next].what;
        next = steps.size();
        return false;
    }
    return true;
}

std::function<bool()> Mouse::Click(const std::string& name)
{
    // The counter lives in the closure, so it carries over from frame to frame. The Mouse must
    // outlive the step.
    return [this, name, frame = 0]() mutable {
        if (frame == 0) {
            // Waits for the button to show; once clicked it may well go (a
            // button that opens another menu hides its own).
            GameObject* object = game.objects->FindObject(name);
            const auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
            if (!transform || !object->active) {
                // The counter stays at 0, so the search repeats next frame and the step's limit
                // bounds the wait.
                return false;
            }
            const WindowPoint at = OnWindow(transform->position(), *game.graphics->camera, *game.graphics);
            PlatformInput::Get().SetCursorClient(at.x, at.y);
        }
        // Counting the call that placed the pointer as 1, the button goes down on call 3 and up on
        // call 7, and the step ends on call 12.
        ++frame;
        if (frame == 3) {
            PlatformInput::Get().KeyDown(kLeftButton);
        } else if (frame == 7) {
            PlatformInput::Get().KeyUp(kLeftButton);
        }
        return frame >= 12;
    };
}

std::function<bool()> SceneIsIn(RecordedGame& game, int index)
{
    return [&game, index] { return SceneIndex(*game.manager) == index && game.manager->ready; };
}

std::vector<int> PlayScript(RecordedGame& game, int firstScene, Script& script, std::int64_t frameLimit)
{
    std::vector<int> scenes;
    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = frameLimit;
    loop.afterFrame = [&](std::int64_t frame) {
        const int index = SceneIndex(*game.manager);
        // Only changes are noted: frames in scenes 2, 2, 12, 12, 2 give 2, 12, 2.
        if (scenes.empty() || scenes.back() != index) {
            scenes.push_back(index);
        }
        // The first frame only requests the scene; the script starts on the next.
        if (frame == 0) {
            game.manager->RequestScene(firstScene);
            return;
        }
        if (!script.Frame()) {
            game.engine->running = false;
        }
    };
    game.engine->RunLoop(loop);
    return scenes;
}

void MaybeWriteScreenshot(const FramePixels& frame, const std::string& shot)
{
    // An unset or empty prefix writes nothing. Prefix "out/run" with shot "shop" writes
    // "out/run_shop.png".
    if (const char* prefix = std::getenv("HEXFORGE_SCREENSHOT"); prefix && *prefix) {
        WriteScreenshot(frame, std::string(prefix) + "_" + shot + ".png");
    }
}
