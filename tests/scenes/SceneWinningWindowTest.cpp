// The winning slideshow in a real window: the shipped game entered at scene
// 14 on a fixed 60 Hz clock. The panels pass in order with their music, and
// frames read back at moments when one picture shows alone match that
// picture's own pixels wherever the view samples it. With HEXFORGE_SCREENSHOT
// set to a .png path, those frames are written beside it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ImageFile.h"
#include "RecordedGame.h"
#include "SceneManager.h"
#include "SceneWinning.h"
#include "ShippedGame.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kWinning = 14;

// A frame read back while one picture showed alone, with where it stood.
struct Look {
    std::string moment;
    int picture = 0;  // 1 to 5: "winning1" .. "winning5"
    FramePixels frame;
    Vec4 position;
    Vec4 scale;
    Vec4 camera;
};

struct ShowRecord {
    std::vector<int> panels;  // WinningPanel at each frame of scene 14
    std::vector<Look> looks;
    std::vector<int> scenesAfterTheEnd;
    std::string output;
    std::vector<std::string> music;
    std::vector<std::string> problems;
};

float AlphaOf(const GameObject* object)
{
    const auto* sprite = object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    return sprite ? sprite->alpha : -1.0f;
}

// True when `picture` is fully shown and every other picture hidden.
bool ShowsAlone(const GameObjectManager& objects, int picture)
{
    for (int n = 1; n <= 5; ++n) {
        const float alpha = AlphaOf(objects.FindObject("winning" + std::to_string(n)));
        if (alpha != (n == picture ? 1.0f : 0.0f)) {
            return false;
        }
    }
    return true;
}

ShowRecord RunTheSlideshow()
{
    ShowRecord record;
    RecordedGame game;
    if (!game.Started()) {
        record.problems.push_back("the engine did not start");
        record.output = game.Finish().output;
        return record;
    }
    Engine* engine = game.engine;
    SceneManager* manager = game.manager;
    GameObjectManager* objects = game.objects;
    GraphicsSystem* graphics = game.graphics;

    // The moments to look at: (panel, frames into it, the picture alone then).
    struct Moment {
        const char* name;
        int panel;
        int frame;
        int picture;
    };
    const Moment moments[] = {
        {"second slide", 2, 10, 2},
        {"dawn", 3, 2, 5},  // the first panel-3 step; its first frame still shows panel 2's last
        {"drop", 3, 40, 3},
        {"hold", 4, 30, 4},
    };
    int panel = -1;
    int framesInPanel = 0;
    int endedAt = -1;
    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = 60 * 20;
    loop.afterFrame = [&](std::int64_t frame) {
        if (frame == 0) {
            manager->RequestScene(kWinning);
            return;
        }
        const int index = manager->current ? manager->current->index : -1;
        if (endedAt >= 0) {
            record.scenesAfterTheEnd.push_back(index);
            if (frame >= endedAt + 60) {
                engine->running = false;
            }
            return;
        }
        if (index != kWinning) {
            return;
        }
        record.panels.push_back(WinningPanel);
        framesInPanel = WinningPanel == panel ? framesInPanel + 1 : 1;
        panel = WinningPanel;
        if (panel == 5) {
            endedAt = static_cast<int>(frame);
        }
        for (const Moment& m : moments) {
            if (m.panel != panel || m.frame != framesInPanel) {
                continue;
            }
            if (!ShowsAlone(*objects, m.picture)) {
                record.problems.push_back(std::string("not alone at the ") + m.name);
                continue;
            }
            const GameObject* shown = objects->FindObject("winning" + std::to_string(m.picture));
            const auto* transform = shown->GetComponent<Transform>(ComponentType::Transform);
            record.looks.push_back(
                {m.name, m.picture, ReadFrame(*graphics), transform->position(), transform->scale, graphics->camera->position});
        }
    };
    engine->RunLoop(loop);
    RecordedGame::Result result = game.Finish();
    record.output = std::move(result.output);
    for (const std::string& call : result.calls) {
        if (call.starts_with("SoundEngine::SetState(") || call.starts_with("SoundEngine::PostEvent(")) {
            record.music.push_back(call);
        }
    }
    return record;
}

