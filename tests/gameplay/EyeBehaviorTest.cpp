/*
 * Runs eyes in a small test world, fed by files written to a temporary tree, and checks state,
 * position, animation, health, sound cues and particles after a known number of frames. Within a
 * frame the eyes update first and the collision pass follows. A state asked for in the pass
 * through nextState is therefore entered by the next frame's update, which is why many tests cast
 * a spell and then run two frames. The two cue flags are shared by all eyes and outlive
 * world.Reset(), so tests that depend on them set them by hand.
 */
#include "EyeBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Animation.h"
#include "EmitterTestData.h"
#include "EnemyTestWorld.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Random.h"
#include "SpellType.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::Parse;

namespace {

constexpr float kDt = EnemyTestWorld::kDt;
// A distance at which the player can still be found but is out of contact with an eye near the
// origin for the few frames a test runs.
constexpr float kFar = 5000.0f;
// Tolerance for positions that are the sum of several float steps.
constexpr float kNear = 1e-3f;

// The shipped eye's sheet, scale and collider. Its file animation is a range
// the behaviour never plays; one cell a frame, so every animation ends on a
// known update. A still Physics keeps the previous position current, which
// the dying eye holds its x at.
std::string EyeFile(bool withAnimation = true)
{
    // The fragment begins with a comma because it is spliced in after the sprite's "FrameIndex":
    // 20 and before the brace that closes Sprite. Leaving it empty still gives valid JSON, with a
    // sprite but no animation. FrameDuration matches the 0.125 second frame, which gives one cell
    // per update.
    const std::string animation =
        withAnimation ? R"(, "Animation": {"FrameIndex": 20, "FrameStart": 20, "FrameEnd": 23, "FrameCount": 3,
                           "FrameDuration": 0.125, "IsRunning": true, "IsLooping": true})"
                      : "";
    return R"({"Tag": "ENEMY", "Transform": {"scale-x": 100, "scale-y": -100}, "Physics": {"x": 0, "y": 0},
               "Sprite": {"SpriteSource": {"FileName": "./sprites/Eye.png", "MaxRow": 4, "MaxCol": 15},
                          "FrameIndex": 20)" +
           animation + R"(}, "Collider": {"Type": "Circle", "RadiusOveride": 40}, "Behavior": {"Type": "eye"}})";
}

// 160 units a second: 20 a frame.
constexpr const char* kEyeStats = R"({"Health": 3, "Speed": 160, "Damage": 2})";

// Cues are compared as text with the log that Posted() returns, so both the order and the number
// of posts matter.
const std::string kHitCue = "SoundEngine::PostEvent(0x80F8B8DD, 0)";
const std::string kDeathCue = "SoundEngine::PostEvent(0xC966860B, 0)";

class EyeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Earlier tests may have left these flags down, since neither a new fixture nor
        // world.Reset() raises them. With the death flag down, a test expecting kDeathCue would
        // pass or fail depending on which tests ran before it.
        EyeHitCueArmed = true;
        EyeDeathCueArmed = true;
        tree.Write("data/eye_object.json", EyeFile());
        tree.Write("data/design/Stats/Stats_Eye.json", kEyeStats);
        world.Reset();
    }

    EyeBehavior* Eye(Vec4 at)
    {
        // Gives null when the object could not be created, which a test can check before using the
        // eye.
        GameObject* object = world.Create("eye_object", at);
        return object ? object->GetComponent<EyeBehavior>(ComponentType::Behavior) : nullptr;
    }
    // An eye that skips Start (so reads no file) and flies at `speed`.
    EyeBehavior* FlyingEye(Vec4 at, float speed = 0.0f)
    {
        // Setting nextState before the first frame means Start is never entered. The eye keeps its
        // constructed values, health 1 and element -1 among them, so tests that need it to survive
        // a hit or to have an aura set those fields themselves. At the default speed of 0 it moves
        // only when a collision moves it.
        EyeBehavior* eye = Eye(at);
        eye->nextState = EyeState::Fly;
        eye->speed = speed;
        return eye;
    }

    static Transform& TransformOf(const EyeBehavior* eye)
    {
        return *eye->owner->GetComponent<Transform>(ComponentType::Transform);
    }
    static Animation& AnimationOf(const EyeBehavior* eye)
    {
        // Dereferenced without a check, so this is for eyes whose file has an animation.
        return *eye->owner->GetComponent<Animation>(ComponentType::Animation);
    }
    static Sprite& SpriteOf(const EyeBehavior* eye) { return *eye->owner->GetComponent<Sprite>(ComponentType::Sprite); }
    static EmitterLayer& Layer(int n) { return EnemyTestWorld::Layer(n); }
    static std::vector<std::string> Posted() { return EnemyTestWorld::Posted(); }

    static void ExpectAt(const EyeBehavior* eye, float x, float y)
    {
        EXPECT_NEAR(TransformOf(eye).position().x, x, kNear);
        EXPECT_NEAR(TransformOf(eye).position().y, y, kNear);
    }

    // The order of these two members matters: world is built from tree and must be destroyed
    // before it.
    TempGameTree tree;
    EnemyTestWorld world{tree};
};

}  // namespace

