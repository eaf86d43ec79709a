/*
 * Drives the boss through a game world one frame at a time and checks its states, health, hit
 * countdown, cues, collisions and death. The HoCTest fixture creates the boss; the tests then cast
 * spells at it or place objects on it and run frames. A touch is handled after the updates of its
 * frame, so health drops in that frame and the state follows on the next one. HoCHitTimer,
 * HoCDeathCueArmed and HoCDefeated belong to no single boss, so a test that plays several
 * independent cases calls Reset between them.
 */
#include "HoCBehavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Animation.h"
#include "BossLevelWorld.h"
#include "ObjectLayer.h"
#include "Physics.h"
#include "SkullyBehavior.h"
#include "Spell.h"
#include "SpellElement.h"
#include "SpellType.h"
#include "Transform.h"

using namespace boss_level;

namespace {

// The fixture boss stands at (600, -380); its effects sit at its feet.
const Vec4 kEffects{540, -505, 0, 1};

class HoCTest : public World {
public:
    // The default spot is the one kEffects is worked out from, so a test that checks the effect
    // layers has to leave the boss there.
    GameObject* CreateBoss(Vec4 at = {600, -380, 0, 1})
    {
        GameObject* boss = Create("ENEMY_HoC");
        TransformOf(boss).SetPosition(at);
        return boss;
    }
    // Of and At dereference what they look up, so the object must have a HoCBehavior or a
    // Transform respectively.
    static HoCBehavior& Of(const GameObject* object) { return *Behaviour<HoCBehavior>(object); }
    static Vec4 At(const GameObject* object) { return TransformOf(object).position(); }
    // A new run's class-wide values, between cases of one test.
    void Reset()
    {
        // The player is spared, so one AddPlayer at the top of a test serves all its cases.
        for (GameObject* object : objects->objects) {
            object->destroyed = object->name != "player";
        }
        // The frame runs before the values below are restored, so nothing that happens in it can
        // carry over into the next case; the same holds for cues.
        Frame();
        HoCDefeated = false;
        HoCBehavior::HoCDeathCueArmed = true;
        HoCBehavior::HoCHitTimer = HoCBehavior::HoCHitTime;
        ClearCues();
    }
};

}  // namespace

TEST_F(HoCTest, StatesOverFrames)
{
    AddPlayer();
    GameObject* boss = CreateBoss();
    const HoCBehavior& behaviour = Of(boss);
    const Animation& animation = *AnimationOf(boss);
    // Creation alone enters no state. The first update brings in Start, and with it the 50 health.
    EXPECT_EQ(behaviour.state, -1);
    EXPECT_EQ(behaviour.nextState, HoCState::Start);
    EXPECT_EQ(behaviour.health, 0);
    EXPECT_EQ(behaviour.element, SpellElement::None);

    struct Row {
        int frame;
        bool cast;  // a Light spell (2) lands in this frame's pass
        int state;
        int health;
        float hitTimer;
        int frameStart;
        int frameEnd;
        float frameDuration;
    };
    // Until the first hit has ended the file's loop (0.15 s) runs; the hit
    // shows cell 4 alone for 0.2 s (four updates), then Idle plays 0 to 3 at
    // 0.1 s.
    const Row rows[] = {
        {1, false, HoCState::Start, 50, 0.2f, 0, 4, 0.15f},   {2, false, HoCState::Idle, 50, 0.2f, 0, 4, 0.15f},
        {3, true, HoCState::Idle, 48, 0.2f, 0, 4, 0.15f},     {4, false, HoCState::Hit, 48, 0.1375f, 4, 4, 0.2f},
        {5, false, HoCState::Hit, 48, 0.075f, 4, 4, 0.2f},    {6, false, HoCState::Hit, 48, 0.0125f, 4, 4, 0.2f},
        {7, false, HoCState::Hit, 48, 0.2f, 4, 4, 0.2f},      {8, false, HoCState::Idle, 48, 0.2f, 0, 4, 0.1f},
        {9, false, HoCState::Idle, 48, 0.2f, 0, 4, 0.1f},
    };
    // A frame lasts 0.0625 s. The spell lands in frame 3 and takes 2 of the 50 health. Frame 4
    // enters Hit and counts 0.2 down to 0.1375. Frame 7 takes 0.0125 below zero, which puts the
    // timer back to 0.2 and asks for Idle, entered in frame 8.
    for (const Row& row : rows) {
        if (row.cast) {
            CastAt(SpellType::Light, At(boss));
        }
        // A fired layer reads 0, so -1 marks one that was left alone since this line.
        Layer(28).particleRateCounter = -1;
        Frame();
        EXPECT_EQ(behaviour.state, row.state) << "frame " << row.frame;
        EXPECT_EQ(behaviour.health, row.health) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(HoCBehavior::HoCHitTimer, row.hitTimer) << "frame " << row.frame;
        EXPECT_EQ(animation.frameStart, row.frameStart) << "frame " << row.frame;
        EXPECT_EQ(animation.frameEnd, row.frameEnd) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(animation.frameDuration, row.frameDuration) << "frame " << row.frame;
        // Layer 28 fires on entering Hit only.
        EXPECT_EQ(Layer(28).particleRateCounter, row.frame == 4 ? 0 : -1) << "frame " << row.frame;
    }
    EXPECT_EQ(behaviour.maxHealth, HoCBehavior::kHealth);
    EXPECT_EQ(behaviour.damage, 1);
    EXPECT_EQ(behaviour.element, SpellElement::Light);
    EXPECT_EQ(animation.frameCount, 4);
    EXPECT_TRUE(animation.looping && animation.running);
    // The three layers sit at the boss's position moved by (-60, -125): 600 - 60 = 540 and -380 -
    // 125 = -505.
    for (const int n : {28, 29, 30}) {
        EXPECT_EQ(Layer(n).location, kEffects) << n;
    }
    EXPECT_EQ(Cues(), std::vector<std::string>{kHitCue});
    EXPECT_FALSE(boss->destroyed);
}

