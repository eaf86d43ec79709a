// The end of a game, end to end: the shipped game in a real window on the
// test's fixed clock, one run after the other in the same process, as a
// player who wins and then plays again and loses would see them.
// Won: level 4 entered by its index, its last enemies killed by the harness;
// the winning slideshow with its music, then the win screen over it with its
// button, which leads back to the main menu. Lost: level 1 from there, the
// death key; the lose screen fades in over the level, its button leads back
// to the menu, and the next game's level 1 finds the end screen watching.
// With HEXFORGE_SCREENSHOT set, the two end screens are written beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "ButtonMenu.h"
#include "Camera.h"
#include "Engine.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ImageFile.h"
#include "ObjectLayer.h"
#include "PlatformInput.h"
#include "RecordedGame.h"
#include "SceneManager.h"
#include "SceneWinning.h"
#include "ScriptedPlayer.h"
#include "ShippedGame.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIWinscreen.h"
#include "VirtualKeys.h"
#include "WindowTestSupport.h"

namespace {

constexpr int kMenu = 2;
constexpr int kLevel1 = 8;
constexpr int kLevel4 = 11;
constexpr int kWinning = 14;
constexpr const char* kWinPicture = "ui/SB_WinScreen_001.png";
constexpr const char* kEndMenuNames[] = {"blackfade", "winscreen", "restartcontinuebutton"};

using Cursor = GraphicsSystem::CursorMode;

std::optional<ImageFile::Image> ShippedPicture(const std::string& relative)
{
    return ImageFile::ReadPng(std::string(HEXFORGE_SOURCE_DIR) + "/game/assets/" + relative);
}

// The share of the picture's opaque pixels, sampled on a grid, that the
// frame shows unchanged where the object's quad (1.5 x its scale) stands;
// the camera's view is stretched over the framebuffer.
double ShareShowing(const FramePixels& frame, const Camera& camera, const Transform& quad, const ImageFile::Image& image)
{
    int matched = 0;
    int sampled = 0;
    for (int py = 2; py < image.height; py += 6) {
        for (int px = 2; px < image.width; px += 6) {
            const unsigned char* want = image.pixels.get() + (static_cast<std::size_t>(py) * image.width + px) * 4;
            if (want[3] < 255) {
                continue;
            }
            const float u = (static_cast<float>(px) + 0.5f) / image.width;
            const float v = (static_cast<float>(py) + 0.5f) / image.height;
            const float worldX = quad.position().x + (u - 0.5f) * 1.5f * quad.scale.x;
            const float worldY = quad.position().y + (0.5f - v) * 1.5f * quad.scale.y;
            const int fx = static_cast<int>(((worldX - camera.position.x) / camera.width + 0.5f) * frame.width);
            const int fy = static_cast<int>(((worldY - camera.position.y) / camera.height + 0.5f) * frame.height);  // bottom-up
            ++sampled;
            if (fx < 0 || fx >= frame.width || fy < 0 || fy >= frame.height) {
                continue;
            }
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(fx, fy, r, g, b);
            if (std::abs(r - want[0]) <= 24 && std::abs(g - want[1]) <= 24 && std::abs(b - want[2]) <= 24) {
                ++matched;
            }
        }
    }
    return sampled > 0 ? static_cast<double>(matched) / sampled : 0.0;
}

bool Active(GameObjectManager& objects, const std::string& name)
{
    const GameObject* object = objects.FindObject(name);
    return object && object->active;
}

bool EndMenuOnView(GameObjectManager& objects)
{
    return std::all_of(std::begin(kEndMenuNames), std::end(kEndMenuNames),
                       [&objects](const char* name) { return Active(objects, name); });
}

bool EndMenuHidden(GameObjectManager& objects)
{
    return std::none_of(std::begin(kEndMenuNames), std::end(kEndMenuNames),
                        [&objects](const char* name) { return Active(objects, name); });
}

// The music calls among the sound engine's calls from `from` on.
std::vector<std::string> MusicCalls(std::size_t from)
{
    const std::vector<std::string> calls = AkCallRecorder::Calls();
    const std::string setState = "SoundEngine::SetState(" + AkCallRecorder::Hex(SoundIds::State::MusicGroup) + ", ";
    const std::string start = "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::MusicStart) + ", ";
    std::vector<std::string> music;
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].starts_with(setState) || calls[i].starts_with(start)) {
            music.push_back(calls[i]);
        }
    }
    return music;
}

