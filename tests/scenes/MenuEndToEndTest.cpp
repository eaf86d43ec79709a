// The menus, end to end: the shipped game in a real window on the test's
// fixed clock, played with the cursor and the left button injected through
// the platform layer as a player's mouse would move them. From the main menu
// into level 1, the pause menu, its settings and back; and a purchase in the
// shop that starts the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "AudioSystem.h"
#include "ButtonMenu.h"
#include "Camera.h"
#include "Engine.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PauseMenu.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "RecordedGame.h"
#include "SceneManager.h"
#include "ShippedGame.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"
#include "WinUser.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kMenu = 2;
constexpr int kShop = 6;
constexpr int kLevel1 = 8;
constexpr int kLevel2 = 9;
constexpr int kEscape = 27;
constexpr int kLeftButton = 1;

using Cursor = GraphicsSystem::CursorMode;

// Where a world point shows in the window, in pixels from the top-left;
// worked out here from the view's size rather than by the game's own code.
struct WindowPoint {
    double x = 0.0;
    double y = 0.0;
};

WindowPoint OnWindow(const Vec4& world, const Camera& camera, const GraphicsSystem& graphics)
{
    const double w = graphics.FramebufferWidth();
    const double h = graphics.FramebufferHeight();
    const double nx = (world.x - camera.position.x) / (camera.width / 2.0);
    const double ny = (world.y - camera.position.y) / (camera.height / 2.0);
    return {w / 2.0 * (nx + 1.0), h / 2.0 * (1.0 - ny)};
}

// One step of a scripted player: done when `step` returns true; fails the
// run when it takes more than `limit` frames.
struct Step {
    std::string what;
    std::function<bool()> step;
    int limit = 600;
};

// Runs the steps one after another, one call a frame, and stops the game
// after the last one or at the first that runs out of time.
class Script {
public:
    void Add(std::string what, std::function<bool()> step, int limit = 600)
    {
        steps.push_back({std::move(what), std::move(step), limit});
    }

    // Called once a frame; false once the script is over.
    bool Frame()
    {
        if (next >= steps.size()) {
            return false;
        }
        if (steps[next].step()) {
            ++next;
            framesInStep = 0;
            return next < steps.size();
        }
        if (++framesInStep > steps[next].limit) {
            failed = steps[next].what;
            next = steps.size();
            return false;
        }
        return true;
    }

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

    // A step that clicks the live object of that name; the object's own
    // position is where its menu or scene put it.
    std::function<bool()> Click(const std::string& name)
    {
        return [this, name, frame = 0]() mutable {
            if (frame == 0) {
                // Waits for the button to show; once clicked it may well go
                // (a button that opens another menu hides its own).
                GameObject* object = game.objects->FindObject(name);
                const auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
                if (!transform || !object->active) {
                    return false;
                }
                const WindowPoint at = OnWindow(transform->position(), *game.graphics->camera, *game.graphics);
                PlatformInput::Get().SetCursorClient(at.x, at.y);
            }
            ++frame;
            if (frame == 3) {
                PlatformInput::Get().KeyDown(kLeftButton);
            } else if (frame == 7) {
                PlatformInput::Get().KeyUp(kLeftButton);
            }
            return frame >= 12;
        };
    }

private:
    RecordedGame& game;
};

int SceneIndex(const SceneManager& manager)
{
    return manager.current ? manager.current->index : -1;
}

bool Active(GameObjectManager& objects, const std::string& name)
{
    const GameObject* object = objects.FindObject(name);
    return object && object->active;
}

// The mean colour of a square of the frame around a window point.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

Rgb MeanAround(const FramePixels& frame, const WindowPoint& at, int half)
{
    Rgb sum;
    int count = 0;
    const int cx = static_cast<int>(at.x);
    const int cy = frame.height - 1 - static_cast<int>(at.y);  // the frame's rows run bottom-up
    for (int y = std::max(0, cy - half); y <= std::min(frame.height - 1, cy + half); ++y) {
        for (int x = std::max(0, cx - half); x <= std::min(frame.width - 1, cx + half); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            sum.r += r;
            sum.g += g;
            sum.b += b;
            ++count;
        }
    }
    if (count > 0) {
        sum.r /= count;
        sum.g /= count;
        sum.b /= count;
    }
    return sum;
}

double Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

bool Called(const std::vector<std::string>& calls, const std::string& text)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&text](const std::string& call) { return call.find(text) != std::string::npos; });
}