TEST_F(HoCTest, NoDesignFileIsRead)
{
    // Both values differ from the built-in 50 and 1, so a boss that took them from the file would
    // show it.
    tree.Write("data/design/Stats/Stats_HoC.json", R"({"Health": 5, "Damage": 4})");
    GameObject* boss = CreateBoss();
    Frame();
    EXPECT_EQ(Of(boss).health, 50);
    EXPECT_EQ(Of(boss).damage, 1);

    // Its reader takes the dog's keys, integers only, when called.
    HoCBehavior reader;
    // 2.5 is no integer, so damage keeps its 1, while the single Health key sets both health and
    // maxHealth.
    const auto document = emitter_test::Parse(R"({"Health": 7, "Damage": 2.5})");
    reader.Read(document);
    EXPECT_EQ(reader.health, 7);
    EXPECT_EQ(reader.maxHealth, 7);
    EXPECT_EQ(reader.damage, 1);
}

TEST_F(HoCTest, CollisionCases)
{
    // Tagged SPELL but without a Behavior block, so the touch finds no spell to take damage from.
    tree.Write("data/spell_dud.json",
               R"({"Tag": "SPELL", "Transform": {}, "Collider": {"Type": "Circle", "RadiusOveride": 10}})");
    AddPlayer();
    struct Case {
        const char* what;
        int health;  // set before the touch
        std::function<void(HoCTest&, GameObject*)> touch;
        int healthAfter;
        int stateAfter;  // entered on the next update
        int hitCues;
        float xMoved;  // in the frame of the touch, the boss moving right at 1 a frame
    };
    const auto spell = [](int kind) {
        return [kind](HoCTest& test, GameObject* boss) { test.CastAt(kind, At(boss)); };
    };
    // The offset picks the side of the touch: 50 is right of the boss, -50 left of it, and 0 right
    // on top.
    const auto object = [](const char* name, float dx) {
        return [name, dx](HoCTest& test, GameObject* boss) {
            TransformOf(test.Create(name)).SetPosition(At(boss) + Vec4{dx, 0, 0, 0});
        };
    };
    // The last column adds the boss's own step of 1 and the push. A wall cancels the step, an eye
    // on the right pushes 1 left (1 - 1 = 0), and an eye on the left pushes 1 right (1 + 1 = 2).
    // Spells, the dud and the shot do not push, so the step of 1 remains.
    const Case cases[] = {
        {"a spell that leaves health", 50, spell(SpellType::Fire), 47, HoCState::Hit, 1, 1},
        {"the killing spell also posts the hit cue", 3, spell(SpellType::Fire), 0, HoCState::Death, 1, 1},
        {"a wall puts it back", 50, object("static", 50), 50, HoCState::Idle, 0, 0},
        {"an eye on its right pushes it left", 50, object("eye_object", 50), 50, HoCState::Idle, 0, 0},
        {"an eye on its left pushes it right", 50, object("eye_object", -50), 50, HoCState::Idle, 0, 2},
        {"another boss on its right", 50, object("ENEMY_HoC", 50), 50, HoCState::Idle, 0, 0},
        {"a SPELL object that is no spell", 50, object("spell_dud", 0), 50, HoCState::Idle, 0, 1},
        {"a shot", 50, object("ENEMY_SkullyShot", 0), 50, HoCState::Idle, 0, 1},
    };
    for (const Case& c : cases) {
        GameObject* boss = CreateBoss();
        // The first update enters Start, which sets health, and the second enters Idle; health can
        // be overwritten only after that.
        Frames(2);
        ASSERT_EQ(Of(boss).state, HoCState::Idle) << c.what;
        Of(boss).health = c.health;
        // 16 units a second over a frame of 0.0625 s give the step of 1.
        boss->GetComponent<Physics>(ComponentType::Physics)->velocity = {16, 0, 0, 0};
        const float x = At(boss).x;
        c.touch(*this, boss);
        Frame();
        EXPECT_FLOAT_EQ(At(boss).x - x, c.xMoved) << c.what;
        EXPECT_EQ(Of(boss).health, c.healthAfter) << c.what;
        EXPECT_EQ(Count(kHitCue), c.hitCues) << c.what;
        // The flag is set by the touch itself, one update before the Death state is entered.
        EXPECT_EQ(Of(boss).dead, c.stateAfter == HoCState::Death) << c.what;
        Frame();
        EXPECT_EQ(Of(boss).state, c.stateAfter) << c.what;
        Reset();
    }
}

