// The stand-alone level (scene 1) without a window: a small fixture tree,
// keys through the platform layer, the sound engine's call recorder and a
// seeded program-wide random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Animation.h"
#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "Random.h"
#include "SceneLevel.h"
#include "SceneManager.h"
#include "SceneReference.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIMoonTimerBehavior.h"
#include "VirtualKeys.h"

using emitter_test::ScopedSystem;

namespace {

constexpr float kDt = 0.25f;  // a power of two: the clocks count exactly
// 1072.5 units: how far the view jumps to the right when the player walks off.
constexpr float kZoneMove = 55.0f * 1.5f * 13.0f;
constexpr const char* kIcons[] = {"UI_lightspell_icon", "UI_firespell_icon", "UI_waterspell_icon",
                                  "UI_electricspell_icon"};
constexpr const char* kPieces[] = {"tree", "rock10", "movinggrass1"};

// Files of the pieces. The tree's circle sits 5000 units above it, so in
// the default tree no piece ever touches another.
constexpr const char* kTreeFile =
    R"({"Tag": "OBSTACLE", "Transform": {"scale-x": 176, "scale-y": 176}, "Sprite": {"Alpha": 1},)"
    R"( "Collider": {"Type": "Circle", "OffsetY": 5000, "RadiusOveride": 1}})";
constexpr const char* kRockFile =
    R"({"Tag": "OBSTACLE", "Transform": {"scale-x": 64, "scale-y": 64}, "Sprite": {"Alpha": 1},)"
    R"( "Collider": {"Type": "Circle", "RadiusOveride": 1}})";
// Builds the grass file with a chosen last animation frame. The collider text goes in after the
// closed Sprite object, so it must bring its own leading comma; left empty, the patch has no
// collider.
std::string GrassFile(int frameEnd, const char* collider = "")
{
    return R"({"Tag": "BACKGROUND", "Transform": {"scale-x": 48, "scale-y": 48}, "Sprite": {"Alpha": 1,)"
           R"( "Animation": {"FrameStart": 0, "FrameEnd": )" +
           std::to_string(frameEnd) + R"(, "FrameCount": 8, "FrameDuration": 0.12, "IsRunning": true}})" +
           collider + "}";
}
// Starts with a comma because it is appended to a JSON object that is still open; the caller adds
// the closing brace.
constexpr const char* kWideCircle = R"(, "Collider": {"Type": "Circle", "RadiusOveride": 100000})";

// What one zone's pieces must be, drawn from the generator the way the
// scene draws them: per column a tree, a rock and two patches, each drawing
// y, x and its choice, the patches one more number for their first cell.
struct Expected {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    int frame = 0;
    // Stays 0 for trees and rocks, which is also what ExpectPieces reports for a piece without an
    // animation.
    int frameStart = 0;
};

// How a case departs from the default tree, where everything is made and nothing touches. The
// tests fill it with designated initializers, which must follow the order of these fields.
struct ZonePlan {
    bool treeMade = true;
    bool rockMade = true;
    bool grassMade = true;
    bool rockShifted = false;   // by (+100, -100)
    bool grassShifted = false;  // by (+100, +100)
    // The FrameEnd written to the grass file; it decides which first cells are accepted.
    int grassEnd = 8;
};

// Reseeds the shared generator and replays the scene's draws. Call it only after the scene's own
// update has run, or it would use up numbers the scene is about to draw. The order of the
// statements matters as much as their formulas: one draw more or less shifts every later piece.
std::vector<Expected> ExpectedZone(unsigned int seed, int zone, const ZonePlan& plan)
{
    SeedRand(seed);
    // Zones 0 to 2 have look 0, zones 3 and 4 look 1, and everything from zone 5 on look 2.
    const int look = zone <= 2 ? 0 : (zone <= 4 ? 1 : 2);
    std::vector<Expected> pieces;
    for (int m = 0; m < 4; ++m) {
        // Zone 2, column 3 starts at 2736 + 990 = 3726. The widest offset is the rock's 299, so an
        // unshifted piece of zone 0 ends at 1289 at most, short of the 1368 where zone 1 begins.
        // The tests on piece positions rely on that gap.
        const int column = zone * 1368 + m * 330;
        if (plan.treeMade) {
            Expected tree{"tree"};
            // y comes before x, in separate statements, so that the two draws cannot change
            // places. The range is -600 to -201.
            tree.y = static_cast<float>(Rand() % 400 - 600);
            tree.x = static_cast<float>(column + Rand() % 200);
            // Remainders 3 to 5 choose the second variant, three cells further on: in zone 3, with
            // look 1, the tree shows frame 1 or 4.
            tree.frame = Rand() % 6 > 2 ? look + 3 : look;
            pieces.push_back(tree);
        }
        if (plan.rockMade) {
            Expected rock{"rock10"};
            // The shift is added after the draw and takes no number itself, so a moved rock leaves
            // the pieces after it unchanged.
            rock.y = static_cast<float>(Rand() % 500 - 700) - (plan.rockShifted ? 100.0f : 0.0f);
            rock.x = static_cast<float>(column + Rand() % 300) + (plan.rockShifted ? 100.0f : 0.0f);
            // Each look has three rock cells of its own: look 2 gives 6, 7 or 8.
            rock.frame = 3 * look + Rand() % 9 % 3;
            pieces.push_back(rock);
        }
        // The condition includes grassMade, so patches that cannot be made draw nothing at all.
        for (int g = 0; g < 2 && plan.grassMade; ++g) {
            Expected grass{"movinggrass1"};
            const float shift = plan.grassShifted ? 100.0f : 0.0f;
            grass.y = static_cast<float>(Rand() % 400 - 600) + shift;
            grass.x = static_cast<float>(column + Rand() % 100) + shift;
            // The draw runs from 1 to 6 here, so four of the six values pick the second variant,
            // against three of six for the tree.
            grass.frame = Rand() % 6 + 1 > 2 ? look + 3 : look;
            const int n = Rand() % 6 + 1;
            // The comparison is unsigned. With an end of 3, a draw of 2 is kept and a draw of 5
            // becomes 0; with an end of -1, which turns into the largest unsigned value, every
            // draw from 1 to 6 is kept.
            grass.frameStart = static_cast<unsigned int>(n) <= static_cast<unsigned int>(plan.grassEnd) ? n : 0;
            pieces.push_back(grass);
        }
    }
    return pieces;
}

// Puts all fields in one string, so a failed comparison shows the whole piece. The stream prints
// six significant digits, enough for the whole-number coordinates used here, which stay below
// 14000.
std::string Describe(const Expected& e)
{
    std::ostringstream out;
    out << e.name << " at (" << e.x << ", " << e.y << ") frame " << e.frame << " start " << e.frameStart;
    return out.str();
}

class StandaloneLevelTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        // Plain scenes for indexes 0 to 14, which cover the scenes 0, 1, 2, 6 and 7 that the level
        // asks for. The level under test is built by each test and is not in this list.
        for (int i = 0; i < 15; ++i) {
            manager.scenes.push_back(std::make_unique<Scene>(&manager, i));
        }
        tree.Write("data/Scene_Level.json",
                   R"({"tilemap": 0, "player": 0, "UI_moontimer": 0, "UI_lightspell_icon": 0, "UI_firespell_icon": 0,)"
                   R"( "UI_waterspell_icon": 0, "UI_electricspell_icon": 0, "UI_shop": 0})");
        tree.Write("data/player.json",
                   R"({"Tag": "PLAYER", "Transform": {"x": 300, "y": -400, "scale-x": -80, "scale-y": -80},)"
                   R"( "Behavior": {"Type": "Player"}})");
        tree.Write("data/design/Stats/Stats_Player.json", R"({"StartHP": 5, "StartShield": 3, "MoveSpeed": 300})");
        tree.Write("data/tilemap.json", R"({"Transform": {"scale-x": 55, "scale-y": 55}})");
        tree.Write("data/tree.json", kTreeFile);
        tree.Write("data/rock10.json", kRockFile);
        tree.Write("data/movinggrass1.json", GrassFile(8));
        tree.Write("data/UI_moontimer.json", R"({"Transform": {"x": 0.86, "y": 0.8}, "Sprite": {"Alpha": 1}})");
        // Each icon file starts on the frame equal to its position in kIcons, so an icon the scene
        // has not touched can be recognised.
        for (int i = 0; i < 4; ++i) {
            tree.Write(std::string("data/") + kIcons[i] + ".json",
                       R"({"Transform": {}, "Sprite": {"FrameIndex": )" + std::to_string(i) + "}}");
        }
        tree.Write("data/UI_shop.json", R"({"Transform": {"x": 0.05, "y": 0.3}})");
        tree.Write("data/eye_object.json", R"({"Transform": {}})");