// ---- Construction --------------------------------------------------------

TEST_F(EyeTest, EveryEyeReadsItsFileAndPicksItsElementOnEnteringStart)
{
    // The archetype is the object as loaded from its file, before any update has run. Its
    // behaviour therefore shows the constructed values, which differ from the stats file: speed
    // 150 against 160, for example.
    world.Objects().LoadArchetype("eye_object");
    const auto* read = world.Objects().FindArchetype("eye_object")->GetComponent<EyeBehavior>(ComponentType::Behavior);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->prevState, -1);
    EXPECT_EQ(read->state, -1);
    EXPECT_EQ(read->nextState, EyeState::Start);
    // Nothing read at construction.
    EXPECT_EQ(read->health, 1);
    EXPECT_EQ(read->maxHealth, 1);
    EXPECT_EQ(read->speed, 150.0f);
    EXPECT_EQ(read->damage, 1);
    EXPECT_EQ(read->element, -1);

    world.Player({kFar, 0, 0, 1});
    EyeBehavior* first = Eye({0, 0, 0, 1});
    EyeBehavior* second = Eye({0, 200, 0, 1});
    // The expected elements come from replaying the generator: two draws from seed 99, then the
    // same seed again for the eyes. This relies on the eyes drawing in the order they were
    // created, one Rand() each, with no other draw before them in that frame.
    SeedRand(99);
    const int firstElement = Rand() % 4;
    const int secondElement = Rand() % 4;
    SeedRand(99);
    world.Frame();
    for (const EyeBehavior* eye : {first, second}) {
        EXPECT_EQ(eye->state, EyeState::Start);
        EXPECT_EQ(eye->nextState, EyeState::Fly);
        EXPECT_EQ(eye->health, 3);
        EXPECT_EQ(eye->maxHealth, 3);
        EXPECT_EQ(eye->speed, 160.0f);
        EXPECT_EQ(eye->damage, 2);
    }
    EXPECT_EQ(first->element, firstElement);
    EXPECT_EQ(second->element, secondElement);

    // Read once per eye: a later file reaches only later eyes.
    tree.Write("data/design/Stats/Stats_Eye.json", R"({"Health": 7, "Speed": 40})");
    // The new file has no Damage, so the third eye keeps the constructed 1 instead of taking the 2
    // that the earlier eyes read.
    EyeBehavior* third = Eye({0, 400, 0, 1});
    world.Frames(3);
    EXPECT_EQ(first->health, 3);
    EXPECT_EQ(third->health, 7);
    EXPECT_EQ(third->speed, 40.0f);
    EXPECT_EQ(third->damage, 1);

    // An element set before Start stays.
    EyeBehavior* fourth = Eye({0, 600, 0, 1});
    // An element of -1 is what makes Start draw one; any value set beforehand is kept.
    fourth->element = 3;
    world.Frame();
    EXPECT_EQ(fourth->element, 3);
}

