#include "SceneWinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "SceneManager.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so slides and fades land exactly

const std::string kLevelMusic = "SoundEngine::SetState(0xEDF036D6, 0x4CE3F731)";
const std::string kMenuMusic = "SoundEngine::SetState(0xEDF036D6, 0x9B6C25F0)";
const std::string kMusicEvent = "SoundEngine::PostEvent(0x93D8D66B, 0)";

std::string Picture(float x, float y)
{
    return R"({"Tag": "BACKGROUND", "Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "scale-x": 820, "scale-y": 574}, "Sprite": {}})";
}

// The slideshow's globals as a fresh run has them.
void GlobalsAfresh()
{
    WinningPanel = 0;
    WinningAlpha = 1.0f;
    WinningHold = 1.0f;
    WinningMusicStart = true;
    WinningMusicEnd = false;
}

// A windowless slideshow over a fixture tree: each picture one slide step
// short of its mark (winning3 two drop steps short), driven by hand.
struct WinningWorld {
    WinningWorld()
    {
        PlatformInput::Get().Reset();
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);
        input->Init();
        GlobalsAfresh();
        tree.Write("data/Scene_Winning.json",
                   R"({"winning5": 0, "winning1": 0, "winning2": 0, "winning3": 0, "winning4": 0})");
        tree.Write("data/winning1.json", Picture(-5, 0));
        tree.Write("data/winning2.json", Picture(45, 0));
        tree.Write("data/winning3.json", Picture(0, -20));
        tree.Write("data/winning4.json", Picture(0, 0));
        tree.Write("data/winning5.json", Picture(0, 0));
        scene = std::make_unique<SceneWinning>(&manager, 14);
        AkCallRecorder::Start();
        AkCallRecorder::Clear();
    }
    ~WinningWorld()
    {
        AkCallRecorder::Stop();
        AkCallRecorder::Clear();
        SceneEmitter = nullptr;
        GlobalsAfresh();
        PlatformInput::Get().Reset();
    }
    WinningWorld(const WinningWorld&) = delete;
    WinningWorld& operator=(const WinningWorld&) = delete;

    GameObject* Find(int picture) const { return objects->FindObject("winning" + std::to_string(picture)); }
    float Alpha(int picture) const
    {
        const GameObject* object = Find(picture);
        const Sprite* sprite = object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        return sprite ? sprite->alpha : -1.0f;
    }
    Vec4 Position(int picture) const
    {
        return Find(picture)->GetComponent<Transform>(ComponentType::Transform)->position();
    }
    // The music calls the sound engine received since the last look.
    static std::vector<std::string> TakeMusic()
    {
        std::vector<std::string> music;
        for (const std::string& call : AkCallRecorder::Calls()) {
            if (call.rfind("SoundEngine::SetState", 0) == 0 || call.rfind("SoundEngine::PostEvent", 0) == 0) {
                music.push_back(call);
            }
        }
        AkCallRecorder::Clear();
        return music;
    }
    // Frames until the show ends, at most `limit`; -1 if it never does.
    int RunToTheEnd(int limit = 60)
    {
        for (int i = 1; i <= limit; ++i) {
            scene->Update(kDt);
            if (WinningPanel == 5) {
                return i;
            }
        }
        return -1;
    }
    // Leaves the slideshow and clears the removed pictures out of the live list.
    void Leave()
    {
        scene->Exit();
        objects->Update(0.0f);
    }

    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> objects;
    SceneManager manager{nullptr};
    std::unique_ptr<SceneWinning> scene;
};

}  // namespace