        // The scene's globals as at program start.
        SceneLevelZone = 0;
        // -1 marks that no zone is decorated yet; 0 would say that zone 0 already is.
        SceneLevelDecoratedZone = -1;
        SceneLevelMoonTime = 240.0f;
        SceneLevelShopSlide = false;
        SceneLevelSelectedIcon = 0;
        SceneLevelMusicPending = true;
        SceneLevelMusicLayer = 0;
        SceneLevelLayerCuePending = true;
        MoonTimeLeft = MoonTimeMax = MoonTimeGain = -1.0f;
        MoonTimerExpired = false;
        SavedMoonTime = 0.0f;
        HasSavedMoonTime = false;
        MoonTimeRestored = false;
        SeedRand(1);
        // Recording starts last, so that calls made during the set-up stay out of the counts.
        // Calls made by a test's Init are in them.
        AkCallRecorder::Start();
    }
    void TearDown() override
    {
        AkCallRecorder::Stop();
        AkCallRecorder::Clear();
        // Tests point this at an emitter on their own stack, which is gone once the test body
        // returns. The next test must not find the old address.
        SceneEmitter = nullptr;
        PlatformInput::Get().Reset();
    }

    Camera& View() const { return *GraphicsSystem::GetInstance()->camera; }
    // Accepts null, so the result of a failed FindObject can be passed straight in.
    static Transform* TransformOf(const GameObject* object)
    {
        return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    }
    Sprite* SpriteOf(const std::string& name) const
    {
        const GameObject* object = objects->FindObject(name);
        return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    }
    // The scene asked for since the last look, or -1; the manager takes the next request again.
    int TakeRequest()
    {
        // The fixture's manager is never updated itself, so a request stays here until it is
        // taken. Resetting the fade and the update flag along with it undoes the start of the
        // switch; otherwise only the first request of a test could be seen.
        const int asked = manager.requested;
        manager.requested = -1;
        manager.fadingOut = false;
        manager.sceneUpdates = true;
        return asked;
    }
    // One frame: the keys are polled, then the scene runs.
    void Frame(SceneLevel& level, float dt = kDt)
    {
        // Polling comes first, so a key pressed before this call reads as pressed in this very
        // update. The object manager is not updated here: destroyed objects stay in the list until
        // a test updates it.
        input->Update(dt);
        level.Update(dt);
    }
    // A new file for an object already read: its cached archetype is forgotten.
    void Rewrite(const std::string& name, const std::string& contents)
    {
        tree.Write("data/" + name + ".json", contents);
        // Without this the next load would clone the archetype read from the old file, and the new
        // contents would go unnoticed.
        std::erase_if(objects->archetypes, [&](const GameObject* a) { return a->name == name; });
    }
    void Press(int key) { PlatformInput::Get().KeyDown(key); }
    void Release(int key) { PlatformInput::Get().KeyUp(key); }
    int LiveCount(const std::string& name) const
    {
        // Destroyed objects may still be in the list, so the flag has to be checked as well as the
        // name.
        return static_cast<int>(std::count_if(objects->objects.begin(), objects->objects.end(),
                                              [&](const GameObject* o) { return o->name == name && !o->destroyed; }));
    }
    // The live decoration pieces from position `from` of the live list on, in creation order.
    std::vector<const GameObject*> PiecesFrom(std::size_t from) const
    {
        std::vector<const GameObject*> pieces;
        // Relies on new objects being appended. Callers take the list's size after Init and before
        // the frame, so pieces left from an earlier case fall below the start.
        for (std::size_t i = from; i < objects->objects.size(); ++i) {
            const GameObject* o = objects->objects[i];
            if (!o->destroyed && std::find(std::begin(kPieces), std::end(kPieces), o->name) != std::end(kPieces)) {
                pieces.push_back(o);
            }
        }
        return pieces;
    }
    void ExpectPieces(const std::vector<const GameObject*>& actual, const std::vector<Expected>& expected) const
    {
        // The size check protects the indexing below. A failed ASSERT leaves only this helper, and
        // the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const Transform* t = TransformOf(actual[i]);
            const auto* sprite = actual[i]->GetComponent<Sprite>(ComponentType::Sprite);
            const auto* animation = actual[i]->GetComponent<Animation>(ComponentType::Animation);
            Expected seen{actual[i]->name, t->position().x, t->position().y, sprite->frame,
                          animation ? animation->frameStart : 0};
            EXPECT_EQ(Describe(seen), Describe(expected[i])) << "piece " << i;
            EXPECT_EQ(t->position().w, 1.0f);
        }
    }
    int Posts(std::uint32_t event) const
    {
        // Counts exact matches of the recorded text, so a post of the same event with a second
        // argument other than 0 is not counted.
        const std::string call = "SoundEngine::PostEvent(" + AkCallRecorder::Hex(event) + ", 0)";
        const std::vector<std::string> calls = AkCallRecorder::Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int States(std::uint32_t group, std::uint32_t state) const
    {
        const std::string call =
            "SoundEngine::SetState(" + AkCallRecorder::Hex(group) + ", " + AkCallRecorder::Hex(state) + ")";
        const std::vector<std::string> calls = AkCallRecorder::Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // Members are destroyed in reverse order: the manager first, then the objects and the input,
    // and the tree with its files last.
    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> objects;
    SceneManager manager{nullptr};
};

}  // namespace