TEST_F(HoCTest, EverySpellHurtsItsLightWithItsPlainDamage)
{
    AddPlayer();
    struct Case {
        int kind;
        int health;
        int healthAfter;
        int state;
    };
    // The plain damage is 2 for Light, 3 for Fire, 4 for Lightning and 5 for Water. The last row
    // shows the floor: 4 - 5 ends at 0, not at -1.
    const Case cases[] = {
        {SpellType::Light, 50, 48, HoCState::Hit},     {SpellType::Fire, 50, 47, HoCState::Hit},
        {SpellType::Lightning, 50, 46, HoCState::Hit}, {SpellType::Water, 50, 45, HoCState::Hit},
        {SpellType::Light, 2, 0, HoCState::Death},     {SpellType::Water, 4, 0, HoCState::Death},
    };
    for (const Case& c : cases) {
        const std::string what = "spell " + std::to_string(c.kind) + " on health " + std::to_string(c.health);
        GameObject* boss = CreateBoss();
        Frames(2);
        Of(boss).health = c.health;
        CastAt(c.kind, At(boss));
        Frame();
        EXPECT_EQ(Of(boss).health, c.healthAfter) << what;
        Frame();
        EXPECT_EQ(Of(boss).state, c.state) << what;
        // With a player in the world, the same update that enters Death also marks the boss
        // destroyed and raises HoCDefeated.
        EXPECT_EQ(boss->destroyed, c.state == HoCState::Death) << what;
        EXPECT_EQ(HoCDefeated, c.state == HoCState::Death) << what;
        // The hit cue belongs to the frame of the touch and the death cue to the update after it,
        // so their order is fixed.
        const std::vector<std::string> cues =
            c.state == HoCState::Death ? std::vector<std::string>{kHitCue, kDeathCue} : std::vector<std::string>{kHitCue};
        EXPECT_EQ(Cues(), cues) << what;
        Reset();
    }
}

TEST_F(HoCTest, SeventeenFireSpellsKillIt)
{
    AddPlayer();
    GameObject* boss = CreateBoss();
    Frames(2);
    // Sixteen hits leave 50 - 48 = 2, and the seventeenth stops at 0 although it deals 3.
    for (int hit = 1; hit <= 17; ++hit) {
        CastAt(SpellType::Fire, At(boss));
        Frame();
        EXPECT_EQ(Of(boss).health, hit < 17 ? 50 - 3 * hit : 0) << hit;
        // Out of Hit again before the next one.
        Frames(6);
    }
    EXPECT_TRUE(boss->destroyed);
    EXPECT_EQ(Count(kHitCue), 17);
    EXPECT_EQ(Count(kDeathCue), 1);
}

