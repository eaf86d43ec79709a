#include "DogBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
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
#include "Physics.h"
#include "Random.h"
#include "SpellType.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::Parse;

namespace {

constexpr float kDt = EnemyTestWorld::kDt;
constexpr float kSpeed = 128.0f;  // 16 units a frame
constexpr float kFar = 5000.0f;

// The shipped dog's sheet and collider. Its file animation is a range the
// behaviour never plays, so a run start shows; one cell a frame, so every
// animation ends on a known update whatever played before.
std::string DogFile(bool withAnimation = true)
{
    const std::string animation =
        withAnimation ? R"(, "Animation": {"FrameIndex": 10, "FrameStart": 10, "FrameEnd": 14, "FrameCount": 4,
                           "FrameDuration": 0.125, "IsRunning": true, "IsLooping": true})"
                      : "";
    return R"({"Tag": "ENEMY", "Transform": {"scale-x": 100, "scale-y": 100}, "Physics": {"x": 0, "y": 0},
               "Sprite": {"SpriteSource": {"FileName": "./sprites/Dog.png", "MaxRow": 7, "MaxCol": 10},
                          "FrameIndex": 10)" +
           animation + R"(}, "Collider": {"Type": "Circle", "RadiusOveride": 45}, "Behavior": {"Type": "dog"}})";
}

constexpr const char* kDogStats = R"({"Health": 4, "Speed": 128, "Damage": 2})";

const std::string kDeathCue = "SoundEngine::PostEvent(0x67D68D22, 0)";

class DogTest : public testing::Test {
protected:
    void SetUp() override
    {
        DogSpeed = 150.0f;
        DogWalkAnimStart = true;
        DogDeathCueArmed = true;
        tree.Write("data/ENEMY_Dog.json", DogFile());
        tree.Write("data/design/Stats/Stats_Dog.json", kDogStats);
        world.Reset();
    }

    DogBehavior* Dog(Vec4 at, const std::string& name = "ENEMY_Dog")
    {
        GameObject* object = world.Create(name, at);
        return object ? object->GetComponent<DogBehavior>(ComponentType::Behavior) : nullptr;
    }
    // A dog that skips the wait and runs no re-aim for a long while.
    DogBehavior* ChasingDog(Vec4 at, Vec4 velocity = {})
    {
        DogBehavior* dog = Dog(at);
        dog->nextState = DogState::Chase;
        dog->chaseTimer = 100.0f;
        PhysicsOf(dog).velocity = velocity;
        return dog;
    }

    static Transform& TransformOf(const DogBehavior* dog)
    {
        return *dog->owner->GetComponent<Transform>(ComponentType::Transform);
    }
    static Physics& PhysicsOf(const DogBehavior* dog) { return *dog->owner->GetComponent<Physics>(ComponentType::Physics); }
    static Animation* AnimationOf(const DogBehavior* dog)
    {
        return dog->owner->GetComponent<Animation>(ComponentType::Animation);
    }
    static EmitterLayer& Layer(int n) { return EnemyTestWorld::Layer(n); }
    static std::vector<std::string> Posted() { return EnemyTestWorld::Posted(); }

    TempGameTree tree;
    EnemyTestWorld world{tree};
};

}  // namespace

// ---- Construction --------------------------------------------------------

TEST_F(DogTest, FactoryReadsTheStatsFileAndDrawsOneElementThatClonesShare)
{
    SeedRand(1234);
    const int drawn = Rand() % 4;
    SeedRand(1234);
    world.Objects().LoadArchetype("ENEMY_Dog");
    const GameObject* archetype = world.Objects().FindArchetype("ENEMY_Dog");
    ASSERT_NE(archetype, nullptr);
    const auto* read = archetype->GetComponent<DogBehavior>(ComponentType::Behavior);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->prevState, -1);
    EXPECT_EQ(read->state, -1);
    EXPECT_EQ(read->nextState, DogState::Enter);
    EXPECT_EQ(read->health, 4);
    EXPECT_EQ(read->maxHealth, 4);
    EXPECT_EQ(read->damage, 2);
    EXPECT_EQ(DogSpeed, kSpeed);
    EXPECT_EQ(read->element, drawn);

    // Clones run none of it: a changed file reaches no later dog.
    tree.Write("data/design/Stats/Stats_Dog.json", R"({"Health": 9, "Speed": 64, "Damage": 5})");
    for (int i = 0; i < 2; ++i) {
        const DogBehavior* dog = Dog({0, 0, 0, 1});
        ASSERT_NE(dog, nullptr);
        EXPECT_EQ(dog->element, drawn);
        EXPECT_EQ(dog->health, 4);
        EXPECT_EQ(dog->damage, 2);
    }
    EXPECT_EQ(DogSpeed, kSpeed);
}