TEST_F(StandaloneLevelTest, InitResetsTheViewStartsThePlayerAndDecoratesZoneZero)
{
    ParticleEmitter emitter;
    emitter.layers.resize(5);  // no layer 5
    SceneEmitter = &emitter;
    // A position and a direction that Init must replace. They also show the order of its work:
    // layers placed at (900, 40) were placed before the view went to (352, -380).
    View().position = {900.0f, 40.0f, 0.0f, 1.0f};
    View().right = {0.0f, 1.0f, 0.0f, 0.0f};
    objects->LoadArchetype("player");  // read once; its clones take the maxima below
    // The stats file says 5 health and 3 shield, so the 6 and 2 checked below can only come from
    // these maxima.
    PlayerMaxHealth = 6;
    PlayerMaxShield = 2;
    CurrentLevel = 3;
    SceneLevelShopSlide = true;

    SceneLevel level(&manager, 1);
    level.Init();
    // Load placed the emitter's layers at the camera of the scene before.
    EXPECT_EQ(emitter.layers[3].location.x, 900.0f);
    EXPECT_EQ(emitter.layers[4].location.y, 40.0f);
    EXPECT_EQ(View().position.x, 352.0f);
    EXPECT_EQ(View().position.y, -380.0f);
    EXPECT_EQ(View().right.x, 1.0f);
    EXPECT_FALSE(SceneLevelShopSlide);
    EXPECT_EQ(SceneLevelZone, 0);
    EXPECT_EQ(SceneLevelDecoratedZone, -1);
    ASSERT_NE(level.player, nullptr);
    const auto* behavior = level.player->GetComponent<PlayerBehavior>(ComponentType::Behavior);
    EXPECT_EQ(behavior->health, 6u);
    EXPECT_EQ(behavior->maxHealth, 6u);
    EXPECT_EQ(behavior->shield, 2u);
    EXPECT_TRUE(behavior->shieldAbsorbs);
    EXPECT_EQ(CurrentLevel, 3);  // not the scene's to set

    Frame(level);
    EXPECT_EQ(SceneLevelDecoratedZone, 0);
    // Four columns, each with one tree, one rock and two patches.
    EXPECT_EQ(PiecesFrom(0).size(), 16u);
    Frame(level);
    EXPECT_EQ(PiecesFrom(0).size(), 16u);  // once per zone
    level.Exit();
}

TEST_F(StandaloneLevelTest, ASeededZoneGetsExactlyItsPiecesInEveryLook)
{
    struct Case {
        int zone;
        int grassEnd;
    };
    // Looks 0, 0, 1, 1, 2, 2; grass ends that take every start, some, none,
    // and a negative one that compares as huge.
    const Case cases[] = {{0, 8}, {2, 8}, {3, 3}, {4, 0}, {5, -1}, {9, 8}};
    SceneLevel level(&manager, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("zone " + std::to_string(c.zone));
        Rewrite("movinggrass1", GrassFile(c.grassEnd));
        level.Init();
        // Set after Init, which puts the zone back to 0. The undecorated marker it leaves makes
        // the next update decorate this zone.
        SceneLevelZone = c.zone;
        const std::size_t before = objects->objects.size();
        const unsigned int seed = 4242u + static_cast<unsigned int>(c.zone);
        // Seeded right before the frame, so that nothing drawn during Init can move the sequence.
        SeedRand(seed);
        Frame(level);
        EXPECT_EQ(SceneLevelDecoratedZone, c.zone);
        ExpectPieces(PiecesFrom(before), ExpectedZone(seed, c.zone, {.grassEnd = c.grassEnd}));
        level.Exit();
    }
}

// A rock moves only if both it and its tree have a circle. A patch moves if it has one and the
// tree or the rock does too; touching both still moves it just one step, and two patches are not
// tested against each other, as the case with circles on the grass alone shows.
TEST_F(StandaloneLevelTest, OverlapsMovePiecesAsideAndAPieceWithoutACircleIsNotTested)
{
    struct Case {
        const char* name;
        bool treeCircle;
        bool rockCircle;
        bool grassCircle;
        bool rockShifted;
        bool grassShifted;
    };
    // Circles so wide that any two pieces that have them touch.
    const Case cases[] = {
        {"all three touch", true, true, true, true, true},
        {"the tree has no collider", false, true, true, false, true},
        {"the rock has no collider", true, false, true, false, true},
        {"only the grass has one", false, false, true, false, false},
        {"the grass has none", true, true, false, true, false},
    };
    // Both strings leave the JSON object open, so that a collider can be appended before the
    // closing brace.
    const std::string tree = R"({"Tag": "OBSTACLE", "Transform": {"scale-x": 176}, "Sprite": {"Alpha": 1})";
    const std::string rock = R"({"Tag": "OBSTACLE", "Transform": {"scale-x": 64}, "Sprite": {"Alpha": 1})";
    SceneLevel level(&manager, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rewrite("tree", tree + (c.treeCircle ? kWideCircle : "") + "}");
        Rewrite("rock10", rock + (c.rockCircle ? kWideCircle : "") + "}");
        Rewrite("movinggrass1", GrassFile(8, c.grassCircle ? kWideCircle : ""));
        level.Init();
        const std::size_t before = objects->objects.size();
        SeedRand(77u);
        Frame(level);
        // The same seed serves every case, so the pieces differ between cases only by their
        // shifts.
        ExpectPieces(PiecesFrom(before),
                     ExpectedZone(77u, 0, {.rockShifted = c.rockShifted, .grassShifted = c.grassShifted}));
        level.Exit();
    }
}