TEST_F(EyeTest, WithoutAnAnimationOrSpriteTheEyeNeverStarts)
{
    const std::string noSprite = R"({"Tag": "ENEMY", "Transform": {"scale-x": 100, "scale-y": -100},
        "Collider": {"Type": "Circle", "RadiusOveride": 40}, "Behavior": {"Type": "eye"}})";
    // Both files leave out a component that Start waits for. The eye enters Start but stays there,
    // asking for Start again, and neither reads its stats nor draws an element.
    for (const std::string& file : {EyeFile(false), noSprite}) {
        SCOPED_TRACE(file);
        tree.Write("data/eye_object.json", file);
        world.Reset();
        // The player is 500 units away, so an eye that did begin to fly would leave the origin and
        // fail the position check.
        world.Player({300, 400, 0, 1});
        EyeBehavior* eye = Eye({0, 0, 0, 1});
        world.Frames(3);
        EXPECT_EQ(eye->state, EyeState::Start);
        EXPECT_EQ(eye->nextState, EyeState::Start);
        EXPECT_EQ(eye->element, -1);
        EXPECT_EQ(eye->health, 1);
        ExpectAt(eye, 0, 0);
    }
}

TEST_F(EyeTest, ReaderTakesIntegerHealthAndDamageAndLeavesWhatIsMissing)
{
    struct Case {
        const char* file;
        int health;
        int damage;
        float speed;
    };
    // A number with a fraction part in its notation does not count as an integer: 2.0 leaves
    // health at 1, just as 4.5 leaves damage at 1. A value of the wrong type is treated like a
    // missing one, so "fast" leaves speed at 150. maxHealth follows health in every row.
    const Case cases[] = {
        {R"({"Health": 2, "Damage": 4, "Speed": 60.5})", 2, 4, 60.5f},
        {R"({"Health": 2.0, "Damage": 4.5, "Speed": "fast"})", 1, 1, 150},
        {R"({})", 1, 1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EyeBehavior eye;
        eye.Read(Parse(c.file));
        EXPECT_EQ(eye.health, c.health);
        EXPECT_EQ(eye.maxHealth, c.health);
        EXPECT_EQ(eye.damage, c.damage);
        EXPECT_EQ(eye.speed, c.speed);
    }
}

// ---- States --------------------------------------------------------------

TEST_F(EyeTest, FliesAtThePlayerFlashesAndDiesOnContact)
{
    // 300 right of and 400 above the eye: it flies along (0.6, 0.8), 20 a
    // frame. A Light hit of 2 after frame 4; the 21st step touches.
    world.Player({300, 400, 0, 1}, 41.0f);
    EyeBehavior* eye = Eye({0, 0, 0, 1});
    ASSERT_NE(eye, nullptr);
    // One checkpoint: frame counts the frames run since the eye was made, and the rest is the
    // state expected after that frame. cues holds the whole log so far, not just what that frame
    // added.
    struct Row {
        int frame;
        int state;
        float x;
        float y;
        float scaleX;
        int frameStart;
        int frameEnd;
        int health;
        int layer;
        std::vector<std::string> cues;
    };
    const int enemy = ObjectLayer::Enemy;
    // The contact jump is taken from the eye's own x: step 21 brings it to (252, 336), and 200 to
    // the left gives 52 with y unchanged. Reaching frameEnd ends an animation, so the flash that
    // shows cell 30 in frame 6 arrives at 35 in frame 11 and Fly is entered in frame 12. Death
    // likewise shows 45 in frame 23 and arrives at 59 in frame 37.
    const std::vector<Row> rows = {
        {1, EyeState::Start, 0, 0, 100, 20, 23, 3, enemy, {}},
        {2, EyeState::Fly, 12, 16, 100, 0, 7, 3, enemy, {}},  // faced as the last step saw it
        {3, EyeState::Fly, 24, 32, -100, 0, 7, 3, enemy, {}},
        {5, EyeState::Fly, 48, 64, -100, 0, 7, 1, enemy, {kHitCue}},
        {6, EyeState::Hit, 60, 80, -100, 30, 35, 1, enemy, {kHitCue}},  // it flies on while it flashes
        {11, EyeState::Hit, 120, 160, -100, 30, 35, 1, enemy, {kHitCue}},
        {12, EyeState::Fly, 132, 176, -100, 0, 7, 1, enemy, {kHitCue}},
        {21, EyeState::Fly, 240, 320, -100, 0, 7, 1, enemy, {kHitCue}},
        // Touching: 200 back from the player, whatever its health.
        {22, EyeState::Fly, 52, 336, -100, 0, 7, 1, enemy, {kHitCue, kHitCue}},
        {23, EyeState::Death, 52, 336, -100, 45, 59, 1, -1, {kHitCue, kHitCue, kDeathCue}},
        {36, EyeState::Death, 52, 336, -100, 45, 59, 1, -1, {kHitCue, kHitCue, kDeathCue}},
    };
    int frame = 0;
    // The loop only steps forward, so the rows must stay in rising order of frame.
    for (const Row& row : rows) {
        while (frame < row.frame) {
            world.Frame();
            ++frame;
            // Cast between frames 4 and 5, the spell lands in the pass of frame 5, taking health
            // from 3 to 1, and the flash is entered in frame 6.
            if (frame == 4) {
                ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(eye).position()), nullptr);
            }
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(eye->state, row.state);
        ExpectAt(eye, row.x, row.y);
        EXPECT_EQ(TransformOf(eye).scale.x, row.scaleX);
        EXPECT_EQ(TransformOf(eye).scale.y, -100.0f);
        EXPECT_EQ(AnimationOf(eye).frameStart, row.frameStart);
        EXPECT_EQ(AnimationOf(eye).frameEnd, row.frameEnd);
        EXPECT_EQ(eye->health, row.health);
        EXPECT_EQ(eye->owner->layer, row.layer);
        EXPECT_EQ(Posted(), row.cues);
        EXPECT_FALSE(eye->owner->destroyed);
    }
    world.Frame();  // 37: the death animation ends
    EXPECT_TRUE(eye->owner->destroyed);
    world.Frame();
    EXPECT_FALSE(world.Live(eye->owner));
}