TEST_F(HoCTest, AFurtherHitRestartsTheHitCellButNotTheCountdown)
{
    AddPlayer();
    GameObject* boss = CreateBoss();
    Frames(2);
    CastAt(SpellType::Light, At(boss));
    // The spell lands in the first frame and Hit is entered in the second, which leaves the
    // countdown at 0.1375.
    Frames(2);
    ASSERT_EQ(Of(boss).state, HoCState::Hit);
    // Parked on a range of its own, so a restart shows.
    Animation& animation = *AnimationOf(boss);
    Layer(28).particleRateCounter = -1;
    animation.Play(7, 9, 7, true);
    // At a full second per cell the parked animation cannot advance by itself in the frames below,
    // so a return to cell 4 can come only from the restart.
    animation.frameDuration = 1.0f;
    animation.delay = 1.0f;
    CastAt(SpellType::Light, At(boss));
    Frame();
    // The countdown goes on from 0.1375 to 0.075 and then 0.0125; a hit that restarted it would
    // show 0.2 less one step.
    EXPECT_FLOAT_EQ(HoCBehavior::HoCHitTimer, 0.075f);
    Frame();
    EXPECT_EQ(animation.frameIndex, 4);
    EXPECT_EQ(animation.frameStart, 4);
    EXPECT_EQ(animation.frameEnd, 4);
    EXPECT_FLOAT_EQ(animation.frameDuration, 0.2f);
    EXPECT_FLOAT_EQ(HoCBehavior::HoCHitTimer, 0.0125f);
    // Still at the marker, so the second hit did not enter Hit again.
    EXPECT_EQ(Layer(28).particleRateCounter, -1);
    Frame();
    EXPECT_EQ(Of(boss).nextState, HoCState::Idle);
    EXPECT_EQ(Of(boss).health, 46);
    EXPECT_EQ(Count(kHitCue), 2);
}

TEST_F(HoCTest, BossesShareOneHitCountdown)
{
    AddPlayer();
    GameObject* a = CreateBoss({600, -380, 0, 1});
    GameObject* b = CreateBoss({1600, -380, 0, 1});
    Frames(2);
    CastAt(SpellType::Light, At(a));
    CastAt(SpellType::Light, At(b));
    Frame();
    struct Row {
        int a;
        int b;
        float timer;
    };
    // Both count the one timer down; B, updated second, finds it run out and
    // sets it back, so A's hit lasts a fresh 0.2 s more.
    const Row rows[] = {
        {HoCState::Hit, HoCState::Hit, 0.075f},   {HoCState::Hit, HoCState::Hit, 0.2f},
        {HoCState::Hit, HoCState::Idle, 0.1375f}, {HoCState::Hit, HoCState::Idle, 0.075f},
        {HoCState::Hit, HoCState::Idle, 0.0125f}, {HoCState::Hit, HoCState::Idle, 0.2f},
        {HoCState::Idle, HoCState::Idle, 0.2f},
    };
    int frame = 0;
    // In row 1, A takes the timer from 0.2 to 0.1375 and B takes it on to 0.075. In row 2, A
    // leaves 0.0125 and B runs it out, resets it and asks for Idle. From row 3 only A counts, so
    // it needs four more updates before it runs out in row 6.
    for (const Row& row : rows) {
        Frame();
        ++frame;
        EXPECT_EQ(Of(a).state, row.a) << "frame " << frame;
        EXPECT_EQ(Of(b).state, row.b) << "frame " << frame;
        EXPECT_FLOAT_EQ(HoCBehavior::HoCHitTimer, row.timer) << "frame " << frame;
    }
}

TEST_F(HoCTest, WithoutAPlayerItDiesButStaysAndStillTakesHits)
{
    // A "player" without a Transform counts as none.
    GameObject* broken = AddPlayer(false);
    ASSERT_NE(broken, nullptr);
    ASSERT_TRUE(broken->components.empty());
    GameObject* boss = CreateBoss();
    Frames(2);
    CastAt(SpellType::Light, At(boss));
    Frames(3);
    // A hit state does not end either.
    EXPECT_EQ(Of(boss).state, HoCState::Hit);
    // Still at its full value although Hit has been running: without a player nothing counts it
    // down.
    EXPECT_FLOAT_EQ(HoCBehavior::HoCHitTimer, 0.2f);

    Of(boss).health = 1;
    CastAt(SpellType::Light, At(boss));
    Frames(2);
    EXPECT_EQ(Of(boss).state, HoCState::Death);
    // Entering Death takes the boss off its layer and switches its effects on, but destruction,
    // HoCDefeated and the death cue wait for a player.
    EXPECT_EQ(boss->layer, ObjectLayer::Unset);
    EXPECT_TRUE(Layer(29).isActive);
    EXPECT_TRUE(Layer(30).isActive);
    EXPECT_FALSE(boss->destroyed);
    EXPECT_FALSE(HoCDefeated);

    // Dying, it still takes hits, each with its cue; off the ENEMY layer it
    // no longer stops the spell, so that one hits again in every pass.
    CastAt(SpellType::Light, At(boss));
    Frame();
    EXPECT_EQ(Count(kHitCue), 3);
    Frame();
    EXPECT_EQ(Count(kHitCue), 4);
    for (GameObject* spell : Live("Spell")) {
        spell->destroyed = true;
    }
    EXPECT_FALSE(boss->destroyed);
    EXPECT_EQ(Count(kDeathCue), 0);

    // The first update that finds a player ends it.
    broken->destroyed = true;
    // This archetype has no components. Were it kept, the next player would be made from it and
    // count as none again.
    std::erase(objects->archetypes, objects->FindArchetype("player"));
    AddPlayer();
    Frame();
    EXPECT_TRUE(boss->destroyed);
    EXPECT_TRUE(HoCDefeated);
    EXPECT_EQ(Count(kDeathCue), 1);
}