// If the tree cannot be made, the rock takes the numbers the tree would have drawn, and everything
// after it moves up. Grass without an animation is different: it still draws its first cell, so
// its plan keeps all draws and expects 0, since a draw of at least 1 never fits an end of 0.
TEST_F(StandaloneLevelTest, APieceThatCannotBeMadeDrawsNoNumbersAMadeOneDrawsAllItsOwn)
{
    struct Case {
        const char* name;
        const char* file;  // removed, or rewritten without its animation
        ZonePlan plan;
    };
    const Case cases[] = {
        {"no tree file", "tree", {.treeMade = false}},
        {"no rock file", "rock10", {.rockMade = false}},
        {"no grass file", "movinggrass1", {.grassMade = false}},
        // Still draws its first-cell number, which then goes unused.
        {"grass without an animation", nullptr, {.grassEnd = 0}},
    };
    SceneLevel level(&manager, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before removed or changed one of these files. Rewriting all three also drops
        // their cached archetypes, without which a removed file's object could still be cloned.
        Rewrite("tree", kTreeFile);
        Rewrite("rock10", kRockFile);
        Rewrite("movinggrass1", GrassFile(8));
        if (c.file) {
            tree.Remove(std::string("data/") + c.file + ".json");
        } else {
            Rewrite("movinggrass1", R"({"Transform": {"scale-x": 48}, "Sprite": {"Alpha": 1}})");
        }
        level.Init();
        const std::size_t before = objects->objects.size();
        SeedRand(99u);
        Frame(level);
        ExpectPieces(PiecesFrom(before), ExpectedZone(99u, 0, c.plan));
        level.Exit();
    }
}

TEST_F(StandaloneLevelTest, SceneKeysAskOnlyInTheirOwnKeyState)
{
    struct Case {
        const char* name;
        int key;
        int actsOn;
        int scene;
    };
    const Case cases[] = {
        {"SPACE leaves for the splash", platform::VK_SPACE, KeyState::Released, 0},
        {"minus restarts the scene", platform::VK_OEM_MINUS, KeyState::Pressed, 1},
        {"equals goes to the menu", platform::VK_OEM_PLUS, KeyState::Pressed, 2},
        {"E shows the game over", 'E', KeyState::Pressed, 7},
    };
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    // Each key passes through pressed, held, released and up, one frame each, and TakeRequest
    // clears the answer every time. The minus key also destroys the player, so the cases after it
    // run without him.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.key);
        Frame(level);
        EXPECT_EQ(TakeRequest(), c.actsOn == KeyState::Pressed ? c.scene : -1) << "pressed";
        Frame(level);
        EXPECT_EQ(TakeRequest(), -1) << "held";
        Release(c.key);
        Frame(level);
        EXPECT_EQ(TakeRequest(), c.actsOn == KeyState::Released ? c.scene : -1) << "released";
        Frame(level);
        EXPECT_EQ(TakeRequest(), -1) << "up";
    }
    level.Exit();
}

TEST_F(StandaloneLevelTest, SpaceReleasedAsksForTheSplashAndEndsTheUpdate)
{
    ParticleEmitter emitter;
    emitter.layers.resize(2);
    emitter.layers[0].location = {5.0f, 5.0f, 0.0f, 1.0f};
    SceneEmitter = &emitter;
    SceneLevel level(&manager, 1);
    level.Init();
    // Past the walk-off and outside the view, for the steps that must not run.
    Transform* player = TransformOf(level.player);
    // x 5000 lies far beyond the walk-off at 917 and y 500 above the upper limit of -68. Had
    // either step run, the view or the player would have moved.
    player->SetPosition({5000.0f, 500.0f, 0.0f, 1.0f});
    player->previousPosition = {300.0f, -400.0f, 0.0f, 1.0f};
    SceneLevelShopSlide = true;
    Press(platform::VK_SPACE);
    // Only the input is polled for the press. The level's single update in this test is therefore
    // the one in which the key reads released.
    input->Update(kDt);
    Release(platform::VK_SPACE);
    Frame(level);

    EXPECT_EQ(TakeRequest(), 0);
    // Only the cursor trail ran before it (no window: the trail goes to the camera).
    EXPECT_EQ(emitter.layers[0].location.x, View().position.x);
    EXPECT_EQ(View().position.x, 352.0f);
    EXPECT_EQ(SceneLevelZone, 0);
    EXPECT_EQ(player->position().x, 5000.0f);
    EXPECT_EQ(SceneLevelMoonTime, 240.0f);
    EXPECT_EQ(SceneLevelDecoratedZone, -1);
    EXPECT_TRUE(PiecesFrom(0).empty());
    for (int i = 0; i < 4; ++i) {
        // Still the frames from the files, so the icon step did not run either.
        EXPECT_EQ(SpriteOf(kIcons[i])->frame, i) << kIcons[i];
    }
    EXPECT_TRUE(AkCallRecorder::Calls().empty());
    EXPECT_EQ(TransformOf(objects->FindObject("UI_shop"))->position().x, 0.05f);
    EXPECT_TRUE(SceneLevelMusicPending);
    level.Exit();
}