TEST_F(EyeTest, SteersStraightAtThePlayerAndWrapsIntoTheBand)
{
    struct Case {
        const char* what;
        std::optional<int> width;
        Vec4 eye;
        Vec4 player;
        float x;
        float y;
        bool playerOnRight;
    };
    // Camera at x 100: a 400-pixel framebuffer gives the band -100 .. 300.
    const Case cases[] = {
        {"up and to the right", 400, {0, 0, 0, 1}, {300, 400, 0, 1}, 12, 16, true},
        {"left and up", 400, {0, 0, 0, 1}, {-400, 300, 0, 1}, -16, 12, false},
        {"left of the band", 400, {-150, 0, 0, 1}, {299, -500, 0, 1}, 299, -20, false},
        {"right of the band", 400, {350, 0, 0, 1}, {299, -500, 0, 1}, 299, -20, false},
        {"on the left bound", 400, {-100, 0, 0, 1}, {-100, -500, 0, 1}, -100, -20, false},
        {"minimised window", 0, {-150, 0, 0, 1}, {-150, -500, 0, 1}, -150, -20, false},
        {"no window", std::nullopt, {-150, 0, 0, 1}, {-150, -500, 0, 1}, -150, -20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        GraphicsSystem::GetInstance()->camera->position.x = 100.0f;
        GraphicsSystem::InjectFramebufferWidth(c.width);
        world.Player(c.player);
        EyeBehavior* eye = FlyingEye(c.eye, 160.0f);
        // Started at the opposite of the expected value, so the check below passes only if the
        // step really writes the flag.
        eye->playerOnRight = !c.playerOnRight;
        world.Frame();
        ExpectAt(eye, c.x, c.y);
        EXPECT_EQ(eye->playerOnRight, c.playerOnRight);
    }
}

TEST_F(EyeTest, CollisionCases)
{
    struct Case {
        const char* what;
        const char* other;
        Vec4 otherAt;  // the eye starts at the origin
        int otherLayer;
        bool dying;
        float x;  // the eye's after the frame
        int nextState;
        std::vector<std::string> cues;
    };
    // The eye has speed 0, so any change in x comes from the collision. Contact with the player
    // throws it 200 units to the far side and asks for Death, while another eye pushes it by 1.
    // Anything not to the right counts as left, so an eye at the same x pushes it to +1.
    const Case cases[] = {
        {"player on the right", "player", {50, 0, 0, 1}, ObjectLayer::Player, false, -200, EyeState::Death,
         {kHitCue}},
        {"player on the left", "player", {-50, 10, 0, 1}, ObjectLayer::Player, false, 200, EyeState::Death,
         {kHitCue}},
        {"dying eyes ignore the player", "player", {50, 0, 0, 1}, ObjectLayer::Player, true, 0, EyeState::Fly, {}},
        {"another eye on the right", "eye_object", {30, 0, 0, 1}, ObjectLayer::Enemy, false, -1, EyeState::Fly, {}},
        {"another eye level with it", "eye_object", {0, 30, 0, 1}, ObjectLayer::Enemy, false, 1, EyeState::Fly, {}},
        {"a dog is nothing to it", "ENEMY_Dog", {30, 0, 0, 1}, ObjectLayer::Enemy, false, 0, EyeState::Fly, {}},
        {"walls do not stop it", "static", {30, 0, 0, 1}, ObjectLayer::Obstacle, false, 0, EyeState::Fly, {}},
        {"a SPELL without a spell", "Spell", {30, 0, 0, 1}, ObjectLayer::Spell, false, 0, EyeState::Fly, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        EyeHitCueArmed = true;  // no eye of an earlier case is left to re-arm it
        EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
        if (std::string(c.other) == "player") {
            world.Player(c.otherAt, 20.0f);
        } else {
            world.Player({kFar, 0, 0, 1});
            world.Thing(c.other, c.otherAt, c.otherLayer);
        }
        // Layer -1 is what a dying eye is given. Setting it by hand shows that the layer alone
        // makes the eye ignore the player, without entering Death.
        if (c.dying) {
            eye->owner->layer = -1;
        }
        world.Frame();
        EXPECT_EQ(TransformOf(eye).position().x, c.x);
        EXPECT_EQ(eye->nextState, c.nextState);
        EXPECT_EQ(Posted(), c.cues);
    }

    // Two eyes at one x: the one told first steps right, the other then
    // finds it on its right and steps left.
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* first = FlyingEye({0, 0, 0, 1});
    EyeBehavior* second = FlyingEye({0, 40, 0, 1});
    world.Frame();
    EXPECT_EQ(TransformOf(first).position().x, 1.0f);
    EXPECT_EQ(TransformOf(second).position().x, -1.0f);
}

TEST_F(EyeTest, RealSpellsHurtByElement)
{
    // Points a spell of damage 2 takes from an eye of health 4.
    constexpr int kLost[4][4] = {
        /* Light */ {2, 2, 2, 2},
        /* Fire */ {2, 0, 4, 1},
        /* Lightning */ {2, 1, 0, 4},
        /* Water */ {2, 4, 1, 0},
    };
    // Fire on a Lightning eye takes 4 of 4: Death, layer -1, and the hit cue followed by the death
    // cue. Fire on a Fire eye takes nothing, so it stays in Fly and posts no cue.
    for (int kind = SpellType::Light; kind <= SpellType::Water; ++kind) {
        for (int element = 0; element < 4; ++element) {
            SCOPED_TRACE("spell " + std::to_string(kind) + " on eye " + std::to_string(element));
            world.Reset();
            EyeDeathCueArmed = true;  // as for the first eye death of a run
            world.Player({kFar, 0, 0, 1});
            EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
            eye->element = element;
            eye->health = 4;
            // Lets the eye enter Fly before the spell exists, so that the next pass holds the hit
            // and the frame after it shows the state entered.
            world.Frame();
            ASSERT_NE(world.CastAt(kind, {0, 0, 0, 1}), nullptr);
            world.Frame();  // the pass
            const int health = 4 - kLost[kind][element];
            EXPECT_EQ(eye->health, health);
            world.Frame();  // the state it asked for
            EXPECT_EQ(eye->state, health == 4 ? EyeState::Fly : health > 0 ? EyeState::Hit : EyeState::Death);
            EXPECT_EQ(eye->owner->layer, health == 0 ? -1 : ObjectLayer::Enemy);
            std::vector<std::string> cues;
            if (health < 4) {
                cues.push_back(kHitCue);
            }
            if (health == 0) {
                cues.push_back(kDeathCue);
            }
            EXPECT_EQ(Posted(), cues);
        }
    }
}

// ---- Class-wide cues -----------------------------------------------------

TEST_F(EyeTest, OneHitCuePerPassAndOneDeathCuePerRun)
{
    // The eyes are 300 units apart, so each Light spell reaches one of them. Both lose 2 points in
    // the same pass, but the first hit lowers the shared flag and the second finds it down, which
    // leaves a single cue in the log.
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* first = FlyingEye({0, 0, 0, 1});
    EyeBehavior* second = FlyingEye({0, 300, 0, 1});
    first->health = second->health = 10;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 300, 0, 1}), nullptr);
    world.Frame();
    EXPECT_EQ(first->health, 8);
    EXPECT_EQ(second->health, 8);
    EXPECT_EQ(Posted(), std::vector<std::string>{kHitCue});
    EXPECT_FALSE(EyeHitCueArmed);
    world.Frame();  // both flash, and each flashing update re-arms the cue
    EXPECT_EQ(first->state, EyeState::Hit);
    EXPECT_TRUE(EyeHitCueArmed);

    // The first death of the run has its cue; no later one, not even in a
    // later game.
    first->health = second->health = 1;
    // A Light spell takes 2 points, enough for an eye with 1 left. The first eye is in its flash
    // at this point, so this also shows that a lethal hit goes from Hit to Death.
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(first->state, EyeState::Death);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kHitCue, kHitCue, kDeathCue}));
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 300, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(second->state, EyeState::Death);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kHitCue, kHitCue, kDeathCue, kHitCue}));

    // Reset() empties the cue log but leaves the death flag down, so only the hit cue is expected
    // below.
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* later = FlyingEye({0, 0, 0, 1});
    later->health = 1;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(later->state, EyeState::Death);
    EXPECT_EQ(Posted(), std::vector<std::string>{kHitCue});
}

