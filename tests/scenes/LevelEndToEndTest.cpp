// Level 1, end to end: the shipped game in a real window on the test's fixed
// clock, entered by scene index. The spawners fill the waves with the shipped
// enemies; until those have behaviours of their own, each archetype carries a
// small stand-in enemy that the harness scripts. Keys go in through the
// platform layer; scenes, positions, the moon, sounds and pixels come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AkCallRecorder.h"
#include "Behavior.h"
#include "Camera.h"
#include "Enemy.h"
#include "EnemyWaves.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "FileReadRecording.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectLayer.h"
#include "PlatformInput.h"
#include "RecordedGame.h"
#include "PlayerBehavior.h"
#include "SceneManager.h"
#include "SceneReference.h"
#include "ShippedGame.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIMoonTimerBehavior.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kLevel1 = 8;
constexpr int kShop = 6;
constexpr const char* kEnemyArchetypes[] = {"ENEMY_Dog", "eye_object", "ENEMY_HoC"};

// What the stand-in enemies do.
enum class EnemyPlan {
    Vanish,  // killed by the harness a moment after they appear
    Chase,   // sit on the player every update, never die
};

struct EnemyScript {
    EnemyPlan plan = EnemyPlan::Vanish;
    int lifeUpdates = 30;
    GameObjectManager* objects = nullptr;
};

// A stand-in enemy: the contact damage and element rule of every enemy, and
// whatever the script asks of it.
class ScriptedEnemy : public Behavior, public Enemy {
public:
    explicit ScriptedEnemy(const EnemyScript* enemyScript) : Behavior(0, 0), script(enemyScript) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScriptedEnemy>(*this); }
    void OnEnter() override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
    void OnUpdate(float) override
    {
        ++age;
        if (script->plan == EnemyPlan::Vanish) {
            if (age >= script->lifeUpdates && owner) {
                owner->destroyed = true;
            }
            return;
        }
        GameObject* player = script->objects->FindObject("player");
        auto* mine = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        const auto* theirs = player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (mine && theirs) {
            mine->SetPosition(theirs->position());
        }
    }

private:
    const EnemyScript* script;
    int age = 0;
};

// An enemy as the frame after its creation showed it.
struct SpawnSeen {
    std::string name;
    Vec4 at;
    Vec4 camera;
    float playerX = 0.0f;
    int layer = 0;
};

// Everything a run saw, frame by frame where it matters.
struct LevelRecord {
    std::vector<int> scenes;  // each scene index once, in the order entered
    std::int64_t levelStart = -1;  // first frame of level 1, its fade-in included
    std::int64_t fadedIn = -1;     // level frame its fade-in was over
    std::vector<float> cameraXs;   // level 1's camera x, one per level frame
    std::vector<SpawnSeen> spawns;
    int wavesPerArea = 0;
    int wavesPerLevel = 0;
    int lastWaveCount = 0;
    int areaClears = 0;             // updates on which the area became cleared
    std::vector<float> bannerXs;    // while the banner slides
    bool levelCompleteSeen = false;
    std::vector<int> playerStates;  // per level frame while the player lives
    std::vector<unsigned> healths;
    std::vector<unsigned> shields;
    std::int64_t playerGone = -1;   // level frame the player left the live list
    std::vector<int> moonFrames;    // per level frame
    bool moonExpiredSeen = false;
    FramePixels firstLook;
    Vec4 firstLookCamera;
    Vec4 firstLookPlayer;
    std::map<std::string, Vec4> hudAt;  // clip-unit positions of the HUD objects
    std::string output;
    std::vector<std::string> calls;
    std::vector<FileRead> files;
    std::vector<std::string> problems;
};

struct RunOptions {
    EnemyPlan plan = EnemyPlan::Vanish;
    // Ends the run this many frames after the player left the live list.
    std::int64_t framesAfterPlayerGone = 30;
    std::int64_t frameLimit = 60 * 180;
    // Stops once the shop has faded in.
    bool stopInShop = true;
};

SceneReference* LevelScene(SceneManager& manager)
{
    return dynamic_cast<SceneReference*>(manager.current);
}

// Walks off a cleared area the way a player who knows the level does: first
// straight down into the lane along the bottom of the view, below where any
// rock or tree can reach, then right along it.
class WalkOffDriver {
public:
    static constexpr float kLaneY = -720.0f;  // the view's bottom edge is at -740

