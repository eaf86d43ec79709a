// What a new player sees: the real engine on a copy of the shipped game, on
// the fixed 60 Hz clock, with frames read back where a first look found
// fault: the start-up road (logos, fades, the opening's panels and their
// captions) and then every scene a player reaches. With HEXFORGE_SCREENSHOT
// set to a path prefix, the frames looked at are written as
// <prefix>_<moment>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ButtonMenu.h"
#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "RecordedGame.h"
#include "SceneManager.h"
#include "SceneWinning.h"
#include "ShippedGame.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

extern int OpeningState;

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kSplash = 0;
constexpr int kMenu = 2;
constexpr int kOpening = 13;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool Near(const Rgb& c, const Rgb& want, int tolerance)
{
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// The window's clear colour, (0.1, 0.1, 0.21568628) in bytes.
constexpr Rgb kClear{26, 26, 55};
// The opening captions' lettering and the audio logo's frame.
constexpr Rgb kCaptionInk{240, 230, 200};
constexpr Rgb kLogoFrame{90, 200, 190};

// A frame read back, addressed from its top-left pixel as a player sees it.
class Shot {
public:
    explicit Shot(FramePixels pixels) : frame(std::move(pixels)) {}

    int Width() const { return frame.width; }
    int Height() const { return frame.height; }
    Rgb At(int x, int fromTop) const
    {
        Rgb c;
        frame.Pixel(x, frame.height - 1 - fromTop, c.r, c.g, c.b);
        return c;
    }
    const FramePixels& Pixels() const { return frame; }

    // The edges of the frame (two rows or columns deep) that show the bare
    // window: a band where a picture meant to fill the view stops short.
    std::string BareEdges() const
    {
        std::string bare;
        const auto share = [this](int x0, int y0, int dx, int dy, int count) {
            int clear = 0;
            for (int i = 0; i < count; ++i) {
                clear += Near(At(x0 + i * dx, y0 + i * dy), kClear, 2) ? 1 : 0;
            }
            return static_cast<double>(clear) / count;
        };
        const int w = Width();
        const int h = Height();
        for (int d = 0; d < 2; ++d) {
            const struct {
                const char* name;
                double clear;
            } edges[] = {
                {"top", share(0, d, 1, 0, w)},
                {"bottom", share(0, h - 1 - d, 1, 0, w)},
                {"left", share(d, 0, 0, 1, h)},
                {"right", share(w - 1 - d, 0, 0, 1, h)},
            };
            for (const auto& edge : edges) {
                if (edge.clear > 0.5 && bare.find(edge.name) == std::string::npos) {
                    bare += std::string(bare.empty() ? "" : ", ") + edge.name;
                }
            }
        }
        return bare;
    }

    // The box around every pixel of one colour from a row down, counted.
    struct Box {
        int count = 0;
        int left = 0;
        int right = -1;
        int top = 0;
        int bottom = -1;
    };
    Box BoxOf(const Rgb& colour, int tolerance, int fromRow) const
    {
        Box box{0, Width(), -1, Height(), -1};
        for (int y = fromRow; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                if (Near(At(x, y), colour, tolerance)) {
                    ++box.count;
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }

private:
    FramePixels frame;
};

void MaybeWrite(const Shot& shot, const std::string& moment)
{
    if (const char* prefix = std::getenv("HEXFORGE_SCREENSHOT"); prefix && *prefix) {
        WriteScreenshot(shot.Pixels(), std::string(prefix) + "_" + moment + ".png");
    }
}

int SceneIndex(const SceneManager& manager)
{
    return manager.current ? manager.current->index : -1;
}

Sprite* SpriteOf(GameObjectManager& objects, const std::string& name)
{
    GameObject* object = objects.FindObject(name);
    return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
}

Transform* TransformOf(GameObjectManager& objects, const std::string& name)
{
    GameObject* object = objects.FindObject(name);
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

// The frame as it is drawn now, and the same state drawn without the scene
// fade: what a fade is measured against, and what shows the cover of a
// picture that moves while its scene fades in.
Shot ShootUnfaded(GraphicsSystem& graphics)
{
    const float fade = graphics.fade;
    graphics.fade = 1.0f;
    Shot shot(ReadFrame(graphics));
    graphics.fade = fade;
    return shot;
}

// How far the faded frame is from the unfaded one taken towards the clear
// colour by the fade: the largest miss of any channel over a grid.
int FadeMiss(const Shot& faded, const Shot& unfaded, float fade)
{
    int worst = 0;
    for (int y = 1; y < faded.Height(); y += 7) {
        for (int x = 1; x < faded.Width(); x += 7) {
            const Rgb seen = faded.At(x, y);
            const Rgb full = unfaded.At(x, y);
            const auto expect = [fade](int clear, int value) {
                return static_cast<double>(clear) + fade * (value - clear);
            };
            worst = std::max({worst, static_cast<int>(std::lround(std::abs(seen.r - expect(kClear.r, full.r)))),
                              static_cast<int>(std::lround(std::abs(seen.g - expect(kClear.g, full.g)))),
                              static_cast<int>(std::lround(std::abs(seen.b - expect(kClear.b, full.b))))});
        }
    }
    return worst;
}

class NewPlayerLook : public testing::Test {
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

// From the first frame to the main menu: the audio logo keeps its frame in
// view, every fade takes the picture into the clear colour, the opening's
// panels cover the view through each of their moves and their captions stay
// whole inside it.
TEST_F(NewPlayerLook, StartupRoadFillsTheViewAndFadesIntoTheWindow)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GraphicsSystem& graphics = *game.graphics;
    GameObjectManager& objects = *game.objects;
    SceneManager& manager = *game.manager;

    std::vector<std::string> problems;
    const auto fault = [&problems](std::int64_t frame, const std::string& what) {
        problems.push_back("frame " + std::to_string(frame) + ": " + what);
    };
    bool logoChecked = false;
    std::vector<std::string> fadesChecked;
    std::map<int, int> panelChecks;  // opening state -> frames checked
    float previousFade = graphics.fade;
    std::int64_t menuFrame = -1;

    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = 60 * 30;
    loop.afterFrame = [&](std::int64_t frame) {
        const int index = SceneIndex(manager);
        const float fade = graphics.fade;

        if (index == kSplash && frame == 60) {
            MaybeWrite(Shot(ReadFrame(graphics)), "splash_makers");
        }
        // The audio logo, once placed: from the top and the bottom of the
        // view, the first thing met on the bare window is its frame.
        const Transform* audioLogo = TransformOf(objects, "WwiseLogo");
        if (index == kSplash && !logoChecked && audioLogo && audioLogo->scale.x > 0.0f && fade == 1.0f) {
            logoChecked = true;
            const Shot shot(ReadFrame(graphics));
            MaybeWrite(shot, "splash_audio");
            for (const double column : {0.35, 0.5, 0.65}) {
                const int x = static_cast<int>(column * shot.Width());
                for (const bool fromTop : {true, false}) {
                    int y = fromTop ? 0 : shot.Height() - 1;
                    const int step = fromTop ? 1 : -1;
                    if (!Near(shot.At(x, y), kClear, 2)) {
                        fault(frame, "the audio logo reaches the view's edge at column " + std::to_string(x));
                        continue;
                    }
                    while (y >= 0 && y < shot.Height() && Near(shot.At(x, y), kClear, 2)) {
                        y += step;
                    }
                    if (y < 0 || y >= shot.Height() || !Near(shot.At(x, y), kLogoFrame, 6)) {
                        fault(frame, "no logo frame met from the " + std::string(fromTop ? "top" : "bottom") +
                                         " at column " + std::to_string(x));
                    }
                }
            }
        }

        // Half way through each fade: the frame is the unfaded one taken
        // half way to the clear colour, so nothing turns into a dark box.
        if ((previousFade > 0.5f && fade <= 0.5f) || (previousFade < 0.5f && fade >= 0.5f)) {
            const Shot faded(ReadFrame(graphics));
            const Shot unfaded = ShootUnfaded(graphics);
            const std::string name = "fade" + std::to_string(fadesChecked.size()) + "_scene" + std::to_string(index);
            fadesChecked.push_back(name);
            MaybeWrite(faded, name);
            if (const int miss = FadeMiss(faded, unfaded, fade); miss > 4) {
                fault(frame, name + " misses the fade towards the clear colour by " + std::to_string(miss));
            }
        }
        previousFade = fade;

        // The opening's panels, while each moves at full opacity (drawn
        // without the scene's fade-in, which says nothing of the cover).
        if (index == kOpening && OpeningState >= 0 && OpeningState <= 3) {
            const int state = OpeningState;
            const std::string panel = "open" + std::to_string(state + 1);
            const Sprite* sprite = SpriteOf(objects, panel);
            const bool moving = sprite && sprite->alpha == 1.0f;
            // Every frame of the three slides, every sixth of the zoom.
            if (moving && (state < 3 || frame % 6 == 0)) {
                const Shot shot = ShootUnfaded(graphics);
                ++panelChecks[state];
                if (panelChecks[state] == 1) {
                    MaybeWrite(shot, panel + "_first");
                }
                if (const std::string bare = shot.BareEdges(); !bare.empty()) {
                    fault(frame, panel + " leaves the window bare at the " + bare);
                }
                // The captions stand in the lower third.
                const Shot::Box caption = shot.BoxOf(kCaptionInk, 2, shot.Height() * 2 / 3);
                const int marginX = shot.Width() / 50;
                const int marginY = shot.Height() / 100;
                if (caption.count < 500) {
                    fault(frame, panel + "'s caption is not in view");
                } else if (caption.left < marginX || caption.right >= shot.Width() - marginX ||
                           caption.bottom >= shot.Height() - marginY) {
                    std::ostringstream where;
                    where << panel << "'s caption runs out of the view: x " << caption.left << " to "
                          << caption.right << ", down to row " << caption.bottom << " of " << shot.Width() << " x "
                          << shot.Height();
                    fault(frame, where.str());
                }
                // Written over until the move ends: the file keeps its last frame.
                MaybeWrite(shot, panel + "_last");
            }
        }

        if (index == kMenu && menuFrame < 0) {
            menuFrame = frame;
        }
        if (menuFrame >= 0 && manager.ready && frame >= menuFrame + 90) {
            MaybeWrite(Shot(ReadFrame(graphics)), "menu");
            game.engine->running = false;
        }
    };
    game.engine->RunLoop(loop);
    const RecordedGame::Result result = game.Finish();

    EXPECT_TRUE(logoChecked) << "the audio logo never showed";
    EXPECT_GE(menuFrame, 0) << "the main menu was not reached";
    // Out of the splash, into and out of the loading scene and the opening,
    // and into the menu.
    EXPECT_GE(fadesChecked.size(), 6u);
    // Each slide checked on most of its frames: a second, and half a second twice.
    EXPECT_GE(panelChecks[0], 50);
    EXPECT_GE(panelChecks[1], 25);
    EXPECT_GE(panelChecks[2], 25);
    EXPECT_GE(panelChecks[3], 15);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
}

namespace {

constexpr int kEscape = 27;
constexpr int kLeftButton = 1;

// A player's walk through scenes: steps run one after another, one call a
// frame, each failing the walk when it takes more than its limit of frames.
// The scenes are entered the way the game enters them (requested, faded out
// and in) and looked at once they have settled: every look must fill the
// view, with a full-view picture, a level's ground or the picture an end
// screen or menu stands over.
class SceneWalk {
public:
    explicit SceneWalk(RecordedGame& recorded) : game(recorded) {}

    using Step = std::function<bool()>;
    void Add(std::string what, Step step, int limit = 600)
    {
        steps.push_back({std::move(what), std::move(step), limit});
    }

    void Enter(int index, const std::string& name, int settle = 30)
    {
        SceneManager& manager = *game.manager;
        Add("request " + name, [&manager, index] { return manager.RequestScene(index); });
        Add("enter " + name, SceneIsIn(index), 300);
        Add("settle in " + name, Wait(settle));
        Add("look at " + name, Look(name));
    }

    Step SceneIsIn(int index) const
    {
        SceneManager& manager = *game.manager;
        return [&manager, index] { return SceneIndex(manager) == index && manager.ready; };
    }

    static Step Wait(int frames)
    {
        return [frames, n = 0]() mutable { return ++n >= frames; };
    }

    Step Look(const std::string& name)
    {
        return [this, name] {
            const Shot shot(ReadFrame(*game.graphics));
            MaybeWrite(shot, name);
            ++looks;
            if (const std::string bare = shot.BareEdges(); !bare.empty()) {
                problems.push_back(name + " leaves the window bare at the " + bare);
            }
            return true;
        };
    }

    // Where a world point shows in the window, in pixels from the top-left.
    std::pair<double, double> WindowPoint(const Vec4& world) const
    {
        const Camera& camera = *game.graphics->camera;
        const double w = game.graphics->FramebufferWidth();
        const double h = game.graphics->FramebufferHeight();
        const double nx = (world.x - camera.position.x) / (camera.width / 2.0);
        const double ny = (world.y - camera.position.y) / (camera.height / 2.0);
        return {w / 2.0 * (nx + 1.0), h / 2.0 * (1.0 - ny)};
    }

    // Moves the cursor onto the live object, presses and lets go.
    Step Click(const std::string& name)
    {
        return [this, name, frame = 0]() mutable {
            if (frame == 0) {
                GameObject* object = game.objects->FindObject(name);
                const auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
                if (!transform || !object->active) {
                    return false;
                }
                const auto [x, y] = WindowPoint(transform->position());
                PlatformInput::Get().SetCursorClient(x, y);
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

    static Step Tap(int key)
    {
        return [key, frame = 0]() mutable {
            if (++frame == 1) {
                PlatformInput::Get().KeyDown(key);
            } else if (frame == 4) {
                PlatformInput::Get().KeyUp(key);
            }
            return frame >= 8;
        };
    }

    // Plays the steps on the fixed clock and shuts the game down; the walk
    // must not get stuck, nor the game write an error.
    void Run(int frameLimit)
    {
        std::int64_t now = 0;
        FrameLoopOptions loop;
        loop.clock = [&now] { return now += kSixtiethOfASecond; };
        loop.frameLimit = frameLimit;
        loop.afterFrame = [this](std::int64_t) {
            if (!Frame()) {
                game.engine->running = false;
            }
        };
        game.engine->RunLoop(loop);
        const RecordedGame::Result result = game.Finish();
        EXPECT_EQ(stuck, "") << "the walk got stuck";
        EXPECT_EQ(next, steps.size()) << "the walk ran out of frames";
        for (const std::string& problem : problems) {
            ADD_FAILURE() << problem;
        }
        EXPECT_EQ(result.output.find("Error: "), std::string::npos) << result.output;
    }

    std::vector<std::string> problems;
    int looks = 0;

private:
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
            stuck = steps[next].what;
            next = steps.size();
            return false;
        }
        return true;
    }

    struct Entry {
        std::string what;
        Step step;
        int limit;
    };
    RecordedGame& game;
    std::vector<Entry> steps;
    std::size_t next = 0;
    int framesInStep = 0;
    std::string stuck;
};

}  // namespace

// The scenes around the game: menu, controls, credits, range, shop, game over.
TEST_F(NewPlayerLook, MenuScenesFillTheView)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    SceneWalk walk(game);
    walk.Enter(kMenu, "menu");
    walk.Enter(4, "controls");
    walk.Enter(3, "credits");
    for (const char* page : {"credits_page2", "credits_page3", "credits_page4"}) {
        walk.Add("next credits page", walk.Click("credits_nextbutton"));
        walk.Add("settle", SceneWalk::Wait(30));
        walk.Add("look", walk.Look(page));
    }
    walk.Enter(5, "range");
    walk.Enter(6, "shop", 120);  // the offers slide in
    walk.Enter(7, "gameover");
    walk.Run(60 * 60);
    EXPECT_EQ(walk.looks, 9);
}

// A level of each look, the pause menu and its sub-menus, the stand-alone
// level with its shop banner on the way in, and the lose screen.
TEST_F(NewPlayerLook, LevelsAndTheirMenusFillTheView)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GameObjectManager& objects = *game.objects;
    SceneWalk walk(game);
    walk.Enter(8, "level1", 60);
    walk.Add("Escape", SceneWalk::Tap(kEscape));
    walk.Add("settle", SceneWalk::Wait(20));
    walk.Add("look", walk.Look("pause"));
    const struct {
        const char* open;
        const char* look;
        const char* back;
    } subMenus[] = {
        {"settingsbutton", "pause_settings", "settingsbackbutton"},
        {"controlsbutton", "pause_controls", "controlsbackbutton"},
        {"quitbutton", "pause_exit", "exitbackbutton"},
    };
    for (const auto& sub : subMenus) {
        walk.Add(sub.open, walk.Click(sub.open));
        walk.Add("look", walk.Look(sub.look));
        walk.Add(sub.back, walk.Click(sub.back));
    }
    walk.Add("resume", walk.Click("resumebutton"));
    walk.Enter(9, "level2", 60);
    walk.Enter(10, "level3", 60);
    walk.Enter(11, "level4", 60);
    walk.Enter(1, "standalone", 60);
    // The shop banner on its way in, as a finished level slides it.
    walk.Add("slide the shop banner", SceneWalk::Tap('L'));
    walk.Add("settle", SceneWalk::Wait(90));
    walk.Add("look", walk.Look("standalone_banner"));
    walk.Enter(8, "level1_again", 30);
    walk.Add("the player is gone", [&objects] {
        if (GameObject* player = objects.FindObject("player")) {
            player->destroyed = true;
        }
        return true;
    });
    walk.Add("the lose screen", [] { return EndMenuShown; }, 300);
    walk.Add("settle", SceneWalk::Wait(70));  // its one-second fade-in
    walk.Add("look", walk.Look("lose"));
    walk.Run(60 * 60);
    EXPECT_EQ(walk.looks, 12);
}

// The winning slideshow and the win screen over its last story picture,
// whose caption the screen's button must leave to be read.
TEST_F(NewPlayerLook, WinScreenLeavesTheLastCaptionToBeRead)
{
    RecordedGame game;
    ASSERT_TRUE(game.Started());
    GameObjectManager& objects = *game.objects;
    GraphicsSystem& graphics = *game.graphics;
    SceneWalk walk(game);
    Shot::Box lastCaption;
    walk.Enter(14, "winning", 60);
    walk.Add("the last story picture", [&] {
        const Sprite* last = SpriteOf(objects, "winning4");
        if (WinningPanel != 4 || !last || last->alpha != 1.0f) {
            return false;
        }
        const Shot shot(ReadFrame(graphics));
        MaybeWrite(shot, "winning_last");
        lastCaption = shot.BoxOf(kCaptionInk, 12, shot.Height() * 3 / 4);
        return true;
    }, 60 * 20);
    walk.Add("the win screen", [] { return EndMenuShown; }, 60 * 5);
    walk.Add("settle", SceneWalk::Wait(70));  // its one-second fade-in
    walk.Add("look", walk.Look("win"));
    walk.Add("the button beside the caption", [&] {
        const Transform* button = TransformOf(objects, "restartcontinuebutton");
        if (!button) {
            walk.problems.push_back("no end-screen button");
            return true;
        }
        const Vec4 at = button->position();
        const float halfW = 0.75f * std::abs(button->scale.x);
        const float halfH = 0.75f * std::abs(button->scale.y);
        const auto [left, top] = walk.WindowPoint({at.x - halfW, at.y + halfH, 0.0f, 1.0f});
        const auto [right, bottom] = walk.WindowPoint({at.x + halfW, at.y - halfH, 0.0f, 1.0f});
        if (lastCaption.count < 2000) {
            walk.problems.push_back("the last story picture shows no caption");
        } else if (left <= lastCaption.right && right >= lastCaption.left && top <= lastCaption.bottom &&
                   bottom >= lastCaption.top) {
            std::ostringstream where;
            where << "the end-screen button (" << left << ", " << top << ") to (" << right << ", " << bottom
                  << ") covers the caption (" << lastCaption.left << ", " << lastCaption.top << ") to ("
                  << lastCaption.right << ", " << lastCaption.bottom << ")";
            walk.problems.push_back(where.str());
        }
        return true;
    });
    walk.Add("back to the menu", walk.Click("restartcontinuebutton"));
    walk.Add("the menu", walk.SceneIsIn(kMenu), 300);
    walk.Run(60 * 40);
    EXPECT_EQ(walk.looks, 2);
}