// ---- Effects and the player ---------------------------------------------

TEST_F(EyeTest, AurasByElementAndBurstsOfTheHitAndTheDeath)
{
    struct Case {
        int element;
        int auraLayer;  // -1: none
    };
    // The layers do not follow the order of the elements: Lightning (2) uses 27 and Water (3) uses
    // 26. Element 0 has no aura.
    const Case cases[] = {{0, -1}, {1, 25}, {2, 27}, {3, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element));
        world.Reset();
        world.Player({kFar, 0, 0, 1});
        EyeBehavior* eye = FlyingEye({40, 20, 0, 1});
        eye->element = c.element;
        for (int frame = 1; frame <= 4; ++frame) {
            world.Frame();
            // The aura gains one particle a frame and holds at three, so the counts for frames 1
            // to 4 are 1, 2, 3 and 3. Checking the other two layers as well catches an aura that
            // lands on the wrong one.
            for (const int layer : {25, 26, 27}) {
                const std::size_t expected = layer == c.auraLayer ? std::min(frame, 3) : 0;
                EXPECT_EQ(Layer(layer).particles.size(), expected) << "layer " << layer;
            }
        }
        if (c.auraLayer >= 0) {
            EXPECT_EQ(Layer(c.auraLayer).location, TransformOf(eye).position());
        }
    }

    // Layer 7 fires once as the flash starts, 6 and 7 once as the death does.
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* eye = FlyingEye({40, 20, 0, 1});
    // Element 0 keeps aura particles out of this part. With health 4, the first Light hit leaves 2
    // and causes the flash, and the second leaves 0 and causes the death.
    eye->element = 0;
    eye->health = 4;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {40, 20, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(eye->state, EyeState::Hit);
    EXPECT_EQ(SpriteOf(eye).frame, 30);
    EXPECT_EQ(Layer(7).location, (Vec4{40, 20, 0, 1}));
    // Five frames take the flash from cell 30 to 35, and the sixth enters Fly.
    world.Frames(6);
    ASSERT_EQ(eye->state, EyeState::Fly);
    EXPECT_EQ(Layer(7).particles.size(), 1u);
    ASSERT_NE(world.CastAt(SpellType::Light, {40, 20, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(eye->state, EyeState::Death);
    EXPECT_EQ(SpriteOf(eye).frame, 45);
    EXPECT_EQ(Layer(6).location, (Vec4{40, 20, 0, 1}));
    // Three further frames in Death show that its bursts do not repeat with every update. Layer 7
    // then holds two particles, one from the flash and one from the death, while layer 6 holds
    // one.
    world.Frames(3);
    EXPECT_EQ(Layer(6).particles.size(), 1u);
    EXPECT_EQ(Layer(7).particles.size(), 2u);
}

TEST_F(EyeTest, SteersAtTheLastPlayerFoundUntilItsNextStateEntry)
{
    GameObject* player = world.Player({0, -400, 0, 1});
    EyeBehavior* eye = FlyingEye({0, 0, 0, 1}, 160.0f);
    // Enough health to survive the Light hit further down, whose entry into Hit is what looks for
    // the player again.
    eye->health = 10;
    world.Frame();
    ExpectAt(eye, 0, -20);
    player->destroyed = true;
    // At 20 units a frame the eye goes from -20 to -60 here, and to -100 in the two frames after
    // the new player appears at the other side.
    world.Frames(2);
    world.Player({0, 400, 0, 1});
    world.Frames(2);
    ExpectAt(eye, 0, -100);  // still down, at where the removed player stood
    // A hit's entry finds the new player.
    ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(eye).position()), nullptr);
    // This frame's update still steers by the old position and reaches -120; its pass then asks
    // for Hit. Entering Hit in the next frame finds the player at y 400, so that step goes up to
    // -100.
    world.Frame();
    ExpectAt(eye, 0, -120);
    world.Frame();
    ASSERT_EQ(eye->state, EyeState::Hit);
    ExpectAt(eye, 0, -100);
}

// ---- Mended faults -------------------------------------------------------

TEST_F(EyeTest, OnThePlayerTheEyeHoldsStill)
{
    // With eye and player on the same spot the direction has length zero, and normalising it would
    // give NaN. The positions are compared exactly because NaN equals nothing, so it could not
    // slip through.
    world.Player({50, 60, 0, 1});
    EyeBehavior* eye = FlyingEye({50, 60, 0, 1}, 160.0f);
    // Equal x does not count as being on the right, so the step must clear this flag. The second
    // frame then shows the scale for a player on the left, +100.
    eye->playerOnRight = true;
    world.Frame();
    EXPECT_EQ(TransformOf(eye).position(), (Vec4{50, 60, 0, 1}));
    EXPECT_FALSE(eye->playerOnRight);
    world.Frame();
    EXPECT_EQ(TransformOf(eye).position(), (Vec4{50, 60, 0, 1}));
    EXPECT_EQ(TransformOf(eye).scale.x, 100.0f);
}

TEST_F(EyeTest, CuesNeedNoAudioSystem)
{
    // Guards the premise: with an audio system registered, the checks below would prove nothing
    // about running without one.
    ASSERT_EQ(Engine::GetInstance()->GetSystem(SystemType::AudioSystem), nullptr);
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    EXPECT_EQ(eye->audioSystem, nullptr);
    EXPECT_EQ(eye->state, EyeState::Death);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kHitCue, kDeathCue}));
}

