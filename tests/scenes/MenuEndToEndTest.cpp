// The menus, end to end: the shipped game in a real window on the test's
// fixed clock, played with the cursor and the left button injected through
// the platform layer as a player's mouse would move them. From the main menu
// into level 1, the pause menu, its settings and back; and a purchase in the
// shop that starts the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "ScriptedPlayer.h"
#include "ShippedGame.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"
#include "WinUser.h"

namespace {

// Drives the real game through two scripted runs and judges them by the cursor mode, pixels read
// back from the window, the state of named objects and the recorded sound calls. A run is a list
// of named steps whose lambdas return false to be asked again and true when done, so their order
// is the order of play. Steps only store what they see in locals captured by reference, and the
// expectations read those after the game has finished. Those locals must therefore outlive
// PlayScript.
constexpr int kMenu = 2;
constexpr int kShop = 6;
constexpr int kLevel1 = 8;
constexpr int kLevel2 = 9;
constexpr int kEscape = 27;

using Cursor = GraphicsSystem::CursorMode;

// An object that does not exist counts as inactive, so a negated call also holds once the object
// is gone.
bool Active(GameObjectManager& objects, const std::string& name)
{
    const GameObject* object = objects.FindObject(name);
    return object && object->active;
}

// The mean colour of a square of the frame around a window point.
struct Rgb {
    // Doubles, because MeanAround uses the channels as running sums before dividing them into
    // means.
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// A half of 40 covers up to 81 by 81 pixels, clipped at the frame's edges.
Rgb MeanAround(const FramePixels& frame, const WindowPoint& at, int half)
{
    Rgb sum;
    int count = 0;
    const int cx = static_cast<int>(at.x);
    // With 720 rows, a point at y 100 lands on row 619 and y 0 on row 719, the last valid one.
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
    // A square wholly outside the frame samples nothing; the guard then leaves black instead of
    // dividing by zero.
    if (count > 0) {
        sum.r /= count;
        sum.g /= count;
        sum.b /= count;
    }
    return sum;
}

// The sum of the channel differences, from 0 to 765 for byte colours: (100, 100, 100) against (90,
// 110, 85) gives 10 + 10 + 15 = 35.
double Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Matches part of a call, so the text can stop before arguments the test does not care about.
bool Called(const std::vector<std::string>& calls, const std::string& text)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&text](const std::string& call) { return call.find(text) != std::string::npos; });
}

class MenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves SetUp at once and keeps the test body from running, so nothing is
        // copied.
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display: the game does not start without its window";
        }
        CopyShippedGame(tree);
    }

    // Held by the fixture so that the game's files outlast the RecordedGame inside the test body.
    TempGameTree tree;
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

    // These start at values the expectations reject, so a step that never ran cannot pass for a
    // good result.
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
    // The count begins only once the button exists. The cursor is placed again on each call, and
    // the sprite's frame is read on the fourth, after the earlier placements have had time to take
    // effect.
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
    // The mode is overwritten on each call, so the one compared is that of the thirtieth.
    script.Add("a moment of play", [&, frame = 0]() mutable {
        levelCursor = graphics.GetCursorMode();
        return ++frame >= 30;
    });
    script.Add("Escape pressed", [&] {
        if (const GameObject* screen = objects.FindObject("PauseScreen")) {
            const auto* transform = screen->GetComponent<Transform>(ComponentType::Transform);
            // Where the panel will show: its placement in the view.
            const Camera& camera = *graphics.camera;
            // The panel's position is a fraction of half the view: x 0.5 in a view 1000 wide puts
            // it 250 units right of the camera's centre.
            Vec4 placed = camera.position;
            placed.x += transform->position().x * camera.width / 2.0f;
            placed.y += transform->position().y * camera.height / 2.0f;
            pauseScreenAt = OnWindow(placed, camera, graphics);
        }
        // Must come before the key press, while the level is still what the window shows.
        beforePause = MeanAround(ReadFrame(graphics), pauseScreenAt, 40);
        PlatformInput::Get().KeyDown(kEscape);
        return true;
    });
    script.Add("Escape released", [] {
        PlatformInput::Get().KeyUp(kEscape);
        return true;
    });
    // Frames count only while paused. The first records where the player stands, and D is held
    // until the twentieth, so standing still is tested against input and not just idleness.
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
        // Let go before the step ends, or the key would still be down when play resumes.
        PlatformInput::Get().KeyUp('D');
        // Exact equality is intended, since a frozen position is not recomputed; a player who
        // cannot be found counts as not frozen.
        levelFrozen = transform && transform->position().x == playerAt.x;
        pausedCursor = graphics.GetCursorMode();
        pausedScreenDrawn = Active(objects, "PauseScreen");
        const FramePixels frame = ReadFrame(graphics);
        // Same point and same square as before the pause, so the two means differ only by what was
        // drawn there.
        pauseScreenChange = Distance(MeanAround(frame, pauseScreenAt, 40), beforePause);
        MaybeWriteScreenshot(frame, "pause");
        return true;
    });
    script.Add("click Settings", mouse.Click("settingsbutton"));
    script.Add("the settings", [&] { return SettingsMenuShown && Active(objects, "SettingScreen"); }, 30);
    // The click keeps its progress between calls, so it is built once in the capture and not anew
    // on each call. The picture is taken when it completes, before Back is clicked.
    script.Add("click Mute", [&, click = mouse.Click("settingsmutebutton")]() mutable {
        if (!click()) {
            return false;
        }
        MaybeWriteScreenshot(ReadFrame(graphics), "settings");
        return true;
    });
    script.Add("the volumes go to 0", [&] {
        const std::vector<std::string> calls = AkCallRecorder::Calls();
        // The comma after the 0 ends the number, so a volume of 0.5 does not match.
        const std::string zero1 = "SetRTPCValue(" + AkCallRecorder::Hex(SoundIds::Rtpc::Volume1) + ", 0, ";
        const std::string zero2 = "SetRTPCValue(" + AkCallRecorder::Hex(SoundIds::Rtpc::Volume2) + ", 0, ";
        volumesZeroed = audio->muted && Called(calls, zero1) && Called(calls, zero2);
        return volumesZeroed;
    }, 30);
    script.Add("click Back", mouse.Click("settingsbackbutton"));
    script.Add("the pause menu again", [&] { return !SettingsMenuShown && Active(objects, "PauseScreen"); }, 30);
    script.Add("click Resume", mouse.Click("resumebutton"));
    // Stored on each poll, so the value kept comes from the call that found the pause over.
    script.Add("playing again", [&] {
        resumedCursor = graphics.GetCursorMode();
        return !pause->paused && !Active(objects, "PauseScreen");
    }, 30);

    const std::vector<int> scenes = PlayScript(game, kMenu, script, 60 * 60);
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
    // A second entry for level 1 would mean that resuming had loaded it again.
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
    // Read after the archetype is loaded, as the baseline for the comparison at the end.
    const int healthBefore = PlayerMaxHealth;
    Cursor shopCursor = Cursor::Hidden;

    script.Add("the shop", SceneIsIn(game, kShop), 60 * 5);
    // Waits while the button is absent or still left of -220: at -300 the step goes on, at -220 it
    // ends.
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
    // No other click follows the purchase, so reaching level 2 shows that buying is enough to
    // start it.
    script.Add("level 2", SceneIsIn(game, kLevel2), 60 * 5);

    PlayScript(game, kShop, script, 60 * 30);
    const RecordedGame::Result result = game.Finish();

    EXPECT_EQ(script.failed, "") << "the run got stuck";
    EXPECT_EQ(shopCursor, Cursor::Normal);
    // Only a rise is required, so the size of the upgrade can change without breaking the test.
    EXPECT_GT(PlayerMaxHealth, healthBefore);
    EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
}
