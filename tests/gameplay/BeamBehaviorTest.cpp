/*
 * Steps beam shots through a small game world and checks their states, motion, lifetime, look,
 * stats and collisions. A shot comes either from a skully's own Shoot or straight from Create, and
 * Frame then advances everything by a sixteenth of a second. Frame counts matter: a new shot needs
 * one frame to launch and take its look, and a destroyed object leaves the world a frame after it
 * is marked. Travel speed and element are static, so a key press or a stats read reaches beyond
 * one shot.
 */
#include "BeamBehavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Animation.h"
#include "BossLevelWorld.h"
#include "Engine.h"
#include "ObjectLayer.h"
#include "Physics.h"
#include "PlatformInput.h"
#include "SkullyBehavior.h"
#include "Spell.h"
#include "SpellType.h"
#include "Transform.h"

using namespace boss_level;

namespace {

constexpr const char* kShot = SkullyBehavior::kShotName;

class BeamTest : public World {
public:
    // A skully at (100, -400) that has run its Start state, and a shot it
    // spat through the skully's own Shoot.
    GameObject* ShotFromSkully()
    {
        if (!skully) {
            AddPlayer();
            skully = Create("ENEMY_Skully");
            Frame();
            // Only the shots made here.
            Behaviour<SkullyBehavior>(skully)->fireTimer = 1e9f;
        }
        // Set on each call, so a shot starts from the same place whatever the skully did in the
        // frames between.
        TransformOf(skully).SetPosition({100, -400, 0, 1});
        const std::size_t before = Live(kShot).size();
        Behaviour<SkullyBehavior>(skully)->Shoot();
        const std::vector<GameObject*> shots = Live(kShot);
        // Takes the last live shot as the new one, which relies on Live listing new objects last.
        // If Shoot made nothing the count is unchanged, and the result is null instead of an older
        // shot.
        return shots.size() > before ? shots.back() : nullptr;
    }
    static BeamBehavior& Of(const GameObject* object) { return *Behaviour<BeamBehavior>(object); }
    static Physics& PhysicsOf(const GameObject* object) { return *object->GetComponent<Physics>(ComponentType::Physics); }
    // Down and up before the next poll: the key reads released.
    static void Tap(int key)
    {
        PlatformInput::Get().KeyDown(key);
        PlatformInput::Get().KeyUp(key);
    }

    // Null until the first ShotFromSkully. GoogleTest builds a new fixture for each test, so no
    // skully carries over.
    GameObject* skully = nullptr;
};

}  // namespace

TEST_F(BeamTest, StatesOverFrames)
{
    GameObject* shot = ShotFromSkully();
    ASSERT_NE(shot, nullptr);
    const Animation& animation = *AnimationOf(shot);
    // Each row is the state after that many frames. In the first, -800 / 16 takes x from 50 to 0
    // and 8 / 16 takes y from -400 to -399.5. The move uses the old velocity although the row
    // already shows the launch's -128, which first counts in frame 2: -128 / 16 = -8.
    struct Row {
        int frame;
        int state;
        float x;
        float y;
        float vx;
        float vy;
        float lifeTimer;
    };
    // The skully's -800 (and the file's y of 8) move it once; the Launch
    // then sets -FireTravelSpeed, 8 a frame, and no y.
    const Row rows[] = {
        {0, BeamState::Made, 50, -400, -800, 8, 10},
        {1, BeamState::Launch, 0, -399.5f, -128, 0, 9.9375f},
        {2, BeamState::Flying, -8, -399.5f, -128, 0, 9.875f},
        {3, BeamState::Flying, -16, -399.5f, -128, 0, 9.8125f},
    };
    int frame = 0;
    for (const Row& row : rows) {
        for (; frame < row.frame; ++frame) {
            Frame();
        }
        EXPECT_EQ(Of(shot).state, row.state) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(X(shot), row.x) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(Y(shot), row.y) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(PhysicsOf(shot).velocity.x, row.vx) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(PhysicsOf(shot).velocity.y, row.vy) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(Of(shot).lifeTimer, row.lifeTimer) << "frame " << row.frame;
        // Before its first update the shot has not chosen its look, so row 0 is left out.
        if (row.frame >= 1) {
            // The fire look, from the first update on.
            EXPECT_EQ(animation.frameStart, 9) << "frame " << row.frame;
            EXPECT_EQ(animation.frameEnd, 12) << "frame " << row.frame;
            EXPECT_EQ(animation.frameCount, 4) << "frame " << row.frame;
            EXPECT_TRUE(animation.running && animation.looping) << "frame " << row.frame;
            EXPECT_FALSE(Of(shot).animStart) << "frame " << row.frame;
        }
    }
    // Ten seconds are 160 updates: destroyed by the 160th, removed at the next.
    for (; frame < 159; ++frame) {
        Frame();
    }
    // 159 updates leave 10 - 159 / 16 = 0.0625 seconds, which the 160th uses up. Sixteenths are
    // exact in binary, so no rounding can shift the frame.
    EXPECT_FALSE(shot->destroyed);
    Frame();
    EXPECT_TRUE(shot->destroyed);
    Frame();
    EXPECT_TRUE(Live(kShot).empty());
}