TEST_F(DogTest, ReaderTakesIntegerHealthAndDamageAndLeavesWhatIsMissing)
{
    struct Case {
        const char* file;
        int health;
        int damage;
        float speed;
    };
    // Against health 7, damage 3 and DogSpeed 99.
    const Case cases[] = {
        {R"({"Health": 2, "Damage": 4, "Speed": 60.5})", 2, 4, 60.5f},
        {R"({"Health": 2.0, "Damage": 4.5, "Speed": "fast"})", 7, 3, 99},
        {R"({"Health": "2", "Damage": true})", 7, 3, 99},
        {R"({})", 7, 3, 99},
        {R"([1, 2])", 7, 3, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DogBehavior dog;
        dog.health = dog.maxHealth = 7;
        dog.damage = 3;
        DogSpeed = 99.0f;
        dog.Read(Parse(c.file));
        EXPECT_EQ(dog.health, c.health);
        EXPECT_EQ(dog.maxHealth, c.health);
        EXPECT_EQ(dog.damage, c.damage);
        EXPECT_EQ(DogSpeed, c.speed);
    }
}

// ---- States --------------------------------------------------------------

TEST_F(DogTest, WaitsChasesInReAimedLegsFlashesAndDies)
{
    // The player up and to the right, out of reach; two Light hits of 2 on
    // health 4, cast onto the dog after frames 20 and 34.
    world.Player({600, 200, 0, 1});
    DogBehavior* dog = Dog({0, 0, 0, 1});
    ASSERT_NE(dog, nullptr);
    dog->element = 1;
    struct Row {
        int frame;
        int state;
        Vec4 position;
        Vec4 velocity;
        float scaleX;
        int frameStart;  // the animation's range
        int frameEnd;
        int health;
        int layer;
        std::size_t cues;
    };
    const int enemy = ObjectLayer::Enemy;
    const Row rows[] = {
        {1, DogState::Enter, {0, 0, 0, 1}, {}, -100, 10, 14, 4, enemy, 0},  // faces as the last update saw it
        {2, DogState::Pause, {0, 0, 0, 1}, {}, 100, 10, 14, 4, enemy, 0},
        {8, DogState::Pause, {0, 0, 0, 1}, {}, 100, 10, 14, 4, enemy, 0},
        {9, DogState::Chase, {0, 0, 0, 1}, {}, 100, 0, 4, 4, enemy, 0},    // the run starts
        {16, DogState::Chase, {0, 0, 0, 1}, {}, 100, 0, 4, 4, enemy, 0},   // a second standing still
        {17, DogState::Chase, {0, 0, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 0, 4, 4, enemy, 0},
        {18, DogState::Chase, {16, 16, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 0, 4, 4, enemy, 0},
        {21, DogState::Chase, {64, 64, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 0, 4, 2, enemy, 0},
        {22, DogState::Hit, {80, 80, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 34, 39, 2, enemy, 0},
        {27, DogState::Hit, {160, 160, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 34, 39, 2, enemy, 0},
        {28, DogState::Chase, {176, 176, 0, 1}, {kSpeed, kSpeed, 0, 0}, 100, 0, 4, 2, enemy, 0},
        // The timer stood during the hit; now within 70 of the player's y.
        {32, DogState::Chase, {240, 240, 0, 1}, {kSpeed, 0, 0, 0}, 100, 0, 4, 2, enemy, 0},
        {35, DogState::Chase, {288, 240, 0, 1}, {kSpeed, 0, 0, 0}, 100, 0, 4, 0, enemy, 0},
        {36, DogState::Death, {288, 240, 0, 1}, {kSpeed, 0, 0, 0}, 100, 54, 68, 0, -1, 1},
        {49, DogState::Death, {288, 240, 0, 1}, {kSpeed, 0, 0, 0}, 100, 54, 68, 0, -1, 1},
    };
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            world.Frame();
            ++frame;
            if (frame == 20 || frame == 34) {
                ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(dog).position()), nullptr);
            }
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(dog->state, row.state);
        EXPECT_EQ(TransformOf(dog).position(), row.position);
        EXPECT_EQ(PhysicsOf(dog).velocity, row.velocity);
        EXPECT_EQ(TransformOf(dog).scale.x, row.scaleX);
        EXPECT_EQ(TransformOf(dog).scale.y, 100.0f);
        EXPECT_EQ(AnimationOf(dog)->frameStart, row.frameStart);
        EXPECT_EQ(AnimationOf(dog)->frameEnd, row.frameEnd);
        EXPECT_EQ(dog->health, row.health);
        EXPECT_EQ(dog->owner->layer, row.layer);
        EXPECT_EQ(Posted().size(), row.cues);
        EXPECT_FALSE(dog->owner->destroyed);
    }
    EXPECT_EQ(AnimationOf(dog)->frameCount, 5);
    EXPECT_FALSE(AnimationOf(dog)->looping);
    world.Frame();  // 50: the death animation ends
    EXPECT_TRUE(dog->owner->destroyed);
    EXPECT_TRUE(DogDeathCueArmed);
    world.Frame();
    EXPECT_FALSE(world.Live(dog->owner));
    EXPECT_EQ(Posted(), std::vector<std::string>{kDeathCue});
}

TEST_F(DogTest, ReAimSetsEachAxisOnItsOwn)
{
    struct Case {
        const char* what;
        Vec4 offset;  // dog minus player
        float dt;
        float vx;
        float vy;
    };
    const Case cases[] = {
        {"500 left, level", {-500, 0, 0, 0}, kDt, kSpeed, 0},
        {"500 left, 100 below", {-500, -100, 0, 0}, kDt, kSpeed, kSpeed},
        {"50 away on both axes", {-50, 50, 0, 0}, kDt, 0, 0},
        {"exactly 70 counts as far", {-70, 70, 0, 0}, kDt, kSpeed, -kSpeed},
        {"just inside 70", {69.5f, -69.5f, 0, 0}, kDt, 0, 0},
        {"right and above", {300, 300, 0, 0}, kDt, -kSpeed, -kSpeed},
        {"on the player", {0, 0, 0, 0}, kDt, 0, 0},
        // Paused: no direction, so both far axes run negative.
        {"paused, player right and above", {-500, -500, 0, 0}, 0.0f, -kSpeed, -kSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        const Vec4 player{1000, 300, 0, 1};
        world.Player(player);
        // Placed so that this frame's physics step lands it at the offset.
        const Vec4 velocity{8, 8, 0, 0};
        DogBehavior* dog = ChasingDog(player + c.offset - velocity * c.dt, velocity);
        dog->chaseTimer = 0.0f;
        dog->pauseTimer = 0.25f;
        world.Frame(c.dt);
        EXPECT_EQ(PhysicsOf(dog).velocity, (Vec4{c.vx, c.vy, 0, 0}));
        EXPECT_EQ(dog->chaseTimer, 1.0f);
        EXPECT_EQ(dog->pauseTimer, 0.75f);
    }
}

TEST_F(DogTest, CollisionCases)
{
    struct Case {
        const char* what;
        const char* other;
        Vec4 otherAt;  // the dog starts at the origin
        int otherLayer;
        Vec4 velocity;  // the dog's
        bool dying;
        float x;  // the dog's after the frame
        int nextState;
    };
    const int gameplay = ObjectLayer::Gameplay;
    const Case cases[] = {
        {"player on the right", "player", {50, 0, 0, 1}, ObjectLayer::Player, {}, false, -200, DogState::Chase},
        {"player on the left", "player", {-50, 10, 0, 1}, ObjectLayer::Player, {}, false, 200, DogState::Chase},
        {"dying dogs ignore the player", "player", {50, 0, 0, 1}, ObjectLayer::Player, {}, true, 0, DogState::Chase},
        {"a wall sends it back", "static", {30, 0, 0, 1}, ObjectLayer::Obstacle, {kSpeed, 0, 0, 0}, false, 0,
         DogState::Chase},
        {"an eye on the right", "eye_object", {30, 0, 0, 1}, ObjectLayer::Enemy, {}, false, -1, DogState::Chase},
        {"an eye level with it", "eye_object", {0, 30, 0, 1}, ObjectLayer::Enemy, {}, false, 1, DogState::Chase},
        {"another dog on the left", "ENEMY_Dog", {-30, 0, 0, 1}, ObjectLayer::Enemy, {}, false, 1, DogState::Chase},
        {"a tree is nothing to it", "tree", {30, 0, 0, 1}, gameplay, {kSpeed, 0, 0, 0}, false, 16, DogState::Chase},
        {"a SPELL without a spell", "Spell", {30, 0, 0, 1}, ObjectLayer::Spell, {}, false, 0, DogState::Chase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        DogBehavior* dog = ChasingDog({0, 0, 0, 1}, c.velocity);
        if (std::string(c.other) == "player") {
            world.Player(c.otherAt, 20.0f);
        } else {
            world.Player({kFar, 0, 0, 1});
            world.Thing(c.other, c.otherAt, c.otherLayer);
        }
        if (c.dying) {
            dog->owner->layer = -1;
        }
        world.Frame();
        EXPECT_EQ(TransformOf(dog).position().x, c.x);
        EXPECT_EQ(dog->nextState, c.nextState);
        EXPECT_EQ(dog->health, 4);
    }

    // Two dogs at one x: the one told first steps right, the other then
    // finds it on its right and steps left, so they part.
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    DogBehavior* first = ChasingDog({0, 0, 0, 1});
    DogBehavior* second = ChasingDog({0, 40, 0, 1});
    world.Frame();
    EXPECT_EQ(TransformOf(first).position().x, 1.0f);
    EXPECT_EQ(TransformOf(second).position().x, -1.0f);
}

TEST_F(DogTest, RealSpellsHurtByElement)
{
    // Points a spell of damage 2 takes from a dog of health 4.
    constexpr int kLost[4][4] = {
        /* Light */ {2, 2, 2, 2},
        /* Fire */ {2, 0, 4, 1},
        /* Lightning */ {2, 1, 0, 4},
        /* Water */ {2, 4, 1, 0},
    };
    for (int kind = SpellType::Light; kind <= SpellType::Water; ++kind) {
        for (int element = 0; element < 4; ++element) {
            SCOPED_TRACE("spell " + std::to_string(kind) + " on dog " + std::to_string(element));
            world.Reset();
            world.Player({kFar, 0, 0, 1});
            DogBehavior* dog = ChasingDog({0, 0, 0, 1});
            dog->element = element;
            world.Frame();
            ASSERT_NE(world.CastAt(kind, {0, 0, 0, 1}), nullptr);
            world.Frame();  // the pass
            const int health = 4 - kLost[kind][element];
            EXPECT_EQ(dog->health, health);
            world.Frame();  // the state it asked for
            const int state = health == 4 ? DogState::Chase : health > 0 ? DogState::Hit : DogState::Death;
            EXPECT_EQ(dog->state, state);
            EXPECT_EQ(dog->owner->layer, health == 0 ? -1 : ObjectLayer::Enemy);
            EXPECT_EQ(Posted(), health == 0 ? std::vector<std::string>{kDeathCue} : std::vector<std::string>{});
        }
    }
}

// ---- Class-wide values ---------------------------------------------------

TEST_F(DogTest, OneRunStartServesOneDogAndAFurtherHitRestartsTheFlash)
{
    world.Player({kFar, 0, 0, 1});
    DogBehavior* first = Dog({0, 0, 0, 1});
    DogBehavior* second = Dog({0, 200, 0, 1});
    second->health = 10;
    world.Frames(9);
    ASSERT_EQ(first->state, DogState::Chase);
    ASSERT_EQ(second->state, DogState::Chase);
    EXPECT_EQ(AnimationOf(first)->frameStart, 0);
    // The first dog took the shared flag: the second keeps what it showed.
    EXPECT_EQ(AnimationOf(second)->frameStart, 10);
    EXPECT_FALSE(DogWalkAnimStart);

    ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(second).position()), nullptr);
    world.Frames(4);  // the pass, Hit entered, two cells of the flash
    ASSERT_EQ(second->state, DogState::Hit);
    EXPECT_EQ(AnimationOf(second)->frameIndex, 36);
    ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(second).position()), nullptr);
    world.Frames(2);  // the pass, then the flash from its first cell
    EXPECT_EQ(second->state, DogState::Hit);
    EXPECT_EQ(second->health, 6);
    EXPECT_EQ(AnimationOf(second)->frameIndex, 34);

    world.Frames(5);  // the flash's end sets the shared flag again
    ASSERT_EQ(second->nextState, DogState::Chase);
    ASSERT_TRUE(DogWalkAnimStart);
    AnimationOf(first)->frameIndex = 1;
    world.Frame();
    // The first dog, updated first, restarts its run; the second chases on
    // with the flash still looping.
    EXPECT_EQ(AnimationOf(first)->frameIndex, 0);
    EXPECT_EQ(second->state, DogState::Chase);
    EXPECT_EQ(AnimationOf(second)->frameStart, 34);
    EXPECT_EQ(AnimationOf(second)->frameEnd, 39);
    EXPECT_FALSE(DogWalkAnimStart);
}

TEST_F(DogTest, DeathCueWaitsForTheLastDeathToEnd)
{
    world.Player({kFar, 0, 0, 1});
    DogBehavior* first = ChasingDog({0, 0, 0, 1});
    DogBehavior* second = ChasingDog({0, 300, 0, 1});
    first->health = second->health = 1;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);  // the pass, then Death with its cue
    ASSERT_EQ(first->state, DogState::Death);
    EXPECT_EQ(Posted().size(), 1u);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 300, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(second->state, DogState::Death);
    EXPECT_EQ(Posted().size(), 1u);  // the first death still holds the cue
    world.Frames(11);                       // the first death's 14th frame
    EXPECT_FALSE(first->owner->destroyed);
    EXPECT_EQ(Posted().size(), 1u);
    world.Frame();
    // Its end hands the cue on, and the dying second dog, told later in the
    // same frame, takes it.
    EXPECT_TRUE(first->owner->destroyed);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kDeathCue, kDeathCue}));
    EXPECT_FALSE(DogDeathCueArmed);
}