// The share of sample points where the frame shows the picture's own pixel:
// each point of the view mapped through the camera (the view is stretched
// over the framebuffer) onto the quad of 1.5 x scale at the picture's place.
double ShareMatchingThePicture(const Look& look, const ImageFile::Image& image)
{
    int matched = 0;
    int sampled = 0;
    for (int sy = 1; sy < 12; ++sy) {
        for (int sx = 1; sx < 16; ++sx) {
            const int fx = look.frame.width * sx / 16;
            const int fy = look.frame.height * sy / 12;  // bottom-up
            const float worldX = look.camera.x + (static_cast<float>(fx) / look.frame.width - 0.5f) * GraphicsSystem::kViewWidth;
            const float worldY = look.camera.y + (static_cast<float>(fy) / look.frame.height - 0.5f) * GraphicsSystem::kViewHeight;
            const float u = (worldX - look.position.x) / (1.5f * look.scale.x) + 0.5f;
            const float v = 0.5f - (worldY - look.position.y) / (1.5f * look.scale.y);
            ++sampled;
            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) {
                continue;  // the view outside the picture: never a match
            }
            const int px = static_cast<int>(u * image.width);
            const int py = static_cast<int>(v * image.height);
            const unsigned char* want = image.pixels.get() + (static_cast<std::size_t>(py) * image.width + px) * 4;
            int r = 0;
            int g = 0;
            int b = 0;
            look.frame.Pixel(fx, fy, r, g, b);
            if (std::abs(r - want[0]) <= 24 && std::abs(g - want[1]) <= 24 && std::abs(b - want[2]) <= 24) {
                ++matched;
            }
        }
    }
    return static_cast<double>(matched) / sampled;
}

// Pixels of the caption's lettering in the bottom fifth of the frame.
int CaptionLetterPixels(const FramePixels& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height / 5; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            count += std::abs(r - 240) <= 12 && std::abs(g - 230) <= 12 && std::abs(b - 200) <= 12 ? 1 : 0;
        }
    }
    return count;
}

std::string ScreenshotPath(const std::string& base, const std::string& moment)
{
    std::string name = moment;
    for (char& c : name) {
        c = c == ' ' ? '-' : c;
    }
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? base + "-" + name : base.substr(0, dot) + "-" + name + base.substr(dot);
}

class SceneWinningWindow : public ::testing::Test {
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

TEST_F(SceneWinningWindow, PanelsPassInOrderWithTheirMusicAndShowTheirPictures)
{
    const ShowRecord run = RunTheSlideshow();
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;

    // 1 to 5, one way, each for a while; then the scene stays.
    ASSERT_FALSE(run.panels.empty());
    std::vector<int> order;
    for (const int p : run.panels) {
        if (order.empty() || order.back() != p) {
            order.push_back(p);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(run.scenesAfterTheEnd.empty());
    for (const int index : run.scenesAfterTheEnd) {
        EXPECT_EQ(index, kWinning);
    }
    // The first win's music at the start, the menu's after the drop.
    const std::vector<std::string> expected = {"SoundEngine::SetState(0xEDF036D6, 0x4CE3F731)",
                                               "SoundEngine::PostEvent(0x93D8D66B, 0)",
                                               "SoundEngine::SetState(0xEDF036D6, 0x9B6C25F0)",
                                               "SoundEngine::PostEvent(0x93D8D66B, 0)"};
    ASSERT_GE(run.music.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(run.music.end() - 4, run.music.end()), expected);

    ASSERT_EQ(run.looks.size(), 4u);
    const char* screenshot = std::getenv("HEXFORGE_SCREENSHOT");
    for (const Look& look : run.looks) {
        SCOPED_TRACE(look.moment);
        const std::string file = "ui/Winning" + std::to_string(look.picture) + ".png";
        const std::optional<ImageFile::Image> image =
            ImageFile::ReadPng(std::string(HEXFORGE_SOURCE_DIR) + "/game/assets/" + file);
        ASSERT_TRUE(image.has_value()) << file;
        // Nearly every sample shows the picture (the cursor trail may cross a few).
        EXPECT_GE(ShareMatchingThePicture(look, *image), 0.9);
        // The story pictures' captions are in view wherever the pictures stand.
        if (look.picture == 5) {
            EXPECT_LT(CaptionLetterPixels(look.frame), 50);
        } else {
            EXPECT_GT(CaptionLetterPixels(look.frame), 2000);
        }
        if (screenshot && *screenshot) {
            WriteScreenshot(look.frame, ScreenshotPath(screenshot, look.moment));
        }
    }
}