void MaybeWriteScreenshot(const FramePixels& frame, const std::string& shot)
{
    if (const char* prefix = std::getenv("HEXFORGE_SCREENSHOT"); prefix && *prefix) {
        WriteScreenshot(frame, std::string(prefix) + "_" + shot + ".png");
    }
}

class MenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display: the game does not start without its window";
        }
        CopyShippedGame(tree);
    }

    // Runs the game on the fixed clock: the script starts once the first
    // requested scene is in and faded in.
    void Play(RecordedGame& game, int firstScene, Script& script, int frameLimit)
    {
        std::int64_t now = 0;
        FrameLoopOptions loop;
        loop.clock = [&now] { return now += kSixtiethOfASecond; };
        loop.frameLimit = frameLimit;
        loop.afterFrame = [&](std::int64_t frame) {
            const int index = SceneIndex(*game.manager);
            if (scenes.empty() || scenes.back() != index) {
                scenes.push_back(index);
            }
            if (frame == 0) {
                game.manager->RequestScene(firstScene);
                return;
            }
            if (!script.Frame()) {
                game.engine->running = false;
            }
        };
        game.engine->RunLoop(loop);
    }

    // A step that waits until the scene is current and its fade-in is over.
    static std::function<bool()> SceneIsIn(RecordedGame& game, int index)
    {
        return [&game, index] { return SceneIndex(*game.manager) == index && game.manager->ready; };
    }

    TempGameTree tree;
    std::vector<int> scenes;
};

}  // namespace

TEST_F(MenuEndToEnd, PlayThenPauseSettingsMuteBackAndResume)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GameObjectManager& objects = *game.objects;
    GraphicsSystem& graphics = *game.graphics;
    PauseMenu* pause = PauseMenu::GetInstance();
    AudioSystem* audio = AudioSystem::GetInstance();
    Mouse mouse(game);
    Script script;

    Cursor menuCursor = Cursor::Hidden;
    int playFrameUnderMouse = -1;
    Cursor levelCursor = Cursor::Normal;
    Cursor pausedCursor = Cursor::Hidden;
    Cursor resumedCursor = Cursor::Normal;
    bool pausedScreenDrawn = false;
    double pauseScreenChange = 0.0;
    bool volumesZeroed = false;
    bool levelFrozen = false;
    Rgb beforePause;
    WindowPoint pauseScreenAt;

    script.Add("the main menu", SceneIsIn(game, kMenu), 60 * 5);
    script.Add("the play button lights up under the cursor", [&, frame = 0]() mutable {
        menuCursor = graphics.GetCursorMode();
        GameObject* play = objects.FindObject("menu_playbutton");
        if (!play) {
            return false;
        }
        const auto* transform = play->GetComponent<Transform>(ComponentType::Transform);
        const WindowPoint at = OnWindow(transform->position(), *graphics.camera, graphics);
        PlatformInput::Get().SetCursorClient(at.x, at.y);
        if (++frame < 4) {
            return false;
        }
        playFrameUnderMouse = play->GetComponent<Sprite>(ComponentType::Sprite)->frame;
        MaybeWriteScreenshot(ReadFrame(graphics), "menu");
        return true;
    });
    script.Add("click Play", mouse.Click("menu_playbutton"));
    script.Add("level 1", SceneIsIn(game, kLevel1), 60 * 5);
    script.Add("a moment of play", [&, frame = 0]() mutable {
        levelCursor = graphics.GetCursorMode();
        return ++frame >= 30;
    });
    script.Add("Escape pressed", [&] {
        if (const GameObject* screen = objects.FindObject("PauseScreen")) {
            const auto* transform = screen->GetComponent<Transform>(ComponentType::Transform);
            // Where the panel will show: its placement in the view.
            const Camera& camera = *graphics.camera;
            Vec4 placed = camera.position;
            placed.x += transform->position().x * camera.width / 2.0f;
            placed.y += transform->position().y * camera.height / 2.0f;
            pauseScreenAt = OnWindow(placed, camera, graphics);
        }
        beforePause = MeanAround(ReadFrame(graphics), pauseScreenAt, 40);
        PlatformInput::Get().KeyDown(kEscape);
        return true;
    });
    script.Add("Escape released", [] {
        PlatformInput::Get().KeyUp(kEscape);
        return true;
    });
    script.Add("the pause menu", [&, frames = 0, playerAt = Vec4{}]() mutable {
        if (!pause->paused) {
            return false;
        }
        // Frozen: the player stays where the menu found him.
        const GameObject* player = objects.FindObject("player");
        const auto* transform = player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (frames == 0 && transform) {
            playerAt = transform->position();
        }
        PlatformInput::Get().KeyDown('D');
        if (++frames < 20) {
            return false;
        }
        PlatformInput::Get().KeyUp('D');
        levelFrozen = transform && transform->position().x == playerAt.x;
        pausedCursor = graphics.GetCursorMode();
        pausedScreenDrawn = Active(objects, "PauseScreen");
        const FramePixels frame = ReadFrame(graphics);
        pauseScreenChange = Distance(MeanAround(frame, pauseScreenAt, 40), beforePause);
        MaybeWriteScreenshot(frame, "pause");
        return true;
    });
    script.Add("click Settings", mouse.Click("settingsbutton"));
    script.Add("the settings", [&] { return SettingsMenuShown && Active(objects, "SettingScreen"); }, 30);
    script.Add("click Mute", [&, click = mouse.Click("settingsmutebutton")]() mutable {
        if (!click()) {
            return false;
        }
        MaybeWriteScreenshot(ReadFrame(graphics), "settings");
        return true;
    });
    script.Add("the volumes go to 0", [&] {
        const std::vector<std::string> calls = AkCallRecorder::Calls();
        const std::string zero1 = "SetRTPCValue(" + AkCallRecorder::Hex(SoundIds::Rtpc::Volume1) + ", 0, ";
        const std::string zero2 = "SetRTPCValue(" + AkCallRecorder::Hex(SoundIds::Rtpc::Volume2) + ", 0, ";
        volumesZeroed = audio->muted && Called(calls, zero1) && Called(calls, zero2);
        return volumesZeroed;
    }, 30);
    script.Add("click Back", mouse.Click("settingsbackbutton"));
    script.Add("the pause menu again", [&] { return !SettingsMenuShown && Active(objects, "PauseScreen"); }, 30);
    script.Add("click Resume", mouse.Click("resumebutton"));
    script.Add("playing again", [&] {
        resumedCursor = graphics.GetCursorMode();
        return !pause->paused && !Active(objects, "PauseScreen");
    }, 30);

    Play(game, kMenu, script, 60 * 60);
    const RecordedGame::Result result = game.Finish();

    EXPECT_EQ(script.failed, "") << "the run got stuck";
    EXPECT_EQ(menuCursor, Cursor::Normal);
    EXPECT_EQ(playFrameUnderMouse, 1) << "hover frame";
    EXPECT_EQ(levelCursor, Cursor::Hidden);
    EXPECT_TRUE(levelFrozen);
    EXPECT_EQ(pausedCursor, Cursor::Normal);
    EXPECT_TRUE(pausedScreenDrawn);
    EXPECT_GT(pauseScreenChange, 30.0) << "the pause panel is not seen where it is placed";
    EXPECT_TRUE(volumesZeroed);
    EXPECT_EQ(resumedCursor, Cursor::Hidden);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), kLevel1), 1);
    EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
}