TEST_F(BeamTest, EveryShotReadsTheSkullyStats)
{
    const BeamBehavior made;
    EXPECT_EQ(made.prevState, BeamState::Made);
    EXPECT_EQ(made.state, BeamState::Made);
    EXPECT_EQ(made.nextState, BeamState::Launch);
    EXPECT_EQ(made.damage, kFireDamage);
    EXPECT_EQ(made.element, -1);
    EXPECT_FLOAT_EQ(BeamBehavior::BeamTravelSpeed, kFireTravelSpeed);

    struct Case {
        const char* stats;  // null: no file
        int damage;
        float speed;
    };
    // FireDMG must be an integer, so 4.5 gives 1, while the speed may be a fraction such as 50.5.
    // A missing key, a string, a text cut short and a missing file all end at damage 1 or speed
    // 200.
    const Case cases[] = {
        {R"({"FireDMG": 4, "FireTravelSpeed": 300})", 4, 300},
        {R"({"FireDMG": 4.5, "FireTravelSpeed": "fast"})", 1, 200},
        {R"({"FireTravelSpeed": 50.5})", 1, 50.5f},
        {R"({"FireDMG": )", 1, 200},
        {nullptr, 1, 200},
    };
    for (const Case& c : cases) {
        // The speed is static and outlives a case. Starting from 200 keeps the 300 or 50.5 of an
        // earlier row out of this one's result.
        BeamBehavior::BeamTravelSpeed = 200.0f;
        if (c.stats) {
            tree.Write("data/design/Stats/Stats_Skully.json", c.stats);
        } else {
            tree.Remove("data/design/Stats/Stats_Skully.json");
        }
        // A clone is a fresh shot that reads the file again and copies nothing.
        BeamBehavior source;
        // These four values differ from those of a fresh shot, so any field that Clone copied
        // would show below.
        source.lifeTimer = 1.0f;
        source.animStart = false;
        source.state = BeamState::Flying;
        source.damage = 99;
        const auto clone = source.Clone();
        const auto* copy = dynamic_cast<const BeamBehavior*>(clone.get());
        ASSERT_NE(copy, nullptr);
        const std::string what = c.stats ? c.stats : "no file";
        EXPECT_EQ(copy->damage, c.damage) << what;
        EXPECT_FLOAT_EQ(BeamBehavior::BeamTravelSpeed, c.speed) << what;
        EXPECT_FLOAT_EQ(copy->lifeTimer, 10.0f) << what;
        EXPECT_TRUE(copy->animStart) << what;
        EXPECT_EQ(copy->state, BeamState::Made) << what;
        EXPECT_EQ(copy->nextState, BeamState::Launch) << what;
    }

    // So shots cloned from one archetype follow the file as it is now.
    tree.Write("data/design/Stats/Stats_Skully.json", R"({"FireDMG": 5})");
    GameObject* first = Create(kShot);
    tree.Write("data/design/Stats/Stats_Skully.json", R"({"FireDMG": 6})");
    GameObject* second = Create(kShot);
    // Damage belongs to each shot: the first keeps its 5 after the second has read 6.
    EXPECT_EQ(Of(first).damage, 5);
    EXPECT_EQ(Of(second).damage, 6);
}