TEST_F(HoCTest, TheDeathCuePlaysOncePerRun)
{
    AddPlayer();
    // There is no Reset between the two bosses: the first death leaves HoCDeathCueArmed false, so
    // the second one posts its hit cue only.
    for (int boss = 0; boss < 2; ++boss) {
        GameObject* object = CreateBoss();
        Frames(2);
        Of(object).health = 1;
        CastAt(SpellType::Light, At(object));
        Frames(2);
        EXPECT_TRUE(object->destroyed) << boss;
    }
    EXPECT_EQ(Cues(), (std::vector<std::string>{kHitCue, kDeathCue, kHitCue}));
    EXPECT_FALSE(HoCBehavior::HoCDeathCueArmed);
}

TEST_F(HoCTest, TheBossTakesTheSkulliesAlong)
{
    AddPlayer();
    // One skully made before the boss and one after it, at their own heights.
    GameObject* before = Create("ENEMY_Skully");
    GameObject* boss = CreateBoss();
    GameObject* after = Create("ENEMY_Skully");
    TransformOf(after).SetPosition({300, -320, 0, 1});
    Frames(2);
    Of(boss).health = 1;
    CastAt(SpellType::Light, At(boss));
    Frame();
    // Drops the hit cue of the killing spell, so the check below sees only what the boss's death
    // posts.
    ClearCues();
    Frame();
    ASSERT_TRUE(boss->destroyed);
    ASSERT_TRUE(HoCDefeated);
    EXPECT_EQ(Cues(), std::vector<std::string>{kDeathCue});

    // Each asks for Death on its next update and enters it on the one after.
    Frames(2);
    for (GameObject* skully : {before, after}) {
        EXPECT_EQ(Behaviour<SkullyBehavior>(skully)->state, SkullyState::Death);
        EXPECT_EQ(skully->layer, ObjectLayer::Unset);
    }
    // The cap of 100 frames only keeps a skully that never finishes dying from hanging the test.
    for (int i = 0; i < 100 && !(before->destroyed && after->destroyed); ++i) {
        Frame();
    }
    EXPECT_TRUE(before->destroyed);
    EXPECT_TRUE(after->destroyed);
    Frame();
    EXPECT_TRUE(Live("ENEMY_Skully").empty());
    EXPECT_TRUE(Live("ENEMY_HoC").empty());

    // And every skully of the rest of the run.
    GameObject* late = Create("ENEMY_Skully");
    for (int i = 0; i < 100 && !late->destroyed; ++i) {
        Frame();
    }
    EXPECT_TRUE(late->destroyed);
}

TEST_F(HoCTest, AnEmitterWithoutTheBossLayersIsSkipped)
{
    AddPlayer();
    // With 28 layers the highest index is 27, so the boss's layers 28, 29 and 30 are all absent.
    UseEmitter(28);
    GameObject* boss = CreateBoss();
    Frames(2);
    Of(boss).health = 3;
    CastAt(SpellType::Light, At(boss));
    Frames(3);
    EXPECT_EQ(Of(boss).state, HoCState::Hit);
    // Health is 3 - 2 = 1 here, so the next Light spell kills, this time with no emitter at all.
    SceneEmitter = nullptr;
    CastAt(SpellType::Light, At(boss));
    Frames(2);
    EXPECT_TRUE(boss->destroyed);
}

TEST_F(HoCTest, CuesNeedNoAudioSystem)
{
    ASSERT_EQ(Engine::GetInstance()->GetSystem(SystemType::AudioSystem), nullptr);
    AddPlayer();
    GameObject* boss = CreateBoss();
    Frames(2);
    EXPECT_EQ(Of(boss).audioSystem, nullptr);
    Of(boss).health = 1;
    CastAt(SpellType::Light, At(boss));
    Frames(2);
    EXPECT_EQ(Cues(), (std::vector<std::string>{kHitCue, kDeathCue}));
}