TEST_F(StandaloneLevelTest, ToggleKeysActWhenReleased)
{
    ParticleEmitter emitter;
    emitter.layers.resize(2);
    SceneEmitter = &emitter;
    struct Case {
        const char* name;
        int key;
        std::function<int()> seen;
    };
    const Case cases[] = {
        {"F switches the trail layer", 'F', [&] { return emitter.layers[0].isActive ? 1 : 0; }},
        {"7 brings eyes", '7', [&] { return LiveCount("eye_object"); }},
        {"; replays the layer cue", platform::VK_OEM_1, [&] { return Posts(SoundIds::Event::MusicSecondLayer); }},
        {"' replays the layer cue", platform::VK_OEM_7, [&] { return Posts(SoundIds::Event::MusicSecondLayer); }},
    };
    SceneLevel level(&manager, 1);
    level.Init();
    // The first update posts the layer cue by itself. Running it here keeps that post out of the
    // counts compared below.
    Frame(level);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.seen();
        Press(c.key);
        Frame(level);
        Frame(level);
        EXPECT_EQ(c.seen(), before) << "pressed or held";
        Release(c.key);
        Frame(level);
        // Any change counts, as the cases differ: a flag flips, five eyes appear, or one more post
        // is recorded. The frame after it must change nothing more.
        EXPECT_NE(c.seen(), before) << "released";
        const int after = c.seen();
        Frame(level);
        EXPECT_EQ(c.seen(), after) << "up";
    }
    EXPECT_EQ(LiveCount("eye_object"), 5);

    // F again: the trail goes off and its particles with it.
    emitter.layers[0].particles.resize(3);
    Press('F');
    Frame(level);
    Release('F');
    Frame(level);
    EXPECT_FALSE(emitter.layers[0].isActive);
    EXPECT_TRUE(emitter.layers[0].particles.empty());
    level.Exit();
}

TEST_F(StandaloneLevelTest, HeldSpellKeysPickTheIconTheLaterKeyWinning)
{
    struct Case {
        std::vector<int> held;
        int selected;  // 0 light, 1 fire, 2 water, 3 electric
    };
    const Case cases[] = {
        {{'U'}, 0}, {{'I'}, 1}, {{'J'}, 3}, {{'K'}, 2}, {{'J', 'K'}, 2}, {{'U', 'I'}, 1}, {{'I', 'J'}, 3}, {{'U', 'K'}, 2},
    };
    // Frames of light, fire, water and electric by the selection.
    const int frames[4][4] = {{4, 2, 3, 1}, {0, 6, 3, 1}, {0, 2, 7, 1}, {0, 2, 3, 5}};
    SceneLevel level(&manager, 1);
    level.Init();
    // The icons' own behaviours may show anything: the scene sets them every update.
    const auto frameAfter = [&] {
        // 99 is no frame the scene uses, so an icon it failed to set cannot pass with a value left
        // from the update before.
        for (const char* icon : kIcons) {
            SpriteOf(icon)->frame = 99;
        }
        Frame(level);
    };
    const auto expectIcons = [&](int selected, const char* when) {
        EXPECT_EQ(SceneLevelSelectedIcon, selected) << when;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(SpriteOf(kIcons[i])->frame, frames[selected][i]) << when << ": " << kIcons[i];
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held.begin(), c.held.end()));
        // A start that differs from the expected result in every case, so that the pressed frame
        // can be seen to change nothing.
        const int start = c.selected == 1 ? 3 : 1;
        SceneLevelSelectedIcon = start;
        for (const int key : c.held) {
            Press(key);
        }
        frameAfter();
        expectIcons(start, "pressed");
        frameAfter();
        expectIcons(c.selected, "held");
        for (const int key : c.held) {
            Release(key);
        }
        frameAfter();
        expectIcons(c.selected, "released");
        // One more poll takes the keys from released to up, so the next case starts with a fresh
        // press.
        frameAfter();
    }
    level.Exit();
}

TEST_F(StandaloneLevelTest, TheMoonDisplayFollowsTheScenesClockInItsBands)
{
    struct Case {
        float before;
        float after;
        int frame;
    };
    const Case cases[] = {
        {240.0f, 239.75f, 0}, {210.5f, 210.25f, 0}, {210.25f, 210.0f, 1}, {190.5f, 190.25f, 1}, {190.25f, 190.0f, 2},
        {130.5f, 130.25f, 2}, {130.25f, 130.0f, 3}, {100.25f, 100.0f, 4}, {70.25f, 70.0f, 5},   {40.25f, 40.0f, 6},
        {10.5f, 10.25f, 6},   {10.25f, 10.0f, 7},   {0.25f, 0.0f, 7},     {0.125f, -0.125f, 7},
        // Spent: the clock stays where it ended and shows the last frame.
        {-0.125f, -0.125f, 7}, {0.0f, 0.0f, 7},
    };
    SceneLevel level(&manager, 1);
    level.Init();
    // The clock is lowered before the frame is chosen, and each limit belongs to the lower band:
    // 210.25 less 0.25 is 210 and already shows frame 1. A clock still above 0 may step below it,
    // as 0.125 goes to -0.125, but from 0 or less it no longer moves. The values are exact in
    // binary, so plain equality works.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        SceneLevelMoonTime = c.before;
        Frame(level);
        EXPECT_EQ(SceneLevelMoonTime, c.after);
        EXPECT_EQ(SpriteOf("UI_moontimer")->frame, c.frame);
    }
    // Paused (dt 0), the clock stands still.
    SceneLevelMoonTime = 50.0f;
    Frame(level, 0.0f);
    EXPECT_EQ(SceneLevelMoonTime, 50.0f);
    level.Exit();
}