TEST(SceneWinning, InitPlacesTheLayersAtLevelFoursCameraThenResetsIt)
{
    WinningWorld w;
    ParticleEmitter emitter;
    emitter.layers.resize(6);
    const Vec4 elsewhere{99.0f, 99.0f, 0.0f, 1.0f};
    for (EmitterLayer& layer : emitter.layers) {
        layer.location = elsewhere;
    }
    SceneEmitter = &emitter;
    Camera& camera = *GraphicsSystem::GetInstance()->camera;
    camera.position = {2000.0f, -380.0f, 0.0f, 1.0f};
    camera.right = {0.0f, 1.0f, 0.0f, 0.0f};

    w.scene->Init();
    EXPECT_EQ(WinningPanel, 1);
    for (int layer = 3; layer <= 5; ++layer) {
        EXPECT_EQ(emitter.layers[static_cast<std::size_t>(layer)].location.x, 2000.0f) << layer;
        EXPECT_EQ(emitter.layers[static_cast<std::size_t>(layer)].location.y, -380.0f) << layer;
    }
    EXPECT_EQ(camera.position.x, 0.0f);
    EXPECT_EQ(camera.position.y, 0.0f);
    EXPECT_EQ(camera.position.w, 1.0f);
    EXPECT_EQ(camera.right.y, 1.0f);  // only the position is reset
    EXPECT_EQ(GraphicsSystem::GetInstance()->GetCursorMode(), GraphicsSystem::CursorMode::Normal);
    std::vector<std::string> names;
    for (const GameObject* object : w.objects->objects) {
        names.push_back(object->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"winning5", "winning1", "winning2", "winning3", "winning4"}));

    // The cursor trail follows the mouse (the view's centre without a window).
    w.scene->Update(kDt);
    EXPECT_EQ(emitter.layers[0].location.x, 0.0f);
    EXPECT_EQ(emitter.layers[1].location.y, 0.0f);
    EXPECT_EQ(emitter.layers[2].location.x, elsewhere.x);
}

TEST(SceneWinning, OneStepPerUpdateWithTheMusicOnTwoWins)
{
    WinningWorld w;
    struct Frame {
        int panel;
        std::array<float, 5> alpha;  // winning1 .. winning5
        float x1, x2, y3;
        std::vector<std::string> music;
    };
    const std::vector<std::string> none;
    // clang-format off
    const Frame firstWin[] = {
        // Slide into place, then fade out; winning2 waits for the next frame.
        {1, {0.5f, 0, 0, 0, 0}, 0, 45, -20, {kLevelMusic, kMusicEvent}},
        {2, {0, 0, 0, 0, 0}, 5, 45, -20, none},
        // Slide, then cross-fade into the dawn; the two always add up to 1.
        {2, {0, 1, 0, 0, 0}, 5, 60, -20, none},
        {3, {0, 0.5f, 0, 0, 0.5f}, 5, 75, -20, none},
        // Fade in over the dawn, drop only once fully in, then fade out.
        {3, {0, 0, 0, 0, 1}, 5, 75, -20, none},
        {3, {0, 0, 0.5f, 0, 0.5f}, 5, 75, -35, none},
        {4, {0, 0, 1, 0, 0}, 5, 75, -50, none},
        // The closing music a second before the end; the hold.
        {4, {0, 0, 0, 1, 0}, 5, 75, -50, {kMenuMusic, kMusicEvent}},
        {4, {0, 0, 0, 1, 0}, 5, 75, -50, none},
        {4, {0, 0, 0, 1, 0}, 5, 75, -50, none},
        {5, {0, 0, 0, 1, 0}, 5, 75, -50, none},
        // Ended: nothing changes any more.
        {5, {0, 0, 0, 1, 0}, 5, 75, -50, none},
        {5, {0, 0, 0, 1, 0}, 5, 75, -50, none},
    };
    // A second win in the same run: no first music, winning1 gone as soon as it
    // is in place, the hold used up.
    const Frame secondWin[] = {
        {2, {0, 0, 0, 0, 0}, 0, 45, -20, none},
        {2, {0, 1, 0, 0, 0}, 0, 60, -20, none},
        {3, {0, 0.5f, 0, 0, 0.5f}, 0, 75, -20, none},
        {3, {0, 0, 0, 0, 1}, 0, 75, -20, none},
        {3, {0, 0, 0.5f, 0, 0.5f}, 0, 75, -35, none},
        {4, {0, 0, 1, 0, 0}, 0, 75, -50, none},
        {5, {0, 0, 0, 1, 0}, 0, 75, -50, {kMenuMusic, kMusicEvent}},
    };
    // clang-format on
    const auto play = [&w](const Frame* frames, std::size_t count, const char* win) {
        w.scene->Init();
        for (std::size_t i = 0; i < count; ++i) {
            const Frame& f = frames[i];
            w.scene->Update(kDt);
            EXPECT_EQ(WinningPanel, f.panel) << win << " frame " << i + 1;
            for (int p = 0; p < 5; ++p) {
                EXPECT_EQ(w.Alpha(p + 1), f.alpha[static_cast<std::size_t>(p)]) << win << " frame " << i + 1 << " winning" << p + 1;
            }
            EXPECT_EQ(w.Position(1).x, f.x1) << win << " frame " << i + 1;
            EXPECT_EQ(w.Position(2).x, f.x2) << win << " frame " << i + 1;
            EXPECT_EQ(w.Position(3).y, f.y3) << win << " frame " << i + 1;
            EXPECT_EQ(w.TakeMusic(), f.music) << win << " frame " << i + 1;
        }
    };
    play(firstWin, std::size(firstWin), "first win");
    EXPECT_FALSE(WinningMusicStart);
    EXPECT_FALSE(WinningMusicEnd);
    w.Leave();
    EXPECT_EQ(WinningPanel, 0);
    play(secondWin, std::size(secondWin), "second win");
}