TEST_F(DogTest, EveryStatsReadSetsTheSpeedOfAllDogs)
{
    tree.Write("data/design/Stats/Stats_Dog.json", R"({"Health": 4})");
    world.Objects().LoadArchetype("ENEMY_Dog");
    EXPECT_EQ(DogSpeed, 150.0f);  // missing from every read so far

    tree.Write("data/ENEMY_Hound.json", DogFile());
    tree.Write("data/design/Stats/Stats_Dog.json", R"({"Speed": 64})");
    world.Objects().LoadArchetype("ENEMY_Hound");
    EXPECT_EQ(DogSpeed, 64.0f);

    // A dog of the first file re-aims at the speed the second read left.
    const Vec4 player{1000, 0, 0, 1};
    world.Player(player);
    DogBehavior* dog = ChasingDog({0, 0, 0, 1});
    dog->chaseTimer = 0.0f;
    world.Frame();
    EXPECT_EQ(PhysicsOf(dog).velocity, (Vec4{64, 0, 0, 0}));
}

// ---- Effects and the view ------------------------------------------------

TEST_F(DogTest, AurasByElementAndBurstsOfTheHitAndTheDeath)
{
    struct Case {
        int element;
        int auraLayer;  // -1: none
    };
    const Case cases[] = {{0, -1}, {1, 25}, {2, 27}, {3, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element));
        world.Reset();
        world.Player({kFar, 0, 0, 1});
        DogBehavior* dog = ChasingDog({40, 20, 0, 1});
        dog->element = c.element;
        for (int frame = 1; frame <= 4; ++frame) {
            world.Frame();
            for (const int layer : {25, 26, 27}) {
                // A particle a frame while the layer is below its limit of 3.
                const std::size_t expected = layer == c.auraLayer ? std::min(frame, 3) : 0;
                EXPECT_EQ(Layer(layer).particles.size(), expected) << "layer " << layer;
            }
        }
        if (c.auraLayer >= 0) {
            EXPECT_EQ(Layer(c.auraLayer).location, TransformOf(dog).position());
            EXPECT_EQ(Layer(c.auraLayer).particles.front().origin, TransformOf(dog).position());
        }
    }

    // Layer 7 fires on every frame of the flash, 6 and 7 once more at death.
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    DogBehavior* dog = ChasingDog({40, 20, 0, 1});
    dog->element = 0;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {40, 20, 0, 1}), nullptr);
    world.Frames(2);  // the pass, then the first Hit frame
    ASSERT_EQ(dog->state, DogState::Hit);
    EXPECT_EQ(Layer(7).particleRateCounter, 0);
    EXPECT_EQ(Layer(7).location, TransformOf(dog).position());
    EXPECT_TRUE(Layer(7).particles.empty());
    world.Frames(5);  // the flash's last frame
    ASSERT_EQ(dog->state, DogState::Hit);
    EXPECT_EQ(Layer(7).particles.size(), 5u);
    EXPECT_TRUE(Layer(6).particles.empty());
    world.Frame();  // back to the chase: the last burst spawns, none is asked for
    ASSERT_EQ(dog->state, DogState::Chase);
    EXPECT_EQ(Layer(7).particles.size(), 6u);
    EXPECT_EQ(Layer(7).particleRateCounter, -1);

    TransformOf(dog).SetPosition({90, 20, 0, 1});
    ASSERT_NE(world.CastAt(SpellType::Light, {90, 20, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(dog->state, DogState::Death);
    EXPECT_EQ(Layer(6).location, (Vec4{90, 20, 0, 1}));
    EXPECT_EQ(Layer(7).location, (Vec4{90, 20, 0, 1}));
    world.Frames(3);
    EXPECT_EQ(Layer(6).particles.size(), 1u);
    EXPECT_EQ(Layer(7).particles.size(), 7u);
}

TEST_F(DogTest, EmittersWithoutTheLayersAreLeftAlone)
{
    for (const int count : {8, 5}) {
        SCOPED_TRACE(std::to_string(count) + " layers");
        tree.Write("data/particleEmitter_greenLevel.json", EnemyTestWorld::EmitterFile(count));
        world.Reset();
        world.Player({kFar, 0, 0, 1});
        DogBehavior* dog = ChasingDog({0, 0, 0, 1});
        dog->element = 1;
        dog->health = 1;
        world.Frame();
        ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
        world.Frames(17);
        EXPECT_TRUE(dog->owner->destroyed);
        EXPECT_EQ(SceneEmitter->layers.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(Layer(count - 1).particles.size(), count == 8 ? 1u : 0u);
    }
}

TEST_F(DogTest, OnlyTheLeftBoundWraps)
{
    struct Case {
        const char* what;
        std::optional<int> width;
        float x;
        float dt;
        float after;
    };
    // Camera at x 100: a 400-pixel framebuffer gives the band -100 .. 300.
    const Case cases[] = {
        {"left of the band", 400, -150, kDt, 300},
        {"on the left bound", 400, -100, kDt, -100},
        {"right of the band", 400, 350, kDt, 350},
        {"also while paused", 400, -150, 0.0f, 300},
        {"minimised window", 0, -150, kDt, -150},
        {"no window", std::nullopt, -150, kDt, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Reset();
        GraphicsSystem::GetInstance()->camera->position.x = 100.0f;
        GraphicsSystem::InjectFramebufferWidth(c.width);
        world.Player({kFar, 0, 0, 1});
        DogBehavior* dog = ChasingDog({c.x, 0, 0, 1});
        world.Frame(c.dt);
        EXPECT_EQ(TransformOf(dog).position().x, c.after);
    }
}

TEST_F(DogTest, WithoutAPlayerTimersStandAndPhysicsMovesOn)
{
    GameObject* player = world.Player({1000, 0, 0, 1});
    DogBehavior* dog = ChasingDog({0, 0, 0, 1}, {kSpeed, 0, 0, 0});
    dog->chaseTimer = 0.5f;
    world.Frame();
    ASSERT_TRUE(dog->playerOnRight);
    player->destroyed = true;
    for (int frame = 0; frame < 3; ++frame) {
        world.Frame();
        EXPECT_EQ(TransformOf(dog).scale.x, 100.0f);  // the flag of the last update with a player
    }
    EXPECT_EQ(dog->chaseTimer, 0.375f);
    EXPECT_EQ(TransformOf(dog).position().x, 64.0f);

    // A dog made now enters, but waits for a player to begin its pause.
    DogBehavior* waiting = Dog({0, 100, 0, 1});
    world.Frames(3);
    EXPECT_EQ(waiting->state, DogState::Enter);
    EXPECT_EQ(waiting->nextState, DogState::Enter);

    // Paused with a player: faces left from the second paused frame on.
    world.Player({1000, 0, 0, 1});
    world.Frame();
    EXPECT_EQ(waiting->nextState, DogState::Pause);
    world.Frame(0.0f);
    EXPECT_EQ(TransformOf(dog).scale.x, 100.0f);
    world.Frame(0.0f);
    EXPECT_EQ(TransformOf(dog).scale.x, -100.0f);
    EXPECT_EQ(TransformOf(waiting).scale.x, -100.0f);
    EXPECT_EQ(dog->chaseTimer, 0.25f);
    EXPECT_EQ(waiting->pauseTimer, 0.75f);
}

// ---- Mended faults -------------------------------------------------------

TEST_F(DogTest, NoDirectionTakesNoNotANumberPath)
{
    // Only circles and no emitter here, so nothing else in the frame makes
    // an invalid operation that would hide one of the dog's.
    world.Reset(false);
    world.Player({300, 300, 0, 1}, 20.0f);
    DogBehavior* onPlayer = ChasingDog({300, 300, 0, 1});
    DogBehavior* paused = ChasingDog({-500, -500, 0, 1});
    onPlayer->chaseTimer = paused->chaseTimer = 0.0f;
    onPlayer->playerOnRight = paused->playerOnRight = true;
    std::feclearexcept(FE_ALL_EXCEPT);
    world.Frame(0.0f);
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
    EXPECT_FALSE(onPlayer->playerOnRight);
    EXPECT_FALSE(paused->playerOnRight);
    EXPECT_EQ(PhysicsOf(paused).velocity, (Vec4{-kSpeed, -kSpeed, 0, 0}));
    // Back onto the player (the contact pushed it off), at a real step.
    TransformOf(onPlayer).SetPosition({300, 300, 0, 1});
    onPlayer->chaseTimer = 0.0f;
    std::feclearexcept(FE_ALL_EXCEPT);
    world.Frame();
    EXPECT_FALSE(std::fetestexcept(FE_INVALID));
    EXPECT_EQ(PhysicsOf(onPlayer).velocity, (Vec4{0, 0, 0, 0}));
}

TEST_F(DogTest, CuesNeedNoAudioSystem)
{
    ASSERT_EQ(Engine::GetInstance()->GetSystem(SystemType::AudioSystem), nullptr);
    world.Player({kFar, 0, 0, 1});
    DogBehavior* dog = ChasingDog({0, 0, 0, 1});
    dog->health = 1;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    EXPECT_EQ(dog->audioSystem, nullptr);
    EXPECT_EQ(Posted(), std::vector<std::string>{kDeathCue});
}

TEST_F(DogTest, HitAndDeathEndWithoutARunningAnimation)
{
    // Without an Animation the flash and the death end on their first frame.
    tree.Write("data/ENEMY_Dog.json", DogFile(false));
    world.Reset();
    world.Player({kFar, 0, 0, 1});
    DogBehavior* bare = ChasingDog({0, 0, 0, 1});
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    EXPECT_EQ(bare->state, DogState::Hit);
    EXPECT_EQ(bare->nextState, DogState::Chase);
    world.Frame();
    EXPECT_EQ(bare->state, DogState::Chase);
    ASSERT_NE(world.CastAt(SpellType::Light, TransformOf(bare).position()), nullptr);
    world.Frames(2);
    EXPECT_EQ(bare->state, DogState::Death);
    EXPECT_TRUE(bare->owner->destroyed);
    EXPECT_TRUE(DogDeathCueArmed);

    // A death that ends while there is no player: the dog goes once a player is back.
    tree.Write("data/ENEMY_Dog.json", DogFile());
    world.Reset();
    GameObject* player = world.Player({kFar, 0, 0, 1});
    DogBehavior* dog = ChasingDog({0, 0, 0, 1});
    dog->health = 1;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(2);
    ASSERT_EQ(dog->state, DogState::Death);
    player->destroyed = true;
    world.Frames(20);
    EXPECT_FALSE(AnimationOf(dog)->running);
    EXPECT_FALSE(dog->owner->destroyed);
    world.Player({kFar, 0, 0, 1});
    world.Frame();
    EXPECT_TRUE(dog->owner->destroyed);
}

TEST_F(DogTest, DogRemovedWhileDyingGivesTheCueBack)
{
    world.Player({kFar, 0, 0, 1});
    DogBehavior* first = ChasingDog({0, 0, 0, 1});
    DogBehavior* second = ChasingDog({0, 300, 0, 1});
    first->health = second->health = 1;
    world.Frame();
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frames(3);
    ASSERT_EQ(Posted().size(), 1u);
    first->owner->destroyed = true;  // as a scene change leaves it
    world.Frame();
    ASSERT_FALSE(world.Live(first->owner));
    EXPECT_TRUE(DogDeathCueArmed);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 300, 0, 1}), nullptr);
    world.Frames(2);
    EXPECT_EQ(Posted(), (std::vector<std::string>{kDeathCue, kDeathCue}));
}

TEST_F(DogTest, PlayerWithoutTransformIsNoPlayer)
{
    world.BarePlayer();
    DogBehavior* dog = Dog({0, 0, 0, 1});
    world.Frames(3);
    EXPECT_EQ(dog->state, DogState::Enter);
    EXPECT_EQ(dog->nextState, DogState::Enter);
    EXPECT_EQ(dog->pauseTimer, 0.75f);
}

TEST_F(DogTest, DeathOnTheUpdateTheRunLoopWrapsIsStillAnimated)
{
    world.Player({kFar, 0, 0, 1});
    DogBehavior* dog = ChasingDog({0, 0, 0, 1});
    dog->health = 1;
    world.Frames(2);
    ASSERT_NE(world.CastAt(SpellType::Light, {0, 0, 0, 1}), nullptr);
    world.Frame();  // the pass asks for Death
    Animation& animation = *AnimationOf(dog);
    animation.frameIndex = 3;  // the run loop's last cell: the next step wraps
    world.Frame();
    ASSERT_EQ(dog->state, DogState::Death);
    EXPECT_FALSE(dog->owner->destroyed);
    EXPECT_EQ(animation.frameIndex, 54);
    EXPECT_TRUE(animation.running);
}
