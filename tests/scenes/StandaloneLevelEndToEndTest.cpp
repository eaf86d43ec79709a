// The stand-alone level, end to end: the shipped game in a real window on the
// test's fixed clock, entered by scene index. The mage climbs to the top of
// the view and walks right for two minutes of game time; zones, the camera,
// the pieces, the moon display and the pixels of a late zone come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "RecordedGame.h"
#include "SceneLevel.h"
#include "SceneManager.h"
#include "ShippedGame.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kStandalone = 1;
constexpr std::int64_t kClimbFrames = 60;        // W: up to the top of the view
constexpr std::int64_t kWalkFrames = 60 * 120;   // then D for two minutes
constexpr float kTileScale = 55.0f;
constexpr float kZoneMove = 19.5f * kTileScale;  // 13 tiles of 1.5 scales
constexpr float kWalkSpeed = 300.0f;             // the shipped MoveSpeed
constexpr int kPiecesPerZone = 16;
constexpr int kLateZone = 25;

struct ZoneMove {
    std::int64_t frame = 0;  // level frame of the move
    int zone = 0;
    float cameraX = 0.0f;
    float cameraMove = 0.0f;
    Vec4 player;
    int pieces = 0;  // live trees, rocks and grass after the move
};

struct StandaloneRecord {
    std::int64_t fadedIn = -1;  // game frame the level's fade-in was over
    std::vector<ZoneMove> moves;
    int moonMismatches = 0;  // level frames the display showed another frame than the scene's clock
    int moonChecks = 0;
    float clockAtEnd = 0.0f;
    bool alive = false;
    unsigned int healthAtEnd = 0;
    FramePixels lateLook;
    int lateLookZone = -1;
    Vec4 lateLookCamera;
    std::string output;
    std::vector<std::string> problems;
};

int LivePieces(const GameObjectManager& objects)
{
    return static_cast<int>(std::count_if(objects.objects.begin(), objects.objects.end(), [](const GameObject* o) {
        return !o->destroyed && (o->name == "tree" || o->name == "rock10" || o->name == "movinggrass1");
    }));
}

void SetKey(int key, bool down, bool& held)
{
    if (down != held) {
        down ? PlatformInput::Get().KeyDown(key) : PlatformInput::Get().KeyUp(key);
        held = down;
    }
}

StandaloneRecord RunStandalone()
{
    StandaloneRecord record;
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

    bool heldW = false;
    bool heldD = false;
    int lastZone = 0;
    float lastCameraX = 0.0f;
    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = 60 * 150;
    loop.afterFrame = [&](std::int64_t frame) {
        if (frame == 0) {
            // The shipped list starts with the splash; the stand-alone level is scene 1.
            manager->RequestScene(kStandalone);
            return;
        }
        const bool inLevel = manager->current && manager->current->index == kStandalone;
        if (!inLevel) {
            return;
        }
        const Camera& camera = *graphics->camera;
        if (record.fadedIn < 0) {
            if (manager->fadingIn) {
                return;
            }
            record.fadedIn = frame;
            lastCameraX = camera.position.x;
        }
        const std::int64_t k = frame - record.fadedIn;

        // The display runs on the scene's clock, whatever the moon's own behaviour shows.
        if (const GameObject* moon = objects->FindObject("UI_moontimer")) {
            const auto* sprite = moon->GetComponent<Sprite>(ComponentType::Sprite);
            ++record.moonChecks;
            record.moonMismatches += sprite && sprite->frame == SceneLevel::MoonFrameFor(SceneLevelMoonTime) ? 0 : 1;
        }

        GameObject* player = objects->FindObject("player");
        const auto* transform = player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (SceneLevelZone != lastZone) {
            record.moves.push_back({k, SceneLevelZone, camera.position.x, camera.position.x - lastCameraX,
                                    transform ? transform->position() : Vec4{}, LivePieces(*objects)});
            lastZone = SceneLevelZone;
            lastCameraX = camera.position.x;
        }
        if (SceneLevelZone >= kLateZone && record.lateLookZone < 0) {
            record.lateLook = ReadFrame(*graphics);
            record.lateLookZone = SceneLevelZone;
            record.lateLookCamera = camera.position;
            if (const char* path = std::getenv("HEXFORGE_SCREENSHOT"); path && *path) {
                WriteScreenshot(record.lateLook, path);
            }
        }

        SetKey('W', k < kClimbFrames, heldW);
        SetKey('D', k >= kClimbFrames && k < kClimbFrames + kWalkFrames, heldD);
        if (k >= kClimbFrames + kWalkFrames) {
            const auto* behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
            record.alive = behavior && behavior->state != PlayerState::Death && behavior->health > 0;
            record.healthAtEnd = behavior ? behavior->health : 0u;
            record.clockAtEnd = SceneLevelMoonTime;
            engine->running = false;
        }
    };
    engine->RunLoop(loop);
    SetKey('W', false, heldW);
    SetKey('D', false, heldD);
    record.output = game.Finish().output;
    return record;
}