    void Frame(bool walk, const Vec4& playerAt)
    {
        const bool aboveLane = playerAt.y > kLaneY + 4.0f;
        Set('S', walk && aboveLane);
        Set('D', walk && !aboveLane);
    }

    void ReleaseAll()
    {
        Set('S', false);
        Set('D', false);
    }

private:
    void Set(int key, bool down)
    {
        bool& held = heldKeys[key];
        if (down != held) {
            down ? PlatformInput::Get().KeyDown(key) : PlatformInput::Get().KeyUp(key);
            held = down;
        }
    }

    std::map<int, bool> heldKeys;
};

// Runs the shipped game from its start into level 1 and on, as `options` say.
LevelRecord RunLevel(const RunOptions& options)
{
    LevelRecord record;
    EnemyScript script;
    script.plan = options.plan;
    RecordedGame game;
    Engine* engine = game.engine;
    SceneManager* manager = game.manager;
    GameObjectManager* objects = game.objects;
    GraphicsSystem* graphics = game.graphics;
    if (!game.Started()) {
        record.problems.push_back("the engine did not start");
        record.output = game.Finish().output;
        return record;
    }
    script.objects = objects;

    std::map<GameObject*, bool> seenEnemies;
    WalkOffDriver driver;
    bool wasCleared = false;
    std::int64_t now = 0;
    FrameLoopOptions loop;
    loop.clock = [&now] { return now += kSixtiethOfASecond; };
    loop.frameLimit = options.frameLimit;
    loop.afterFrame = [&](std::int64_t frame) {
        if (frame == 0) {
            // The stand-ins go into the cached archetypes before anything is
            // made from them, so every clone carries one.
            for (const char* name : kEnemyArchetypes) {
                objects->LoadArchetype(name);
                if (GameObject* archetype = objects->FindArchetype(name)) {
                    archetype->AddComponent(std::make_unique<ScriptedEnemy>(&script));
                } else {
                    record.problems.push_back(std::string("no archetype ") + name);
                }
            }
            // The shipped list starts with the splash; level 1 is scene 8.
            manager->RequestScene(kLevel1);
            return;
        }
        const int index = manager->current ? manager->current->index : -1;
        if (record.scenes.empty() || record.scenes.back() != index) {
            record.scenes.push_back(index);
        }
        if (index == kShop && options.stopInShop && !manager->fadingIn) {
            engine->running = false;
            return;
        }
        SceneReference* level = index == kLevel1 ? LevelScene(*manager) : nullptr;
        if (!level) {
            driver.ReleaseAll();
            return;
        }
        if (record.levelStart < 0) {
            record.levelStart = frame;
        }
        const std::int64_t k = frame - record.levelStart;
        if (record.fadedIn < 0 && !manager->fadingIn) {
            record.fadedIn = k;
        }
        const Camera& camera = *graphics->camera;
        record.cameraXs.push_back(camera.position.x);

        GameObject* player = objects->FindObject("player");
        const auto* playerTransform = player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (player) {
            const auto* behavior = player->GetComponent<PlayerBehavior>(ComponentType::Behavior);
            record.playerStates.push_back(behavior ? behavior->state : -1);
            record.healths.push_back(behavior ? behavior->health : 0u);
            record.shields.push_back(behavior ? behavior->shield : 0u);
        } else if (record.playerGone < 0) {
            record.playerGone = k;
        }
        if (record.playerGone >= 0 && k >= record.playerGone + options.framesAfterPlayerGone) {
            engine->running = false;
        }

        if (const GameObject* moon = objects->FindObject("UI_moontimer")) {
            const auto* sprite = moon->GetComponent<Sprite>(ComponentType::Sprite);
            record.moonFrames.push_back(sprite ? sprite->frame : -1);
        }
        record.moonExpiredSeen = record.moonExpiredSeen || MoonTimerExpired;
        record.levelCompleteSeen = record.levelCompleteSeen || LevelComplete;

        if (level->waves) {
            record.wavesPerArea = level->waves->wavesPerArea;
            record.wavesPerLevel = level->waves->wavesPerLevel;
            record.lastWaveCount = level->waves->waveCount;
            if (level->waves->areaCleared && !wasCleared) {
                ++record.areaClears;
            }
            wasCleared = level->waves->areaCleared;
        }
        if (level->shopSlide && level->shopBanner) {
            if (const auto* banner = level->shopBanner->GetComponent<Transform>(ComponentType::Transform)) {
                record.bannerXs.push_back(banner->position().x);
            }
        }

        for (GameObject* object : objects->objects) {
            if (object->layer != ObjectLayer::Enemy || seenEnemies.count(object)) {
                continue;
            }
            seenEnemies[object] = true;
            const auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
            record.spawns.push_back({object->name, transform ? transform->position() : Vec4{}, camera.position,
                                     playerTransform ? playerTransform->position().x : 0.0f, object->layer});
        }

        // A look at the level once its first area is in place.
        if (record.fadedIn >= 0 && k == record.fadedIn + 20 && playerTransform) {
            record.firstLook = ReadFrame(*graphics);
            record.firstLookCamera = camera.position;
            record.firstLookPlayer = playerTransform->position();
            for (const char* name : {"UI_health", "UI_healthicon", "UI_shield", "UI_shieldicon", "UI_moontimer"}) {
                if (const GameObject* hud = objects->FindObject(name)) {
                    if (const auto* transform = hud->GetComponent<Transform>(ComponentType::Transform)) {
                        record.hudAt[name] = transform->position();
                    }
                }
            }
            if (const char* path = std::getenv("HEXFORGE_SCREENSHOT"); path && *path) {
                WriteScreenshot(record.firstLook, path);
            }
        }

        const bool walk = playerTransform && level->waves && level->waves->areaCleared;
        driver.Frame(walk, playerTransform ? playerTransform->position() : Vec4{});
    };
    engine->RunLoop(loop);
    driver.ReleaseAll();
    RecordedGame::Result result = game.Finish();
    record.output = std::move(result.output);
    record.calls = std::move(result.calls);
    record.files = std::move(result.files);
    return record;
}