TEST_F(MenuEndToEnd, AShopPurchaseRaisesTheMaximumAndStartsTheNextLevel)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GameObjectManager& objects = *game.objects;
    Mouse mouse(game);
    Script script;
    // The loading scene, skipped here, reads the player once for the run;
    // the purchase raises what that reading set.
    objects.LoadArchetype("player");
    const int healthBefore = PlayerMaxHealth;
    Cursor shopCursor = Cursor::Hidden;

    script.Add("the shop", SceneIsIn(game, kShop), 60 * 5);
    script.Add("the offers slide in", [&] {
        shopCursor = game.graphics->GetCursorMode();
        const GameObject* button = objects.FindObject("shop_button1");
        const auto* transform = button ? button->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        return transform && transform->position().x >= -220.0f;
    });
    script.Add("a moment to look", [&, frame = 0]() mutable {
        if (++frame < 10) {
            return false;
        }
        MaybeWriteScreenshot(ReadFrame(*game.graphics), "shop");
        return true;
    });
    script.Add("click the health upgrade", mouse.Click("shop_button1"));
    script.Add("level 2", SceneIsIn(game, kLevel2), 60 * 5);

    Play(game, kShop, script, 60 * 30);
    const RecordedGame::Result result = game.Finish();

    EXPECT_EQ(script.failed, "") << "the run got stuck";
    EXPECT_EQ(shopCursor, Cursor::Normal);
    EXPECT_GT(PlayerMaxHealth, healthBefore);
    EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
}
