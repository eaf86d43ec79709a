/*
 * Plays levels 1 and 4 frame by frame without a window and checks the camera, the enemy waves, the
 * player's limits and the scenes the levels ask for. A test changes the fixture JSON before Init,
 * which reads it, and then steps the level with Update. Requests land in the manager, where
 * TakeRequest reads and clears them, so that a later one can be told from an old one. The levels
 * also work through globals such as MoonTimeLeft, LevelComplete and SceneEmitter, which the
 * fixture sets or clears around the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Camera.h"
#include "EmitterTestData.h"
#include "EnemyWaves.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "SceneLevel1.h"
#include "SceneLevel4.h"
#include "SceneManager.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIMoonTimerBehavior.h"
#include "VirtualKeys.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two, so the wave timers count exactly
constexpr float kArea = 55.0f * 1.5f * 13.0f;

// A windowless level 1 (or 4) over a fixture tree: a player with its
// behaviour, a tile object of scale 55, a banner at clip x 0.5 and a manager
// whose list holds enough scenes for the shop and winning requests.
class SceneLevelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The platform input is shared by the whole process, so keys left down by an earlier test
        // are cleared before Input starts.
        PlatformInput::Get().Reset();
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        // Fifteen scenes give the indices 0 to 14, and 14 is the highest one a test expects to be
        // asked for.
        for (int i = 0; i < 15; ++i) {
            manager.scenes.push_back(std::make_unique<Scene>(&manager, i));
        }
        tree.Write("data/Scene_Level1.json", R"({"tilemap": 0, "player": 0})");
        tree.Write("data/Scene_Level4.json", R"({"tilemap4": 0, "player": 0})");
        tree.Write("data/player.json",
                   R"({"Tag": "PLAYER", "Transform": {"x": 300, "y": -400, "scale-x": 80, "scale-y": 80},)"
                   R"( "Behavior": {"Type": "Player"}})");
        tree.Write("data/tilemap.json", R"({"Transform": {"scale-x": 55, "scale-y": 55}})");
        tree.Write("data/tilemap4.json", R"({"Transform": {"scale-x": 55, "scale-y": 55}})");
        tree.Write("data/UI_shop.json", R"({"Tag": "UI", "Transform": {"x": 0.5}})");
        tree.Write("data/design/Stats/Stats_Player.json", R"({"StartHP": 5, "StartShield": 3})");
        MoonTimeLeft = 100.0f;
        MoonTimeMax = 240.0f;
        MoonTimeGain = 30.0f;
        LevelComplete = false;
        AkCallRecorder::Start();
    }
    void TearDown() override
    {
        AkCallRecorder::Stop();
        AkCallRecorder::Clear();
        // A test may have pointed this at an emitter on its own stack, which is gone by now.
        SceneEmitter = nullptr;
        PlatformInput::Get().Reset();
    }

    // Dereferences the camera, so neither this nor WalkOff may be called while a test has the
    // camera reset.
    Camera& View() const { return *GraphicsSystem::GetInstance()->camera; }
    Transform* TransformOf(const GameObject* object) const
    {
        return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    }
    // The scene the level asked for since the last look, or -1.
    int TakeRequest()
    {
        // The fade and the stopped updates are undone along with the request. That puts the
        // manager back at rest, so the next frame's request is not held up or confused with this
        // one.
        const int asked = manager.requested;
        manager.requested = -1;
        manager.fadingOut = false;
        manager.sceneUpdates = true;
        return asked;
    }
    // The fixture owns the enemy and the object list only points to it. The returned pointer
    // therefore stays valid after RemoveEnemy, which takes the enemy off the list without freeing
    // it.
    GameObject* AddEnemy()
    {
        enemies.push_back(std::make_unique<GameObject>("enemy"));
        enemies.back()->layer = ObjectLayer::Enemy;
        objects->AddObject(enemies.back().get());
        return enemies.back().get();
    }
    void RemoveEnemy(GameObject* enemy) { std::erase(objects->objects, enemy); }
    int LiveCount(const std::string& name) const
    {
        return static_cast<int>(std::count_if(objects->objects.begin(), objects->objects.end(),
                                              [&](const GameObject* o) { return o->name == name && !o->destroyed; }));
    }
    // Frames until the waves clear the area, at most `limit`.
    int RunUntilCleared(SceneReference& level, int limit = 200)
    {
        // Counts from 1, so a success is above 0 and the -1 for running out of frames fails the
        // callers' ASSERT_GT. The default limit is 50 seconds of game time.
        for (int i = 1; i <= limit; ++i) {
            level.Update(kDt);
            if (level.waves->areaCleared) {
                return i;
            }
        }
        return -1;
    }
    // Puts the player just past the right edge of the view and runs one frame. With the view at
    // 352 and 1080 wide, x is 352 + 540 - 55 + 80 = 917, which is 25 beyond the edge at 892.
    void WalkOff(SceneReference& level)
    {
        Transform* t = TransformOf(level.player);
        const float x = View().position.x + View().width / 2.0f - 55.0f + 80.0f;
        t->SetPosition({x, t->position().y, 0.0f, 1.0f});
        // With both positions equal, a pull back to the previous one cannot undo the walk.
        t->previousPosition = t->position();
        level.Update(kDt);
    }
    static int MusicPosts()
    {
        int posts = 0;
        for (std::string call : AkCallRecorder::Calls()) {
            // Works on a copy in lower case, so the count does not depend on how the recorder
            // writes the call or its hex digits. The lambda takes unsigned char because tolower is
            // undefined for negative values.
            std::transform(call.begin(), call.end(), call.begin(), [](unsigned char c) { return std::tolower(c); });
            posts += call.find("postevent(0x93d8d66b") != std::string::npos ? 1 : 0;
        }
        return posts;
    }

    // Members are destroyed in reverse order, so the fixture files outlast the systems and the
    // manager declared after them.
    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> objects;
    SceneManager manager{nullptr};
    std::vector<std::unique_ptr<GameObject>> enemies;
};

}  // namespace

TEST_F(SceneLevelTest, InitLoadsBeforeTheCameraResetAndStartsThePlayerFull)
{
    ParticleEmitter emitter;
    emitter.layers.resize(5);  // no layer 5: only 3 and 4 move
    SceneEmitter = &emitter;
    // The camera starts at x 1000 and Init ends with it at 352. Layers that read 1000 afterwards
    // must have been placed before the reset; the other order would leave them at 352.
    View().position = {1000.0f, 50.0f, 0.0f, 1.0f};
    View().right = {0.0f, 1.0f, 0.0f, 0.0f};
    const Vec4 before = emitter.layers[2].location;

    SceneLevel1 level(&manager, 8);
    // Both globals start with values that the checks below reject, so Init has to write them.
    CurrentLevel = 3;
    MoonTimeRestored = false;
    level.Init();

    // The layers took the camera of the scene before.
    EXPECT_EQ(emitter.layers[3].location.x, 1000.0f);
    EXPECT_EQ(emitter.layers[4].location.y, 50.0f);
    EXPECT_EQ(emitter.layers[2].location.x, before.x);
    EXPECT_EQ(View().position.x, 352.0f);
    EXPECT_EQ(View().position.y, -380.0f);
    EXPECT_EQ(View().right.x, 1.0f);
    EXPECT_EQ(View().right.y, 0.0f);
    EXPECT_EQ(View().width, GraphicsSystem::kViewWidth);

    ASSERT_NE(level.player, nullptr);
    const auto* behavior = level.player->GetComponent<PlayerBehavior>(ComponentType::Behavior);
    EXPECT_EQ(behavior->health, 5u);
    EXPECT_EQ(behavior->maxHealth, 5u);
    EXPECT_EQ(behavior->shield, 3u);
    EXPECT_TRUE(behavior->shieldAbsorbs);
    EXPECT_EQ(CurrentLevel, 1);
    EXPECT_TRUE(MoonTimeRestored);
    ASSERT_NE(level.waves, nullptr);
    EXPECT_TRUE(level.waves->active);
    EXPECT_NE(level.shopBanner, nullptr);
    EXPECT_FALSE(level.shopSlide);

    // Level 1's music goes out on the first frame only.
    level.Update(kDt);
    level.Update(kDt);
    EXPECT_EQ(MusicPosts(), 1);
    EXPECT_EQ(LastUpdatedLevel, 1);
    level.Exit();
}

TEST_F(SceneLevelTest, ThePlayerIsKeptInTheView)
{
    SceneLevel1 level(&manager, 8);
    level.Init();
    Transform* t = TransformOf(level.player);
    ASSERT_NE(t, nullptr);
    const Vec4 previous{400.0f, -400.0f, 0.0f, 1.0f};
    struct Case {
        float x, y;
        bool cleared;
        bool pulledBack;
    };
    // View 1080 x 720 at (352, -380): x from -188 to 892, y from -740 to -68.
    const Case cases[] = {
        {892.0f, -400.0f, false, false},  {893.0f, -400.0f, false, true}, {893.0f, -400.0f, true, false},
        {-188.0f, -400.0f, false, false}, {-189.0f, -400.0f, true, true}, {400.0f, -740.0f, false, false},
        {400.0f, -741.0f, false, true},   {400.0f, -68.0f, false, false}, {400.0f, -67.0f, true, true},
    };
    // The limits themselves are still inside. A cleared area opens only the right edge: x 893 is
    // then kept, while -189 on the left and -67 at the top are pulled back even so. The top limit
    // of -68 lies 48 below the view's own edge at -20.
    for (const Case& c : cases) {
        t->SetPosition({c.x, c.y, 0.0f, 1.0f});
        t->previousPosition = previous;
        level.waves->areaCleared = c.cleared;
        level.waves->active = false;  // keep the waves still
        level.Update(0.0f);
        // Each case shares its x or its y with `previous`, so one matching coordinate proves
        // nothing and both are compared.
        const bool back = t->position().x == previous.x && t->position().y == previous.y;
        EXPECT_EQ(back, c.pulledBack) << c.x << ", " << c.y << (c.cleared ? " cleared" : "");
        View().position = {352.0f, -380.0f, 0.0f, 1.0f};  // a cleared walk-off may have moved it
    }
    level.Exit();
}

TEST_F(SceneLevelTest, TwoAreasThenTheBannerAndTheShop)
{
    SceneLevel1 level(&manager, 8);
    level.Init();
    // Close enough to the maximum of 240 that the gain of 30 would reach 250 and has to be cut.
    MoonTimeLeft = 220.0f;

    // An enemy holds the first wave open until it goes.
    for (int i = 0; i < 9; ++i) {
        level.Update(kDt);
    }
    ASSERT_EQ(level.waves->waveCount, 1);
    GameObject* enemy = AddEnemy();
    // Ten seconds pass with the enemy on the list, and the second wave must not start in that
    // time.
    for (int i = 0; i < 40; ++i) {
        level.Update(kDt);
    }
    EXPECT_EQ(level.waves->waveCount, 1);
    RemoveEnemy(enemy);
    ASSERT_GT(RunUntilCleared(level), 0);
    EXPECT_EQ(level.waves->waveCount, 2);

    // Not far enough right: nothing moves.
    level.Update(kDt);
    EXPECT_EQ(View().position.x, 352.0f);
    WalkOff(level);
    EXPECT_EQ(View().position.x, 352.0f + kArea);
    EXPECT_FALSE(level.waves->areaCleared);
    EXPECT_EQ(MoonTimeLeft, 240.0f);  // the gain is capped
    EXPECT_FALSE(LevelComplete);
    EXPECT_EQ(TakeRequest(), -1);

    ASSERT_GT(RunUntilCleared(level), 0);
    MoonTimeLeft = 100.0f;
    WalkOff(level);
    // Completion moves the camera once more and adds the gain as well.
    EXPECT_TRUE(LevelComplete);
    // Two moves of 1072.5 from 352 put the camera at 2497.
    EXPECT_EQ(View().position.x, 352.0f + 2.0f * kArea);
    EXPECT_EQ(MoonTimeLeft, 130.0f);
    EXPECT_TRUE(level.shopSlide);

    // The banner slides from 0.5 at 0.7 a second and asks once.
    int requests = 0;
    int frames = 0;
    // A frame moves the banner by 0.7 * 0.25 = 0.175, so two moves take it from 0.5 to 0.325 and
    // 0.15. A third would give -0.025, which the check for x above 0 rules out.
    for (; frames < 20 && level.shopSlide; ++frames) {
        level.Update(kDt);
        // Taking the request on every frame lets repeated asking show up as a count above 1.
        requests += TakeRequest() == 6 ? 1 : 0;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(requests, 1);
    EXPECT_GT(TransformOf(level.shopBanner)->position().x, 0.0f);
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), -1);
    level.Exit();
}

TEST_F(SceneLevelTest, F2AsksForTheShopOnRelease)
{
    SceneLevel1 level(&manager, 8);
    level.Init();
    const int f2 = platform::VK_F1 + 1;
    PlatformInput::Get().KeyDown(f2);
    // Input is updated between the key event and the level's frame, so that the frame sees the
    // change. Pressing the key asks for nothing; the frame after it goes up does.
    input->Update(kDt);
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), -1);
    PlatformInput::Get().KeyUp(f2);
    input->Update(kDt);
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), 6);
    level.Exit();
}

TEST_F(SceneLevelTest, LevelFourLeavesWhenNoEnemyIsLeftAndAsksEveryFrame)
{
    SceneLevel4 level(&manager, 11);
    level.Init();
    GameObject* enemy = AddEnemy();
    enemy->active = false;  // inactive enemies count
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), -1);
    // The enemy stays on the list, so the flag alone has to take it out of the count.
    enemy->destroyed = true;
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), 14);
    level.Update(kDt);
    // The first request was cleared by TakeRequest, so a second 14 means the level asked again.
    EXPECT_EQ(TakeRequest(), 14);
    level.Exit();
}

TEST_F(SceneLevelTest, WithoutAPlayerBehaviourTheLevelSetsNothingUp)
{
    for (const char* playerFile : {"", R"({"Transform": {"x": 300, "y": -400}})"}) {
        if (*playerFile) {
            tree.Write("data/player.json", playerFile);
        } else {
            tree.Write("data/Scene_Level1.json", R"({"tilemap": 0})");
        }
        SceneLevel1 level(&manager, 8);
        level.Init();
        EXPECT_EQ(level.player, nullptr);
        EXPECT_EQ(level.waves, nullptr);
        EXPECT_EQ(LiveCount("UI_shop"), 0);
        // Ten seconds of frames with no waves and no player must neither crash nor move the
        // camera.
        for (int i = 0; i < 40; ++i) {
            level.Update(kDt);
        }
        EXPECT_EQ(View().position.x, 352.0f);
        level.Exit();
    }
}

TEST_F(SceneLevelTest, WithoutABannerTheShopIsAskedForAtOnce)
{
    // Without a Transform the banner has no position to slide, so the level cannot wait for it to
    // arrive.
    tree.Write("data/UI_shop.json", R"({"Tag": "UI"})");
    SceneLevel1 level(&manager, 8);
    level.Init();
    // Jumps to the end of the last wave, so that one walk-off completes the level without playing
    // both areas. The waves are made inactive to keep them from changing this state.
    level.waves->waveCount = level.waves->wavesPerLevel;
    level.waves->areaCleared = true;
    level.waves->active = false;
    WalkOff(level);
    EXPECT_TRUE(level.shopSlide);
    level.Update(kDt);
    EXPECT_EQ(TakeRequest(), 6);
    EXPECT_FALSE(level.shopSlide);
    level.Exit();
}

TEST_F(SceneLevelTest, WithoutACameraNothingNeedsIt)
{
    // The area is marked as cleared below and has to stay so: moving on to the next area depends
    // on the view, and there is none.
    GraphicsSystem::GetInstance()->camera.reset();
    SceneLevel1 level(&manager, 8);
    level.Init();
    ASSERT_NE(level.waves, nullptr);
    level.waves->areaCleared = true;
    for (int i = 0; i < 10; ++i) {
        level.Update(kDt);
    }
    EXPECT_TRUE(level.waves->areaCleared);
    level.Exit();
    // The graphics system outlives this test, so it is set up again for whatever runs next.
    GraphicsSystem::GetInstance()->InitWithoutWindow();
}

TEST_F(SceneLevelTest, ReEntryStartsAfreshAndLeavingFreesTheWaves)
{
    SceneLevel1 level(&manager, 8);
    for (int round = 0; round < 2; ++round) {
        level.Init();
        EXPECT_EQ(LiveCount("player"), 1);
        EXPECT_EQ(LiveCount("UI_shop"), 1);
        EXPECT_EQ(View().position.x, 352.0f);
        level.Update(kDt);
        level.Exit();
        EXPECT_EQ(level.waves, nullptr);
        EXPECT_EQ(LiveCount("player"), 0);
        objects->Update(0.0f);  // the destroyed objects go
        // Moves the camera far away, so that the next round finds it at 352 only if Init puts it
        // back.
        View().position.x = 5000.0f;
    }
    // Left again after a second Exit, and destroyed while holding waves.
    level.Exit();
    SceneLevel1 held(&manager, 8);
    held.Init();
}

TEST_F(SceneLevelTest, ShutdownWithTheGraphicsSystemGoneFirst)
{
    // Held by pointer so that the test picks the moment of destruction: both Exit and the
    // destructor run while the camera is gone, and only then is the graphics system set up again.
    auto level = std::make_unique<SceneLevel1>(&manager, 8);
    level->Init();
    level->Update(kDt);
    GraphicsSystem::GetInstance()->camera.reset();
    level->Exit();
    level.reset();
    GraphicsSystem::GetInstance()->InitWithoutWindow();
}