TEST_F(StandaloneLevelTest, WalkingOffMovesOneZoneDecoratesItAndKeepsThePlayerInView)
{
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    Transform* player = TransformOf(level.player);
    ASSERT_NE(player, nullptr);
    // The previous position is moved along, so a pull-back could not send the player to some
    // unrelated place.
    const auto standAt = [&](float x) {
        player->SetPosition({x, -400.0f, 0.0f, 1.0f});
        player->previousPosition = player->position();
    };
    // x - |scale x| (80) against the view's right edge less one tile scale (55).
    const float threshold = 352.0f + 540.0f - 55.0f + 80.0f;
    // The limit works out at 352 + 540 - 55 + 80 = 917. Half a unit before it the view must stay.
    standAt(threshold - 0.5f);
    Frame(level);
    EXPECT_EQ(View().position.x, 352.0f);
    EXPECT_EQ(SceneLevelZone, 0);

    for (int zone = 1; zone <= 2; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        const float cameraX = View().position.x;
        const std::size_t before = objects->objects.size();
        // The limit travels with the view: 917 for the first move, then 1424.5 - 352 + 917 =
        // 1989.5 for the second.
        standAt(cameraX - 352.0f + threshold);
        Frame(level);
        EXPECT_EQ(View().position.x, cameraX + kZoneMove);
        EXPECT_EQ(SceneLevelZone, zone);
        EXPECT_EQ(SceneLevelDecoratedZone, zone);
        // The new zone is placed in the same update, from its own first column on.
        const std::vector<const GameObject*> added = PiecesFrom(before);
        ASSERT_EQ(added.size(), 16u);
        for (const GameObject* piece : added) {
            EXPECT_GE(TransformOf(piece)->position().x, static_cast<float>(zone * 1368));
        }
        // Let through at the threshold, he stands inside the new view.
        EXPECT_EQ(player->position().x, cameraX - 352.0f + threshold);
        // After the first move the view's left edge is 1424.5 - 540 = 884.5, so a player at 917
        // stands 32.5 units inside.
        EXPECT_GE(player->position().x, View().position.x - 540.0f);
    }
    // Nothing is taken away: the pieces pile up.
    EXPECT_EQ(PiecesFrom(0).size(), 48u);
    level.Exit();
}

TEST_F(StandaloneLevelTest, ThePlayerIsHeldInsideTheViewButNotOnTheRight)
{
    SceneLevel level(&manager, 1);
    level.Init();
    Transform* player = TransformOf(level.player);
    struct Case {
        float x;
        float y;
        bool pulledBack;
    };
    // View 1080 x 720 at (352, -380), 48 units off the top; right of the view
    // only the walk-off (at 917) counts.
    const Case cases[] = {
        {900.0f, -400.0f, false}, {-188.0f, -400.0f, false}, {-189.0f, -400.0f, true}, {400.0f, -740.0f, false},
        {400.0f, -741.0f, true},  {400.0f, -68.0f, false},   {400.0f, -67.0f, true},
    };
    // A spot well inside the view, set before every case, so that a pull-back is easy to tell. The
    // limits are 352 - 540 = -188 on the left, -380 - 360 = -740 below and -380 + 360 - 48 = -68
    // above; standing exactly on one is allowed.
    const Vec4 previous{400.0f, -400.0f, 0.0f, 1.0f};
    for (const Case& c : cases) {
        player->SetPosition({c.x, c.y, 0.0f, 1.0f});
        player->previousPosition = previous;
        Frame(level);
        // Crossing one limit returns both coordinates, not just the one that went too far.
        const bool back = player->position().x == previous.x && player->position().y == previous.y;
        EXPECT_EQ(back, c.pulledBack) << c.x << ", " << c.y;
    }
    EXPECT_EQ(View().position.x, 352.0f);
    level.Exit();
}

TEST_F(StandaloneLevelTest, MusicStartsOnceARunAndTheLayerCueFollowsEitherKey)
{
    using namespace SoundIds;
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    Frame(level);
    // The states are set in every update, hence two after two frames, while the events are posted
    // once.
    EXPECT_EQ(States(State::MusicGroup, State::MusicLevel), 2);
    EXPECT_EQ(States(State::LayerGroup, State::LayerStart), 2);
    EXPECT_EQ(Posts(Event::MusicStart), 1);
    EXPECT_EQ(Posts(Event::MusicSecondLayer), 1);

    // The second layer, held while no key changes it.
    AkCallRecorder::Clear();
    Press(platform::VK_OEM_7);
    Frame(level);
    Release(platform::VK_OEM_7);
    Frame(level);
    Frame(level);
    // The frame of the press still sets the first layer. The release and the frame after it set
    // the second, which makes two.
    EXPECT_EQ(States(State::LayerGroup, State::LayerStart), 1);
    EXPECT_EQ(States(State::LayerGroup, State::LayerAlternate), 2);
    EXPECT_EQ(Posts(Event::MusicSecondLayer), 1);
    EXPECT_EQ(SceneLevelMusicLayer, 1);

    // ';' twice: back to the first layer, and the cue again though nothing changed.
    for (int i = 0; i < 2; ++i) {
        Press(platform::VK_OEM_1);
        Frame(level);
        Release(platform::VK_OEM_1);
        Frame(level);
    }
    // One post from the apostrophe key and two from the semicolon, the second of which found the
    // first layer already chosen.
    EXPECT_EQ(Posts(Event::MusicSecondLayer), 3);
    EXPECT_EQ(SceneLevelMusicLayer, 0);

    // Entered again: no second music start; the layer stays as chosen.
    Press(platform::VK_OEM_7);
    Frame(level);
    Release(platform::VK_OEM_7);
    Frame(level);
    level.Exit();
    // Cleared between Exit and Init, so the counts below belong to the second visit alone.
    AkCallRecorder::Clear();
    level.Init();
    Frame(level);
    EXPECT_EQ(Posts(Event::MusicStart), 0);
    EXPECT_EQ(Posts(Event::MusicSecondLayer), 0);
    EXPECT_EQ(States(State::LayerGroup, State::LayerAlternate), 1);
    EXPECT_EQ(States(State::MusicGroup, State::MusicLevel), 1);
    level.Exit();
}