std::string MusicState(std::uint32_t state)
{
    return "SoundEngine::SetState(" + AkCallRecorder::Hex(SoundIds::State::MusicGroup) + ", " + AkCallRecorder::Hex(state) + ")";
}

std::string MusicStart()
{
    return "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::MusicStart) + ", 0)";
}

// What one end screen showed once faded in.
struct EndScreenSeen {
    int state = -1;
    bool menuShown = false;
    Cursor cursor = Cursor::Hidden;
    bool sheetHoldsIts = false;  // the shared sheet's texture is the picture the behaviour keeps for it
    double winShare = 0.0;       // of the win picture's pixels seen where the screen stands
    double loseShare = 0.0;
};

// The state of the end screen, its sheet and the frame it shows.
class EndScreen {
public:
    explicit EndScreen(RecordedGame& recorded) : game(recorded) {}

    GameObject* Object() const { return game.objects->FindObject("winscreen"); }
    UIWinscreen* Behaviour() const
    {
        GameObject* object = Object();
        return object ? object->GetComponent<UIWinscreen>(ComponentType::Behavior) : nullptr;
    }
    int State() const { return Behaviour() ? Behaviour()->state : -1; }
    float Alpha() const
    {
        GameObject* object = Object();
        const auto* sprite = object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        return sprite ? sprite->alpha : -1.0f;
    }

    // The two pictures' shares in the frame as drawn now.
    void Look(EndScreenSeen& seen, const std::string& shot) const
    {
        const FramePixels frame = ReadFrame(*game.graphics);
        MaybeWriteScreenshot(frame, shot);
        const auto* quad = Object()->GetComponent<Transform>(ComponentType::Transform);
        const Camera& camera = *game.graphics->camera;
        seen.winShare = win ? ShareShowing(frame, camera, *quad, *win) : 0.0;
        seen.loseShare = lose ? ShareShowing(frame, camera, *quad, *lose) : 0.0;
    }

    void Record(EndScreenSeen& seen, bool won, const std::string& shot) const
    {
        const UIWinscreen* behaviour = Behaviour();
        const auto* sprite = Object()->GetComponent<Sprite>(ComponentType::Sprite);
        seen.state = behaviour->state;
        seen.menuShown = EndMenuShown && EndMenuOnView(*game.objects);
        seen.cursor = game.graphics->GetCursorMode();
        seen.sheetHoldsIts = sprite && sprite->source &&
                             sprite->source->texture == (won ? behaviour->winTexture : behaviour->loseTexture);
        Look(seen, shot);
    }

    std::optional<ImageFile::Image> win = ShippedPicture(kWinPicture);
    std::optional<ImageFile::Image> lose = ShippedPicture(std::string(UIWinscreen::kLosePicture).substr(2));

private:
    RecordedGame& game;
};

class EndOfGameEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display: the game does not start without its window";
        }
        CopyShippedGame(tree);
    }

    TempGameTree tree;
};

}  // namespace