TEST(SceneWinning, ExitClearsThePanelAndRemovesThePictures)
{
    WinningWorld w;
    w.scene->Init();
    ASSERT_EQ(w.RunToTheEnd(), 11);
    w.scene->Exit();
    EXPECT_EQ(WinningPanel, 0);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(w.Find(p), nullptr) << p;
    }
}

// Whatever pictures or parts of them are missing, the show reaches its end,
// which the win screen waits for.
TEST(SceneWinning, MissingPicturesOrPartsStillReachTheEnd)
{
    struct Case {
        const char* name;
        const char* sceneFile;
        const char* unreadable;  // an object file that does not parse: an object without components
        bool dropSprites;
    };
    const Case cases[] = {
        {"no pictures", "{}", nullptr, false},
        {"only the hold", R"({"winning4": 0})", nullptr, false},
        {"only the drop", R"({"winning3": 0})", nullptr, false},
        {"slide without parts", nullptr, "winning1", false},
        {"second slide without parts", nullptr, "winning2", false},
        {"drop without parts", nullptr, "winning3", false},
        {"no sprites", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        WinningWorld w;
        if (c.sceneFile) {
            w.tree.Write("data/Scene_Winning.json", c.sceneFile);
        }
        if (c.unreadable) {
            w.tree.Write(std::string("data/") + c.unreadable + ".json", "{ not json");
        }
        w.scene->Init();
        if (c.dropSprites) {
            for (GameObject* object : w.objects->objects) {
                std::erase_if(object->components,
                              [](const std::unique_ptr<Component>& k) { return k->type == ComponentType::Sprite; });
            }
        }
        EXPECT_GT(w.RunToTheEnd(), 0) << c.name;
        if (c.unreadable) {
            EXPECT_TRUE(w.Find(4) && w.Find(4)->GetComponent<Sprite>(ComponentType::Sprite)) << c.name;
            EXPECT_EQ(w.Alpha(4), 1.0f) << c.name;  // the others still show
        }
    }
}

TEST(SceneWinning, ADropThatStartsBelowItsMarkEndsBeforeItIsSeen)
{
    WinningWorld w;
    w.tree.Write("data/winning3.json", Picture(0, -60));
    w.scene->Init();
    while (WinningPanel < 3) {
        w.scene->Update(kDt);
    }
    w.scene->Update(kDt);
    EXPECT_EQ(WinningPanel, 4);
    EXPECT_EQ(w.Alpha(3), 0.0f);
    EXPECT_EQ(w.Position(3).y, -60.0f);
}