TEST_F(EyeTest, HitInThePassWhereTheFlashEndsStrandsNoEye)
{
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
    eye->health = 10;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    // The flash stands at cell 34 after this, one step short of its end at 35.
    world.Frames(6);  // the pass, the flash's first cell, then four more
    ASSERT_EQ(eye->state, EyeState::Hit);
    ASSERT_EQ(AnimationOf(eye).frameIndex, 34);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    // The update asks for Fly when the flash ends, then the pass of the same frame overwrites that
    // with Hit. The eye is already in Hit and its animation has stopped, so waiting for another
    // end of animation would hold it there for good. The frames below require it to reach Fly with
    // a running animation. Two hits of 2 take health from 10 to 6.
    world.Frame();  // the flash ends, and this pass's hit cancels the way back
    EXPECT_FALSE(AnimationOf(eye).running);
    EXPECT_EQ(eye->nextState, EyeState::Hit);
    EXPECT_EQ(eye->health, 6);
    world.Frames(2);
    EXPECT_EQ(eye->state, EyeState::Fly);
    EXPECT_TRUE(AnimationOf(eye).running);
}

TEST_F(EyeTest, PlayerWithoutTransformIsNoPlayer)
{
    // This eye goes through Start and reads a speed of 160, so it would visibly move if it steered
    // at anything.
    world.BarePlayer();
    EyeBehavior* eye = Eye({0, 0, 0, 1});
    world.Frames(3);
    EXPECT_EQ(eye->state, EyeState::Fly);
    EXPECT_EQ(eye->playerObject, nullptr);
    // Nothing runs on: no aura either.
    eye->element = 1;
    world.Frames(2);
    EXPECT_TRUE(Layer(25).particles.empty());
    ExpectAt(eye, 0, 0);
}