bool Greenish(int r, int g, int b) { return g > r + 10 && g > b + 10; }

// Share of the pixels in a band of rows (bottom-up, 0 to 1 of the height) that match.
double GreenShareOfRows(const FramePixels& frame, double from, double to)
{
    long hits = 0;
    long all = 0;
    for (int y = static_cast<int>(from * frame.height); y < static_cast<int>(to * frame.height); y += 4) {
        for (int x = 0; x < frame.width; x += 4) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            hits += Greenish(r, g, b) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

class StandaloneLevelEndToEnd : public ::testing::Test {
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

TEST_F(StandaloneLevelEndToEnd, TwoMinutesWalkingRightCrossZoneAfterZone)
{
    const StandaloneRecord run = RunStandalone();
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;
    ASSERT_GE(run.fadedIn, 0) << "the stand-alone level never faded in";

    // About 120 s x 300 units a second over 1072.5 units a zone.
    const double expectedZones = kWalkSpeed * 120.0 / kZoneMove;
    ASSERT_FALSE(run.moves.empty()) << "the camera never moved";
    EXPECT_NEAR(static_cast<double>(run.moves.size()), expectedZones, 1.5);
    const double framesPerZone = kZoneMove / kWalkSpeed * 60.0;
    for (std::size_t i = 0; i < run.moves.size(); ++i) {
        const ZoneMove& move = run.moves[i];
        SCOPED_TRACE("zone " + std::to_string(move.zone));
        EXPECT_EQ(move.zone, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(move.cameraMove, kZoneMove);
        // Each zone decorated in the update of its move; none taken away.
        EXPECT_EQ(move.pieces, kPiecesPerZone * (move.zone + 1));
        // Let through on the right, he stands inside the new view, at the top.
        EXPECT_GE(move.player.x, move.cameraX - 540.0f);
        EXPECT_LE(move.player.x, move.cameraX + 540.0f);
        EXPECT_GE(move.player.y, -380.0f + 360.0f - 48.0f - 10.0f);
        EXPECT_LE(move.player.y, -380.0f + 360.0f - 48.0f);
        // At walking pace: nothing in the top lane held him up.
        if (i > 0) {
            EXPECT_NEAR(static_cast<double>(move.frame - run.moves[i - 1].frame), framesPerZone, 2.0);
        }
    }

    // Alive and unhurt at the end, the display on the scene's own clock.
    EXPECT_TRUE(run.alive);
    EXPECT_GT(run.healthAtEnd, 0u);
    ASSERT_GT(run.moonChecks, 0);
    EXPECT_EQ(run.moonMismatches, 0);
    EXPECT_NEAR(run.clockAtEnd, 240.0f - (kClimbFrames + kWalkFrames) / 60.0f, 1.5f);

    // Far past the tile map, ground still under most of the lower half of the view.
    ASSERT_GT(run.lateLook.width, 0) << "no late zone was looked at";
    EXPECT_GT(run.lateLookCamera.x, 3500.0f);
    EXPECT_GT(GreenShareOfRows(run.lateLook, 0.05, 0.5), 0.5);
    EXPECT_GT(GreenShareOfRows(run.lateLook, 0.5, 0.85), 0.5);
}