TEST_F(StandaloneLevelTest, LHeldSlidesTheBannerAStepAnUpdateAndTheShopIsAskedForEveryUpdate)
{
    Rewrite("UI_shop", R"({"Transform": {"x": 0.5, "y": 0.3}})");
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    Transform* banner = TransformOf(objects->FindObject("UI_shop"));
    EXPECT_EQ(banner->position().x, 0.5f);
    Press('L');
    Frame(level);
    EXPECT_FALSE(SceneLevelShopSlide) << "pressed";
    Frame(level);
    EXPECT_TRUE(SceneLevelShopSlide) << "held";
    Release('L');

    // 0.01 an update, whatever dt: 50 updates from 0.5, give or take the rounding.
    float x = 0.49f;
    // The update that first saw L held has already moved the banner from 0.5 to 0.49, so it counts
    // as the first.
    int updates = 1;
    EXPECT_NEAR(banner->position().x, x, 1e-6f);
    // The condition takes the request on each pass and ends the loop at the first request for
    // scene 6. The limit of 60 stops it if none comes.
    for (; updates < 60 && TakeRequest() != 6; ++updates) {
        EXPECT_NEAR(banner->position().x, x, 1e-5f) << "update " << updates;
        x -= 0.01f;
        // The time step alternates between 1 and 0, so a slide that depended on it would drift off
        // the expected path.
        Frame(level, updates % 2 ? 1.0f : 0.0f);
    }
    EXPECT_NEAR(updates, 50, 1);
    EXPECT_LE(banner->position().x, 0.0f);
    // It stops there and asks again every update until the switch begins.
    const float end = banner->position().x;
    for (int i = 0; i < 3; ++i) {
        Frame(level);
        // TakeRequest empties the request each time, so every 6 seen here is a new one.
        EXPECT_EQ(TakeRequest(), 6);
        EXPECT_EQ(banner->position().x, end);
    }
    level.Exit();

    // A banner already at 0 asks at once, without L.
    Rewrite("UI_shop", R"({"Transform": {"x": 0, "y": 0.3}})");
    level.Init();
    EXPECT_FALSE(SceneLevelShopSlide);
    Frame(level);
    EXPECT_EQ(TakeRequest(), 6);
    level.Exit();
}

TEST_F(StandaloneLevelTest, EnteringAgainStartsTheZonesOverAndKeepsTheClockIconAndLayer)
{
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    Transform* player = TransformOf(level.player);
    // Exactly the walk-off limit for the starting view, which is enough for one zone move.
    player->SetPosition({917.0f, -400.0f, 0.0f, 1.0f});
    player->previousPosition = player->position();
    Frame(level);
    ASSERT_EQ(SceneLevelZone, 1);
    SceneLevelMoonTime = 123.0f;
    SceneLevelSelectedIcon = 2;
    SceneLevelMusicLayer = 1;
    SceneLevelShopSlide = true;
    level.Exit();
    objects->Update(0.0f);  // the old scene's objects go
    EXPECT_EQ(LiveCount("tree"), 0);

    level.Init();
    EXPECT_EQ(SceneLevelZone, 0);
    EXPECT_EQ(SceneLevelDecoratedZone, -1);
    EXPECT_FALSE(SceneLevelShopSlide);
    EXPECT_EQ(View().position.x, 352.0f);
    Frame(level);
    const std::vector<const GameObject*> pieces = PiecesFrom(0);
    ASSERT_EQ(pieces.size(), 16u);
    for (const GameObject* piece : pieces) {
        // Zone 0 reaches 1289 at most, so a piece at 1368 or beyond would belong to a later zone.
        EXPECT_LT(TransformOf(piece)->position().x, 1368.0f);
    }
    // Init leaves the clock alone: 123 less one step is 122.75, in the band from above 100 to 130
    // that shows frame 3.
    EXPECT_EQ(SceneLevelMoonTime, 123.0f - kDt);
    EXPECT_EQ(SpriteOf("UI_moontimer")->frame, 3);
    EXPECT_EQ(SceneLevelSelectedIcon, 2);
    EXPECT_EQ(SpriteOf("UI_waterspell_icon")->frame, 7);
    EXPECT_EQ(SceneLevelMusicLayer, 1);
    level.Exit();
}

TEST_F(StandaloneLevelTest, MinusDestroysThePlayerEvenWhenTheRestartIsRefused)
{
    SceneLevel level(&manager, 1);
    level.Init();
    Frame(level);
    // The request is turned down, but the player is destroyed all the same: the one does not wait
    // for the other.
    manager.ready = false;  // a switch is fading in: requests are refused
    Press(platform::VK_OEM_MINUS);
    Frame(level);
    EXPECT_EQ(LiveCount("player"), 0);
    EXPECT_EQ(TakeRequest(), -1);
    // The scene runs on without him, and the key acts again only when pressed again.
    manager.ready = true;
    // The key is still down and now reads held, so the manager being ready again does not bring a
    // late request.
    Frame(level);
    EXPECT_EQ(TakeRequest(), -1);
    EXPECT_EQ(SceneLevelDecoratedZone, 0);
    Release(platform::VK_OEM_MINUS);
    Frame(level);
    Press(platform::VK_OEM_MINUS);
    Frame(level);
    EXPECT_EQ(TakeRequest(), 1);
    level.Exit();
}

TEST_F(StandaloneLevelTest, WithoutAPlayerBehaviourTheSceneRunsWithoutAPlayer)
{
    struct Case {
        const char* name;
        bool playerInFile;
    };
    const Case cases[] = {{"no player in the scene file", false}, {"a player without its behaviour", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.playerInFile) {
            tree.Write("data/Scene_Level.json", R"({"tilemap": 0, "player": 0, "UI_moontimer": 0, "UI_shop": 0})");
            Rewrite("player", R"({"Tag": "PLAYER", "Transform": {"x": 300, "y": -400, "scale-x": -80}})");
        } else {
            tree.Write("data/Scene_Level.json", R"({"tilemap": 0, "UI_moontimer": 0, "UI_shop": 0})");
        }
        SceneLevel level(&manager, 1);
        level.Init();
        // The scene takes an object as its player only if it has the behaviour. In the second case
        // the object exists, but this pointer stays null.
        EXPECT_EQ(level.player, nullptr);
        // Far past the walk-off and outside the view: neither acts on him.
        Transform* stray = TransformOf(objects->FindObject("player"));
        // Null in the first case, where there is no such object.
        if (stray) {
            stray->SetPosition({5000.0f, 500.0f, 0.0f, 1.0f});
            stray->previousPosition = {300.0f, -400.0f, 0.0f, 1.0f};
        }
        // Init does not reset the clock, so the second case starts from what the first left over.
        const float clock = SceneLevelMoonTime;
        Frame(level);
        EXPECT_EQ(View().position.x, 352.0f);
        EXPECT_EQ(SceneLevelZone, 0);
        if (stray) {
            EXPECT_EQ(stray->position().x, 5000.0f);
        }
        // The rest runs: zone 0, the clock, and the restart key.
        EXPECT_EQ(PiecesFrom(0).size(), 16u);
        EXPECT_EQ(SceneLevelMoonTime, clock - kDt);
        Press(platform::VK_OEM_MINUS);
        Frame(level);
        Release(platform::VK_OEM_MINUS);
        EXPECT_EQ(TakeRequest(), 1);
        // The minus key destroys the player the scene holds. The stray object is not held, so it
        // survives.
        EXPECT_EQ(LiveCount("player"), c.playerInFile ? 1 : 0);
        level.Exit();
        // Removes this case's objects for good, so that the next count from the start of the list
        // finds only new pieces.
        objects->Update(0.0f);
    }
}