TEST_F(EyeTest, NonLethalSpellLaterInThePassKeepsTheContactDeath)
{
    // The player is made before the spell, so its contact comes first in the
    // pass; the spell waits where the contact's jump puts the eye.
    EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
    // The spell takes 2 of the 5 points, so the eye survives it and the hit would by itself ask
    // for Hit. That request must not replace the Death already asked for by the contact. The
    // contact also lowered the cue flag, so the spell adds no second hit cue.
    eye->health = 5;
    world.Player({30, 0, 0, 1}, 20.0f);
    ASSERT_NE(world.CastAt(SpellType::Light, {-200, 0, 0, 1}), nullptr);
    world.Frame();
    EXPECT_EQ(eye->health, 3);
    EXPECT_EQ(eye->nextState, EyeState::Death);
    world.Frame();
    EXPECT_EQ(eye->state, EyeState::Death);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kHitCue, kDeathCue}));
}

TEST_F(EyeTest, DeathOnTheUpdateTheFlyLoopWrapsIsStillAnimated)
{
    world.Player({kFar, 0, 0, 1});
    EyeBehavior* eye = FlyingEye({0, 0, 0, 1});
    world.Frames(2);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frame();  // the pass asks for Death
    Animation& animation = AnimationOf(eye);
    // Puts the wrap of the fly loop in the same update that enters Death. If that wrap were taken
    // for the end of the death animation, the eye would be destroyed at once; instead it must show
    // cell 45 and keep running.
    animation.frameIndex = 6;  // the fly loop's last cell: the next step wraps
    world.Frame();
    ASSERT_EQ(eye->state, EyeState::Death);
    EXPECT_FALSE(eye->owner->destroyed);
    EXPECT_EQ(animation.frameIndex, 45);
    EXPECT_TRUE(animation.running);
}