TEST_F(BeamTest, DevelopmentKeysSetTheSwitchAndTheLookOfNewShots)
{
    GameObject* fire = ShotFromSkully();
    Frame();
    struct Step {
        int key;
        std::string element;  // the switch set
        int beamElement;
        int frameStart;  // of a shot made after the key
        int frameEnd;
    };
    // V follows C and sets the same element, so only the cues show that V was read. Z comes last
    // and brings the element back to 0, which the final check relies on.
    const Step steps[] = {
        {'X', kWaterSwitch, 1, 1, 4},
        {'C', kLightningSwitch, 2, 5, 8},
        {'V', kLightningSwitch, 2, 5, 8},
        {'Z', kFireSwitch, 0, 9, 12},
    };
    std::vector<GameObject*> shots = {fire};
    for (const Step& step : steps) {
        // Drops what earlier steps and shots recorded, so the list below holds this key's switches
        // alone.
        ClearCues();
        Tap(step.key);
        Frame();
        // Read in every live shot's update: one switch per shot.
        EXPECT_EQ(Cues(), std::vector<std::string>(shots.size(), step.element)) << char(step.key);
        EXPECT_EQ(BeamBehavior::BeamElement, step.beamElement) << char(step.key);
        // Made after the key's frame, so it first counts at the next key: the four steps expect 1,
        // 2, 3 and 4 switches.
        GameObject* shot = ShotFromSkully();
        Frame();
        EXPECT_EQ(AnimationOf(shot)->frameStart, step.frameStart) << char(step.key);
        EXPECT_EQ(AnimationOf(shot)->frameEnd, step.frameEnd) << char(step.key);
        shots.push_back(shot);
    }
    // Shots keep the look they took on their first update.
    EXPECT_EQ(AnimationOf(fire)->frameStart, 9);
    EXPECT_EQ(AnimationOf(shots[1])->frameStart, 1);

    // A held key does nothing; without a shot, neither does a release.
    ClearCues();
    PlatformInput::Get().KeyDown('X');
    Frames(3);
    PlatformInput::Get().KeyUp('X');
    // No frame runs between the key going up and this loop, so the release is first polled when
    // every shot is already marked destroyed.
    for (GameObject* shot : shots) {
        shot->destroyed = true;
    }
    Frames(2);
    Tap('C');
    Frame();
    EXPECT_TRUE(Cues().empty());
    // Had the release of X or the tap of C been acted on, this would be 1 or 2.
    EXPECT_EQ(BeamBehavior::BeamElement, 0);
}

TEST_F(BeamTest, WithoutInputAShotStandsStill)
{
    auto& systems = Engine::GetInstance()->systems;
    // Only the pointer leaves the list; the input object lives on and is put back at the end.
    std::erase(systems, static_cast<ISystem*>(&*input));
    GameObject* shot = Create(kShot);
    Tap('X');
    Frames(3);
    // Launched (OnEnter needs no input) but neither timed nor given its look.
    EXPECT_EQ(Of(shot).state, BeamState::Flying);
    EXPECT_FLOAT_EQ(Of(shot).lifeTimer, 10.0f);
    EXPECT_TRUE(Of(shot).animStart);
    EXPECT_TRUE(Cues().empty());
    // It returns at the end of the list and not at its old place, so a frame added after this
    // could run the systems in another order.
    systems.push_back(&*input);
}

TEST_F(BeamTest, CollisionCases)
{
    struct Case {
        const char* what;
        // Puts something at the given point and returns the object, so the loop can treat plain
        // objects and cast spells alike.
        std::function<GameObject*(BeamTest&, Vec4)> touch;
        bool destroyed;
    };
    // Builds a touch function for a named object. It captures only the name's pointer, so the text
    // must outlive the table, as the literals and kShot do.
    const auto object = [](const char* name) {
        return [name](BeamTest& test, Vec4 at) {
            GameObject* other = test.Create(name);
            TransformOf(other).SetPosition(at);
            return other;
        };
    };
    const Case cases[] = {
        {"an eye", object("eye_object"), true},
        {"a wall", object("static"), false},
        {"another shot", object(kShot), false},
        {"a skully", object("ENEMY_Skully"), false},
        {"a spell", [](BeamTest& test, Vec4 at) { return test.CastAt(SpellType::Light, at)->owner; }, false},
    };
    for (const Case& c : cases) {
        GameObject* shot = Create(kShot);
        // Launches the shot first, so the velocity check below compares with the launch speed.
        Frame();
        GameObject* other = c.touch(*this, TransformOf(shot).position());
        Frame();
        EXPECT_EQ(shot->destroyed, c.destroyed) << c.what;
        // No contact turns or slows the shot, not even the eye that destroys it.
        EXPECT_FLOAT_EQ(PhysicsOf(shot).velocity.x, -kFireTravelSpeed) << c.what;
        if (other->name == "Spell") {
            // The shot is an ENEMY object: the spell bursts on it.
            EXPECT_EQ(Behaviour<Spell>(other)->nextState, SpellType::Dying);
            EXPECT_EQ(Layer(8).particleRateCounter, 0);
        }
        // Only flags are set, so the list does not change under the loop. The frame after it
        // removes the objects, and nothing left over can touch the next case's shot.
        for (GameObject* live : objects->objects) {
            live->destroyed = true;
        }
        Frame();
    }
}

TEST_F(BeamTest, CuesNeedNoAudioSystem)
{
    // The test proves nothing if an audio system is present, so it stops here in that case.
    ASSERT_EQ(Engine::GetInstance()->GetSystem(SystemType::AudioSystem), nullptr);
    GameObject* shot = Create(kShot);
    Frame();
    EXPECT_EQ(Of(shot).audioSystem, nullptr);
    // The shot is already live, because a key release without one posts no switch.
    Tap('Z');
    Frame();
    EXPECT_EQ(Cues(), std::vector<std::string>{kFireSwitch});
}