// One engine a process: the lost game follows the won one in the same run,
// as a player's next game would.
TEST_F(EndOfGameEndToEnd, AWonGameThenALostOneEachEndOnTheirScreenAndLeadBackToTheMenu)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GameObjectManager& objects = *game.objects;
    SceneManager& manager = *game.manager;
    const EndScreen end(game);
    ASSERT_TRUE(end.win && end.lose);
    Mouse mouse(game);
    Script script;

    // The won game.
    int watchingInLevel4 = -1;
    std::size_t callsBeforeTheSlideshow = 0;
    std::vector<int> panels;
    std::vector<std::size_t> musicAtPanel;  // music calls of the slideshow when each panel began
    bool endMenuBeforeTheEnd = false;
    EndScreenSeen won;
    bool wonMenuHiddenAfterClick = false;
    int stateBackInMenu = -1;

    script.Add("level 4", SceneIsIn(game, kLevel4), 60 * 5);
    script.Add("a moment of play", [&, frame = 0]() mutable {
        watchingInLevel4 = end.State();
        return ++frame >= 30;
    });
    script.Add("level 4's last enemies die", [&] {
        if (SceneIndex(manager) == kWinning) {
            return true;
        }
        callsBeforeTheSlideshow = AkCallRecorder::Calls().size();
        for (GameObject* object : objects.objects) {
            if (object->layer == ObjectLayer::Enemy) {
                object->destroyed = true;
            }
        }
        return false;
    }, 60 * 5);
    script.Add("the slideshow to its end", [&] {
        if (panels.empty() || panels.back() != WinningPanel) {
            panels.push_back(WinningPanel);
            musicAtPanel.push_back(MusicCalls(callsBeforeTheSlideshow).size());
        }
        if (end.State() == UIWinscreen::kWon) {
            return true;
        }
        endMenuBeforeTheEnd = endMenuBeforeTheEnd || EndMenuShown;
        return false;
    }, 60 * 30);
    script.Add("the win screen fades in", [&] {
        if (end.Alpha() < 1.0f) {
            return false;
        }
        end.Record(won, true, "won");
        return true;
    }, 90);
    script.Add("click Main Menu", mouse.Click("restartcontinuebutton"));
    script.Add("the main menu", [&] {
        if (!SceneIsIn(game, kMenu)()) {
            return false;
        }
        wonMenuHiddenAfterClick = !EndMenuShown && EndMenuHidden(objects);
        stateBackInMenu = end.State();
        return true;
    }, 60 * 5);

    // The lost game.
    int watchingInLevel1 = -1;
    bool playerGoneWhenLost = false;
    std::vector<float> loseAlphas;
    EndScreenSeen halfway;
    EndScreenSeen lost;
    bool lostMenuHiddenAfterClick = false;
    int watchingAgain = -1;
    bool playerAgain = false;
    bool endMenuHiddenAgain = false;

    script.Add("request level 1", [&] { return manager.RequestScene(kLevel1); });
    script.Add("level 1", SceneIsIn(game, kLevel1), 60 * 5);
    script.Add("a moment of play", [&, frame = 0]() mutable {
        watchingInLevel1 = end.State();
        return ++frame >= 30;
    });
    script.Add("F1 pressed", [] {
        PlatformInput::Get().KeyDown(platform::VK_F1);
        return true;
    });
    script.Add("F1 released: the player's death", [] {
        PlatformInput::Get().KeyUp(platform::VK_F1);
        return true;
    });
    script.Add("the player falls", [&] {
        if (end.State() != UIWinscreen::kLost) {
            return false;
        }
        playerGoneWhenLost = objects.FindObject("player") == nullptr;
        loseAlphas.push_back(end.Alpha());  // from clear: no flash of the last screen's opacity
        return true;
    }, 60 * 5);
    script.Add("the lose screen fades in", [&] {
        const float alpha = end.Alpha();
        loseAlphas.push_back(alpha);
        if (halfway.state < 0 && alpha >= 0.4f) {
            end.Record(halfway, false, "losing");
        }
        if (alpha < 1.0f) {
            return false;
        }
        end.Record(lost, false, "lost");
        return true;
    }, 90);
    script.Add("click Main Menu", mouse.Click("restartcontinuebutton"));
    script.Add("the main menu again", [&] {
        if (!SceneIsIn(game, kMenu)()) {
            return false;
        }
        lostMenuHiddenAfterClick = !EndMenuShown && EndMenuHidden(objects);
        return true;
    }, 60 * 5);
    script.Add("request level 1 again", [&] { return manager.RequestScene(kLevel1); });
    script.Add("level 1 again", SceneIsIn(game, kLevel1), 60 * 5);
    script.Add("a moment of the next game", [&, frame = 0]() mutable {
        if (++frame < 30) {
            return false;
        }
        watchingAgain = end.State();
        playerAgain = objects.FindObject("player") != nullptr;
        endMenuHiddenAgain = !EndMenuShown && EndMenuHidden(objects);
        return true;
    });

    const std::vector<int> scenes = PlayScript(game, kLevel4, script, 60 * 180);
    const RecordedGame::Result result = game.Finish();

    EXPECT_EQ(script.failed, "") << "the run got stuck";
    EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;

    // The won game: level 4, the slideshow, its screen, the menu.
    ASSERT_GE(scenes.size(), 4u);
    const std::vector<int> wonRoad = {kLevel4, kWinning, kMenu};
    EXPECT_NE(std::search(scenes.begin(), scenes.end(), wonRoad.begin(), wonRoad.end()), scenes.end());
    EXPECT_EQ(watchingInLevel4, UIWinscreen::kWatching);
    EXPECT_EQ(panels, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(endMenuBeforeTheEnd) << "scene 14 has no button before the end screen";
    // The first win's music as the first panel shows, the menu's on the
    // first update after the third, each once.
    const std::vector<std::string> music = MusicCalls(callsBeforeTheSlideshow);
    const std::vector<std::string> expected = {MusicState(SoundIds::State::MusicLevel), MusicStart(),
                                               MusicState(SoundIds::State::MusicMenu), MusicStart()};
    ASSERT_GE(music.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(music.begin(), music.begin() + 4), expected);
    EXPECT_EQ(musicAtPanel, (std::vector<std::size_t>{2, 2, 2, 2, 4}));
    EXPECT_EQ(won.state, UIWinscreen::kWon);
    EXPECT_TRUE(won.menuShown);
    EXPECT_EQ(won.cursor, Cursor::Normal);
    EXPECT_TRUE(won.sheetHoldsIts);
    EXPECT_GE(won.winShare, 0.9) << "the win picture is not seen where the end screen stands";
    EXPECT_LE(won.loseShare, 0.3);
    EXPECT_TRUE(wonMenuHiddenAfterClick);
    EXPECT_EQ(stateBackInMenu, UIWinscreen::kWatching) << "a won game leaves the end screen watching";

    // The lost game: level 1, the death, its screen, the menu, level 1.
    const std::vector<int> lostRoad = {kMenu, kLevel1, kMenu, kLevel1};
    EXPECT_NE(std::search(scenes.begin(), scenes.end(), lostRoad.begin(), lostRoad.end()), scenes.end());
    EXPECT_EQ(watchingInLevel1, UIWinscreen::kWatching);
    EXPECT_TRUE(playerGoneWhenLost);
    // Faded in from clear over about a second, never back.
    ASSERT_FALSE(loseAlphas.empty());
    EXPECT_LE(loseAlphas.front(), 0.05f);
    EXPECT_TRUE(std::is_sorted(loseAlphas.begin(), loseAlphas.end()));
    EXPECT_GE(loseAlphas.size(), 50u);
    EXPECT_LE(loseAlphas.size(), 70u);
    EXPECT_GT(lost.loseShare, halfway.loseShare + 0.3) << "the lose picture did not fade in";
    EXPECT_EQ(lost.state, UIWinscreen::kLost);
    EXPECT_TRUE(lost.menuShown);
    EXPECT_EQ(lost.cursor, Cursor::Normal);
    EXPECT_TRUE(lost.sheetHoldsIts);
    EXPECT_GE(lost.loseShare, 0.9) << "the lose picture is not seen where the end screen stands";
    EXPECT_LE(lost.winShare, 0.3) << "the lose picture looks like the win";
    EXPECT_TRUE(lostMenuHiddenAfterClick);
    EXPECT_EQ(watchingAgain, UIWinscreen::kWatching);
    EXPECT_TRUE(playerAgain);
    EXPECT_TRUE(endMenuHiddenAgain);
}