TEST_F(StandaloneLevelTest, LoadMovesTheScenesOwnRockOffItsTree)
{
    struct Case {
        const char* name;
        const char* treeFile;
        float rockX;
        float rockY;
    };
    // Has to outlive the table below, which keeps only a pointer into this string.
    const std::string wideTree = std::string(R"({"Tag": "OBSTACLE", "Transform": {"x": 0}, "Sprite": {})") + kWideCircle + "}";
    const Case cases[] = {
        {"touching", wideTree.c_str(), 100.0f, 100.0f},
        {"the tree without a collider", R"({"Tag": "OBSTACLE", "Transform": {"x": 0}, "Sprite": {}})", 0.0f, 0.0f},
    };
    // The scene file brings a tree and a rock of its own, both at the origin. Loading moves the
    // touching rock by (+100, +100), unlike the (+100, -100) for rocks placed while decorating.
    tree.Write("data/Scene_Level.json", R"({"tree": 0, "rock10": 0, "player": 0})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rewrite("tree", c.treeFile);
        SceneLevel level(&manager, 1);
        level.Init();
        const Transform* rock = TransformOf(objects->FindObject("rock10"));
        ASSERT_NE(rock, nullptr);
        EXPECT_EQ(rock->position().x, c.rockX);
        EXPECT_EQ(rock->position().y, c.rockY);
        level.Exit();
        objects->Update(0.0f);
    }
}

TEST_F(StandaloneLevelTest, WithTheShippedMoonFileTheMoonKillsOnlyOnTheDisplaysLastFrame)
{
    // The moon object's own clock kills at "TimerMax" while the display shows
    // the scene's clock; both start together, and a restart, which the old
    // moon counts through while the scene fades out, restores one fade less.
    std::ifstream shipped(std::string(HEXFORGE_SOURCE_DIR) + "/game/data/design/Stats/Stats_MoonTimer.json");
    std::stringstream moonFile;
    moonFile << shipped.rdbuf();
    // A file that could not be opened reads as empty text; this stops the test here, before it
    // runs on an empty stats file.
    ASSERT_FALSE(moonFile.str().empty());
    tree.Write("data/design/Stats/Stats_MoonTimer.json", moonFile.str());
    Rewrite("UI_moontimer", R"({"Transform": {"x": 0.86, "y": 0.8}, "Sprite": {"Alpha": 1}, "Behavior": {"Type": "Moon"}})");

    struct Case {
        const char* name;
        std::vector<float> restartsAt;  // scene-clock seconds at which minus is pressed
    };
    const Case cases[] = {{"one visit", {}}, {"a restart", {100.0f}}, {"two restarts", {100.0f, 180.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clocks and the saved time live outside the scene and survive it, so each case puts
        // them back to their starting values.
        SceneLevelMoonTime = 240.0f;
        MoonTimeLeft = MoonTimeMax = MoonTimeGain = -1.0f;
        MoonTimerExpired = false;
        HasSavedMoonTime = false;
        MoonTimeRestored = false;
        // The real manager, so the fades and the switch run as in the game.
        SceneManager game(nullptr);
        for (int i = 0; i < 15; ++i) {
            game.scenes.push_back(i == 1 ? std::make_unique<SceneLevel>(&game, 1) : std::make_unique<Scene>(&game, i));
        }
        game.requested = 1;
        // Together with the request above, this lets the first update enter the level without a
        // fade-out before it.
        game.switchNow = true;

        std::size_t restarts = 0;
        int lowestFrame = 0;
        int frameAtDeath = -1;
        // At most 2400 updates of 0.25 s, 600 s of game time, well over the 240 s on the clock. It
        // ends early once the moon has killed.
        for (int frame = 0; frame < 4 * 600 && frameAtDeath < 0; ++frame) {
            input->Update(kDt);
            objects->Update(kDt);
            // The scene runs after the objects, so the sprite read below shows the frame the scene
            // chose, even if the moon's own behaviour set another one earlier in the same pass.
            game.Update(kDt);
            const Sprite* moon = SpriteOf("UI_moontimer");
            if (moon && game.sceneUpdates) {
                // Keeps the highest frame index seen, which is the display's latest stage. Frames
                // in which the scene is not updated are left out.
                lowestFrame = std::max(lowestFrame, moon->frame);
            }
            if (MoonTimerExpired) {
                frameAtDeath = moon ? moon->frame : -1;
            }
            // The key is let go once the fade-out shows that the restart was accepted. The clock
            // carries over a restart, so in the last case it is already below 180 after the first
            // one, and the second press comes as soon as the manager is ready.
            if (restarts < c.restartsAt.size() && game.fadingOut) {
                Release(platform::VK_OEM_MINUS);
                ++restarts;
            } else if (restarts < c.restartsAt.size() && SceneLevelMoonTime <= c.restartsAt[restarts] && game.ready) {
                Press(platform::VK_OEM_MINUS);
            }
        }
        EXPECT_EQ(restarts, c.restartsAt.size());
        // Frame 7 is the band from 10 s down, so the moon's own clock may not run out while an
        // earlier frame is shown.
        ASSERT_EQ(frameAtDeath, 7) << "the moon killed with frame " << frameAtDeath << " shown";
        EXPECT_EQ(lowestFrame, 7);
        if (c.restartsAt.size() <= 1) {
            // Within the display's last frame: the scene's clock still above 0 or just spent.
            EXPECT_GT(SceneLevelMoonTime, -1.0f);
            EXPECT_LE(SceneLevelMoonTime, 10.0f);
        }
        Release(platform::VK_OEM_MINUS);
        // Polls the release, so the key does not carry over into the next case as held.
        input->Update(kDt);
        game.Shutdown();
        objects->Update(kDt);
    }
}