bool Greenish(int r, int g, int b) { return g > r + 10 && g > b + 10; }
bool Reddish(int r, int g, int b) { return r > 140 && r > g + 60 && r > b + 40; }
bool Bluish(int r, int g, int b) { return b > 120 && b > r + 40 && b > g + 10; }

// Share of the pixels in a band of rows (bottom-up, 0 to 1 of the height) that match.
template <class Predicate>
double ShareOfRows(const FramePixels& frame, double from, double to, Predicate matches)
{
    const int y0 = static_cast<int>(from * frame.height);
    const int y1 = static_cast<int>(to * frame.height);
    long hits = 0;
    long all = 0;
    for (int y = y0; y < y1; y += 4) {
        for (int x = 0; x < frame.width; x += 4) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            hits += matches(r, g, b) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

// Pixels matching within `radius` pixels of a clip-unit position.
template <class Predicate>
int CountNearClip(const FramePixels& frame, const Vec4& clip, int radius, Predicate matches)
{
    const int cx = static_cast<int>((clip.x + 1.0f) * 0.5f * static_cast<float>(frame.width));
    const int cy = static_cast<int>((clip.y + 1.0f) * 0.5f * static_cast<float>(frame.height));
    int count = 0;
    for (int y = std::max(0, cy - radius); y < std::min(frame.height, cy + radius); ++y) {
        for (int x = std::max(0, cx - radius); x < std::min(frame.width, cx + radius); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            count += matches(r, g, b) ? 1 : 0;
        }
    }
    return count;
}

std::vector<std::string> PostedEvents(const std::vector<std::string>& calls)
{
    std::vector<std::string> posted;
    for (const std::string& call : calls) {
        if (call.starts_with("SoundEngine::PostEvent(")) {
            posted.push_back(call);
        }
    }
    return posted;
}

std::string Post(std::uint32_t id) { return "SoundEngine::PostEvent(" + AkCallRecorder::Hex(id) + ", 0)"; }

class LevelEndToEnd : public ::testing::Test {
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

TEST_F(LevelEndToEnd, WavesAreasAndTheBannerLeadToTheShop)
{
    const LevelRecord run = RunLevel({});
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;
    ASSERT_GE(run.levelStart, 0) << "level 1 never faded in";

    // Splash first, then level 1, then the shop, and the run stopped there.
    ASSERT_GE(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[run.scenes.size() - 2], kLevel1);
    EXPECT_EQ(run.scenes.back(), kShop);

    // Every wave of the level ran and the level completed.
    ASSERT_GE(run.wavesPerArea, 1);
    ASSERT_EQ(run.wavesPerLevel % run.wavesPerArea, 0) << "such a level never completes";
    const int areas = run.wavesPerLevel / run.wavesPerArea;
    EXPECT_EQ(run.lastWaveCount, run.wavesPerLevel);
    EXPECT_EQ(run.areaClears, areas);
    EXPECT_TRUE(run.levelCompleteSeen);

    // The camera moved one area (13 tiles of 1.5 x 55) per walk-off, the last
    // one with the level's completion, and at no other time.
    const float areaStep = 55.0f * 1.5f * 13.0f;
    std::vector<float> moves;
    for (std::size_t i = 1; i < run.cameraXs.size(); ++i) {
        if (run.cameraXs[i] != run.cameraXs[i - 1]) {
            moves.push_back(run.cameraXs[i] - run.cameraXs[i - 1]);
        }
    }
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(areas));
    for (const float move : moves) {
        EXPECT_FLOAT_EQ(move, areaStep);
    }
    EXPECT_FLOAT_EQ(run.cameraXs.front(), 352.0f);

    // The waves were filled by the spawners: enemies appeared in view, right
    // of the mage, on the ENEMY layer.
    ASSERT_GE(run.spawns.size(), static_cast<std::size_t>(run.wavesPerLevel));
    for (const SpawnSeen& spawn : run.spawns) {
        EXPECT_GT(spawn.at.x, spawn.playerX) << spawn.name;
        EXPECT_LT(std::abs(spawn.at.x - spawn.camera.x), 540.0f) << spawn.name;
        EXPECT_LT(std::abs(spawn.at.y - spawn.camera.y), 360.0f) << spawn.name;
    }

    // The banner slid in from the right at 0.7 clip units a second, and the
    // shop came when it reached the middle.
    ASSERT_GE(run.bannerXs.size(), 2u);
    EXPECT_GT(run.bannerXs.front(), 0.0f);
    for (std::size_t i = 1; i < run.bannerXs.size(); ++i) {
        EXPECT_NEAR(run.bannerXs[i - 1] - run.bannerXs[i], 0.7f / 60.0f, 1e-3f) << "slide step " << i;
    }
    EXPECT_NEAR(static_cast<double>(run.bannerXs.size()), run.bannerXs.front() / 0.7 * 60.0, 3.0);

    // Nothing hurt the mage, and the moon counted down from full.
    ASSERT_FALSE(run.healths.empty());
    EXPECT_EQ(run.healths.back(), run.healths.front());
    EXPECT_EQ(run.playerGone, -1);
    ASSERT_FALSE(run.moonFrames.empty());
    EXPECT_EQ(run.moonFrames.front(), 0);
    EXPECT_TRUE(std::is_sorted(run.moonFrames.begin(), run.moonFrames.end()));
    EXPECT_FALSE(run.moonExpiredSeen);

    // Every file the level and the shop asked for is there and reads well.
    EXPECT_EQ(FailedReads(run.files), std::vector<std::string>{});
    for (const char* file : {"../data/Scene_Level1.json", "../data/Scene_Shop.json", "../data/player.json"}) {
        EXPECT_TRUE(AnyReadEndsWith(run.files, file)) << file << " was not read";
    }
}

TEST_F(LevelEndToEnd, ALevelFrameShowsGroundMageHudAndMoon)
{
    const LevelRecord run = RunLevel({.frameLimit = 60 * 20});
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    const FramePixels& frame = run.firstLook;
    ASSERT_GT(frame.width, 0) << "the level was never looked at";

    // Green ground under most of the lower half of the view.
    EXPECT_GT(ShareOfRows(frame, 0.05, 0.5, Greenish), 0.5);
    // The heart and the health bar in red, the shield in blue, each where its
    // object stands.
    ASSERT_EQ(run.hudAt.size(), 5u);
    EXPECT_GT(CountNearClip(frame, run.hudAt.at("UI_healthicon"), 20, Reddish), 40);
    EXPECT_GT(CountNearClip(frame, run.hudAt.at("UI_health"), 10, Reddish), 20);
    EXPECT_GT(CountNearClip(frame, run.hudAt.at("UI_shieldicon"), 20, Bluish), 40);
    // The full moon: bright pixels where the moon is.
    EXPECT_GT(CountNearClip(frame, run.hudAt.at("UI_moontimer"), 20, [](int r, int g, int b) {
                  return r > 190 && g > 190 && b > 150;
              }),
              200);
    // The HUD stays inside the view.
    for (const auto& [name, at] : run.hudAt) {
        EXPECT_LT(std::abs(at.x), 1.0f) << name;
        EXPECT_LT(std::abs(at.y), 1.0f) << name;
    }
    // The mage is drawn where he stands: his blue robe around his position.
    const Vec4 playerClip{(run.firstLookPlayer.x - run.firstLookCamera.x) / 540.0f,
                          (run.firstLookPlayer.y - run.firstLookCamera.y) / 360.0f, 0.0f, 1.0f};
    EXPECT_GT(CountNearClip(frame, playerClip, 60, [](int r, int g, int b) { return b >= 100 && b - r >= 60 && b - g >= 50; }),
              500);
}

TEST_F(LevelEndToEnd, EnemiesOnTheMageWearDownShieldAndHealthUntilHeDies)
{
    const LevelRecord run = RunLevel({.plan = EnemyPlan::Chase, .stopInShop = false});
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;
    ASSERT_GE(run.playerGone, 0) << "the mage never died";

    // The shield went first, then the health, down to 0.
    ASSERT_FALSE(run.shields.empty());
    EXPECT_GT(run.shields.front(), 0u);
    const auto shieldGone = std::find(run.shields.begin(), run.shields.end(), 0u) - run.shields.begin();
    const auto firstHealthLoss =
        std::find_if(run.healths.begin(), run.healths.end(), [&](unsigned h) { return h < run.healths.front(); }) -
        run.healths.begin();
    EXPECT_LE(shieldGone, firstHealthLoss);
    EXPECT_EQ(run.healths.back(), 0u);
    EXPECT_TRUE(std::find(run.playerStates.begin(), run.playerStates.end(), PlayerState::Hurt) != run.playerStates.end());
    EXPECT_EQ(run.playerStates.back(), PlayerState::Death);

    // The four death cues, in order, once.
    const std::vector<std::string> posted = PostedEvents(run.calls);
    const std::vector<std::string> deathCues = {Post(SoundIds::Event::ShieldAbsorb), Post(SoundIds::Event::ShieldBreak),
                                                Post(SoundIds::Event::HealthLoss), Post(SoundIds::Event::Hit)};
    const auto at = std::search(posted.begin(), posted.end(), deathCues.begin(), deathCues.end());
    ASSERT_NE(at, posted.end()) << "no death cues in order";
    EXPECT_EQ(std::search(at + 1, posted.end(), deathCues.begin(), deathCues.end()), posted.end());
    // The level goes on without him.
    EXPECT_EQ(run.scenes.back(), kLevel1);
}

TEST_F(LevelEndToEnd, ARunOutMoonKillsTheMage)
{
    tree.Write("data/design/Stats/Stats_MoonTimer.json", R"({"TimerMax": 3, "TimerGainPerZone": 1})");
    const LevelRecord run = RunLevel({.frameLimit = 60 * 30, .stopInShop = false});
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(run.output.find("Error: "), std::string::npos) << run.output;
    ASSERT_GE(run.playerGone, 0) << "the mage outlived the moon";
    EXPECT_TRUE(run.moonExpiredSeen);

    // The moon ran through its eight faces in three seconds, then the mage died
    // at full health: time, not damage.
    ASSERT_FALSE(run.moonFrames.empty());
    EXPECT_EQ(run.moonFrames.front(), 0);
    EXPECT_EQ(run.moonFrames.back(), 7);
    EXPECT_TRUE(std::is_sorted(run.moonFrames.begin(), run.moonFrames.end()));
    const auto death = std::find(run.playerStates.begin(), run.playerStates.end(), PlayerState::Death) -
                       run.playerStates.begin();
    EXPECT_NEAR(static_cast<double>(death), 3.0 * 60, 10.0);
    EXPECT_EQ(run.healths.back(), run.healths.front());
}
