#include "SkullyBehavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animation.h"
#include "AudioSystem.h"
#include "BossLevelWorld.h"
#include "GraphicsSystem.h"
#include "HoCBehavior.h"
#include "ObjectLayer.h"
#include "Physics.h"
#include "Random.h"
#include "Spell.h"
#include "SpellElement.h"
#include "SpellType.h"
#include "Sprite.h"
#include "Transform.h"

using namespace boss_level;

namespace {

constexpr const char* kShot = SkullyBehavior::kShotName;

class SkullyTest : public World {
protected:
    GameObject* CreateSkully(int element = SpellElement::Light)
    {
        GameObject* object = Create("ENEMY_Skully");
        if (object) {
            Behaviour<SkullyBehavior>(object)->element = element;
        }
        return object;
    }
    static SkullyBehavior& Of(const GameObject* object) { return *Behaviour<SkullyBehavior>(object); }
    static Vec4 At(const GameObject* object) { return TransformOf(object).position(); }

    // Seeds the random generator so that the next draw of `rand` % 100 is a
    // shot (or not): the Shoot update draws first in its frame.
    static void SeedNextDraw(bool shoots)
    {
        for (unsigned seed = 1;; ++seed) {
            SeedRand(seed);
            if ((Rand() % 100 % 3 == 0) == shoots) {
                SeedRand(seed);
                return;
            }
        }
    }
    // Runs until the skully's next update is its Shoot update, then that one.
    void RunThroughShoot(const GameObject* skully, bool shoots)
    {
        for (int i = 0; i < 100 && !(Of(skully).state == SkullyState::Idle && Of(skully).nextState == SkullyState::Shoot);
             ++i) {
            Frame();
        }
        ASSERT_EQ(Of(skully).nextState, SkullyState::Shoot);
        SeedNextDraw(shoots);
        Frame();
        ASSERT_EQ(Of(skully).state, SkullyState::Shoot);
    }
    // Removes every live object but the player, and arms the class-wide cue.
    void Clear()
    {
        for (GameObject* object : objects->objects) {
            object->destroyed = object->name != "player";
        }
        Frame();
        SkullyBehavior::SkullyDeathCueArmed = true;
        ClearCues();
    }
};

}  // namespace

TEST_F(SkullyTest, StatesOverFrames)
{
    AddPlayer();
    GameObject* skully = CreateSkully();
    ASSERT_NE(skully, nullptr);
    const Animation& animation = *AnimationOf(skully);
    const Sprite& sprite = *skully->GetComponent<Sprite>(ComponentType::Sprite);
    auto& physics = *skully->GetComponent<Physics>(ComponentType::Physics);

    // Firerate 0.25 at 1/16 s a frame: four updates of countdown, one that
    // finds it run out, one in Shoot.
    enum Draw { None, Shot, Miss };
    struct Row {
        int frame;
        Draw draw;  // how the update in Shoot draws
        int state;
        float fireTimer;
        float y;
        int shots;
    };
    // Down 4 a frame; from frame 6 on also the 5/16 that the velocity of
    // (5, 5) given before it moves in that frame.
    const Row rows[] = {
        {1, None, SkullyState::Start, 0.25f, -404, 0},
        {2, None, SkullyState::Idle, 0.1875f, -408, 0},
        {3, None, SkullyState::Idle, 0.125f, -412, 0},
        {4, None, SkullyState::Idle, 0.0625f, -416, 0},
        {5, None, SkullyState::Idle, 0.0f, -420, 0},
        {6, None, SkullyState::Idle, 0.25f, -423.6875f, 0},
        {7, Shot, SkullyState::Shoot, 0.25f, -427.6875f, 1},
        {8, None, SkullyState::Idle, 0.1875f, -431.6875f, 1},
        {12, None, SkullyState::Idle, 0.25f, -447.6875f, 1},
        {13, Miss, SkullyState::Shoot, 0.25f, -451.6875f, 1},
        {14, None, SkullyState::Idle, 0.1875f, -455.6875f, 1},
    };
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            if (frame + 1 == row.frame && row.draw != None) {
                SeedNextDraw(row.draw == Shot);
            }
            if (frame + 1 == 6) {
                physics.velocity = {5, 5, 0, 0};
            }
            Frame();
            ++frame;
        }
        const SkullyBehavior& behaviour = Of(skully);
        EXPECT_EQ(behaviour.state, row.state) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(behaviour.fireTimer, row.fireTimer) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(Y(skully), row.y) << "frame " << row.frame;
        EXPECT_EQ(Live(kShot).size(), static_cast<std::size_t>(row.shots)) << "frame " << row.frame;
        if (row.frame == 6) {
            // The update that finds the countdown run out stops the skully.
            EXPECT_EQ(physics.velocity.x, 0.0f);
            EXPECT_EQ(physics.velocity.y, 0.0f);
        }
        if (row.frame == 2 || row.frame == 8 || row.frame == 14) {
            // Every entry into Idle restarts the idle loop at cell 0.
            EXPECT_EQ(animation.frameStart, 0) << "frame " << row.frame;
            EXPECT_EQ(animation.frameEnd, 6) << "frame " << row.frame;
            EXPECT_TRUE(animation.looping && animation.running) << "frame " << row.frame;
            EXPECT_EQ(animation.frameIndex, 0) << "frame " << row.frame;
            EXPECT_EQ(sprite.frame, 0) << "frame " << row.frame;
        }
    }
    // The file's stats, over the Start state's 50.
    EXPECT_EQ(Of(skully).health, kSkullyHealth);
    EXPECT_EQ(Of(skully).maxHealth, kSkullyHealth);
    EXPECT_EQ(Of(skully).damage, 2);
    EXPECT_FLOAT_EQ(SkullyBehavior::SkullySpeed, kSkullySpeed);
    // One attempt, one fire switch and one shot event; the miss is silent.
    EXPECT_EQ(Cues(), (std::vector<std::string>{kFireSwitch, kShotCue}));
}

TEST_F(SkullyTest, ConstructionAndStartValues)
{
    GameObject* skully = CreateSkully(SpellElement::None);
    const SkullyBehavior& behaviour = Of(skully);
    EXPECT_EQ(behaviour.prevState, -1);
    EXPECT_EQ(behaviour.state, -1);
    EXPECT_EQ(behaviour.nextState, SkullyState::Start);
    EXPECT_EQ(behaviour.health, 1);
    EXPECT_EQ(behaviour.maxHealth, 1);
    EXPECT_FLOAT_EQ(behaviour.fireInterval, 0.75f);
    EXPECT_EQ(behaviour.damage, 1);
    EXPECT_EQ(behaviour.cachedAnimation, nullptr);

    // Without a stats file the Start state's 50 stands.
    tree.Remove("data/design/Stats/Stats_Skully.json");
    Frame();
    EXPECT_EQ(behaviour.health, 50);
    EXPECT_EQ(behaviour.maxHealth, 50);
    EXPECT_FLOAT_EQ(behaviour.fireTimer, 0.75f);
    EXPECT_GE(behaviour.element, 0);
    EXPECT_LE(behaviour.element, 3);
    EXPECT_EQ(behaviour.cachedAnimation, AnimationOf(skully));
    EXPECT_EQ(behaviour.cachedSprite, skully->GetComponent<Sprite>(ComponentType::Sprite));
}

TEST_F(SkullyTest, TheFactoryEntersOnceEarlyOnlyToFindTheAudioSystem)
{
    auto& systems = Engine::GetInstance()->systems;
    systems.push_back(AudioSystem::GetInstance());
    GameObject* skully = Create("ENEMY_Skully");
    const SkullyBehavior& behaviour = Of(skully);
    // Before any update: found, and nothing else done.
    EXPECT_EQ(behaviour.audioSystem, AudioSystem::GetInstance());
    EXPECT_EQ(behaviour.state, -1);
    EXPECT_EQ(behaviour.nextState, SkullyState::Start);
    EXPECT_EQ(behaviour.health, 1);
    EXPECT_EQ(behaviour.cachedAnimation, nullptr);
    EXPECT_EQ(behaviour.element, SpellElement::None);
    Frame();
    EXPECT_EQ(behaviour.state, SkullyState::Start);
    EXPECT_EQ(behaviour.health, kSkullyHealth);
    std::erase(systems, static_cast<ISystem*>(AudioSystem::GetInstance()));
}

TEST_F(SkullyTest, StatsKeysCountOnlyWithTheirTypes)
{
    struct Case {
        const char* stats;
        int health;
        int damage;
        float speed;
        float firerate;
    };
    const Case cases[] = {
        {R"({"Health": 7, "Damage": 3, "Speed": 20, "Firerate": 2})", 7, 3, 20, 2},
        {R"({"Health": 7.5, "Damage": "3", "Speed": 20.5, "Firerate": 1})", 50, 1, 20.5f, 1},
        {R"({"Speed": true, "Firerate": null})", 50, 1, 50, 0.75f},
        {R"([1, 2])", 50, 1, 50, 0.75f},
        {R"({"Health": )", 50, 1, 50, 0.75f},
    };
    for (const Case& c : cases) {
        SkullyBehavior::SkullySpeed = 50.0f;
        tree.Write("data/design/Stats/Stats_Skully.json", c.stats);
        GameObject* skully = CreateSkully();
        Frame();
        const SkullyBehavior& behaviour = Of(skully);
        EXPECT_EQ(behaviour.health, c.health) << c.stats;
        EXPECT_EQ(behaviour.maxHealth, c.health) << c.stats;
        EXPECT_EQ(behaviour.damage, c.damage) << c.stats;
        EXPECT_FLOAT_EQ(SkullyBehavior::SkullySpeed, c.speed) << c.stats;
        EXPECT_FLOAT_EQ(behaviour.fireInterval, c.firerate) << c.stats;
        EXPECT_FLOAT_EQ(behaviour.fireTimer, c.firerate) << c.stats;
        skully->destroyed = true;
        Frame();
    }
}

TEST_F(SkullyTest, PatrolTurnsAtMinusFiveHundredAndMinusThreeHundred)
{
    GameObject* skully = CreateSkully();
    TransformOf(skully).SetPosition({300, -252, 0, 1});
    struct Row {
        int frame;
        float y;
    };
    // Down 4 a frame until -500, then up until -300, then down again.
    const Row rows[] = {{1, -256}, {62, -500}, {63, -496}, {112, -300}, {113, -304}, {150, -452}};
    int frame = 0;
    for (const Row& row : rows) {
        for (; frame < row.frame; ++frame) {
            Frame();
        }
        EXPECT_FLOAT_EQ(Y(skully), row.y) << "frame " << row.frame;
    }
}

TEST_F(SkullyTest, PatrolFlagsAreSharedSoSkulliesSteerEachOther)
{
    // A is in the middle of the band, B near its floor; both move down.
    GameObject* a = CreateSkully();
    GameObject* b = CreateSkully();
    TransformOf(a).SetPosition({300, -400, 0, 1});
    TransformOf(b).SetPosition({400, -496, 0, 1});
    struct Row {
        float a;
        float b;
    };
    // B reaches -500 in frame 1 and turns both in frame 2, after A (updated
    // first) has stepped down once more; from frame 3 A climbs with B.
    const Row rows[] = {{-404, -500}, {-408, -496}, {-404, -492}, {-400, -488}};
    for (const Row& row : rows) {
        Frame();
        EXPECT_FLOAT_EQ(Y(a), row.a);
        EXPECT_FLOAT_EQ(Y(b), row.b);
    }
    EXPECT_TRUE(SkullyBehavior::SkullyMovingUp);
    EXPECT_FALSE(SkullyBehavior::SkullyMovingDown);
}

TEST_F(SkullyTest, CollisionCases)
{
    tree.Write("data/spell_dud.json",
               R"({"Tag": "SPELL", "Transform": {}, "Collider": {"Type": "Circle", "RadiusOveride": 10}})");
    struct Case {
        const char* what;
        int health;  // set before the touch
        bool bossDefeated;
        std::function<void(SkullyTest&, Vec4)> touch;
        int healthAfter;
        int stateAfter;  // the state entered on the next update
        bool layerUnset;
    };
    const auto spell = [](int kind) {
        return [kind](SkullyTest& test, Vec4 at) { test.CastAt(kind, at); };
    };
    const auto object = [](const char* name) {
        return [name](SkullyTest& test, Vec4 at) { TransformOf(test.Create(name)).SetPosition(at); };
    };
    const Case cases[] = {
        {"a spell that leaves health", 10, false, spell(SpellType::Light), 8, SkullyState::Hit, false},
        {"a spell that takes the rest", 2, false, spell(SpellType::Light), 0, SkullyState::Death, true},
        {"a spell beyond what is left", 1, false, spell(SpellType::Water), 0, SkullyState::Death, true},
        {"an enemy", 10, false, object("eye_object"), 10, SkullyState::Idle, false},
        {"a wall", 10, false, object("static"), 10, SkullyState::Idle, false},
        {"a SPELL object that is no spell", 10, false, object("spell_dud"), 10, SkullyState::Idle, false},
        {"a spell on a skully dying with the boss", 10, true, spell(SpellType::Light), 10, SkullyState::Death, true},
    };
    for (const Case& c : cases) {
        GameObject* skully = CreateSkully(SpellElement::Light);
        Frames(2);
        ASSERT_EQ(Of(skully).state, SkullyState::Idle) << c.what;
        Of(skully).health = c.health;
        if (c.bossDefeated) {
            HoCDefeated = true;
            Frames(2);
            ASSERT_EQ(skully->layer, ObjectLayer::Unset) << c.what;
        }
        c.touch(*this, At(skully));
        Frame();
        EXPECT_EQ(Of(skully).health, c.healthAfter) << c.what;
        Frame();
        EXPECT_EQ(Of(skully).state, c.stateAfter) << c.what;
        EXPECT_EQ(skully->layer == ObjectLayer::Unset, c.layerUnset) << c.what;
        HoCDefeated = false;
        Clear();
    }
}

TEST_F(SkullyTest, SpellsHurtByElement)
{
    constexpr int N = 0;  // no damage
    // Points lost from 10 by the fixture spells (Light 2, Fire 3, Lightning 4,
    // Water 5); rows by spell, columns by the skully's element.
    constexpr int kLost[4][4] = {
        /* Light */ {2, 2, 2, 2},
        /* Fire */ {3, N, 6, 1},
        /* Lightning */ {4, 1, N, 8},
        /* Water */ {5, 10, 1, N},
    };
    for (int kind = SpellType::Light; kind <= SpellType::Water; ++kind) {
        for (int element = SpellElement::Light; element <= SpellElement::Water; ++element) {
            const std::string what = "spell " + std::to_string(kind) + " on skully " + std::to_string(element);
            GameObject* skully = CreateSkully(element);
            Frames(2);
            CastAt(kind, At(skully));
            Frame();
            const int lost = kLost[kind][element];
            EXPECT_EQ(Of(skully).health, kSkullyHealth - lost) << what;
            Frame();
            const int expected = lost == 0 ? SkullyState::Idle
                                           : (lost == kSkullyHealth ? SkullyState::Death : SkullyState::Hit);
            EXPECT_EQ(Of(skully).state, expected) << what;
            EXPECT_EQ(Count(kDeathCue), expected == SkullyState::Death ? 1 : 0) << what;
            Clear();
        }
    }
}

TEST_F(SkullyTest, HitAndDeathPlayTheirCellsAndFireTheirBursts)
{
    GameObject* skully = CreateSkully(SpellElement::Light);
    Frames(2);
    TransformOf(skully).SetPosition({320, -400, 0, 1});
    CastAt(SpellType::Light, At(skully));
    Frame();
    Frame();  // enters Hit, then patrols down 4
    const Animation& animation = *AnimationOf(skully);
    const Sprite& sprite = *skully->GetComponent<Sprite>(ComponentType::Sprite);
    ASSERT_EQ(Of(skully).state, SkullyState::Hit);
    EXPECT_EQ(animation.frameStart, 48);
    EXPECT_EQ(animation.frameEnd, 52);
    EXPECT_FALSE(animation.looping);
    EXPECT_EQ(sprite.frame, 48);
    EXPECT_EQ(Layer(7).location, (Vec4{320, -404, 0, 1}));
    EXPECT_EQ(Layer(7).particleRateCounter, 0);
    EXPECT_EQ(Layer(6).particleRateCounter, -1);

    // Further hits while in Hit do not restart it.
    Layer(7).particleRateCounter = -1;
    Frame();
    const int cell = animation.frameIndex;
    CastAt(SpellType::Light, At(skully));
    Frames(2);
    EXPECT_EQ(Of(skully).health, kSkullyHealth - 4);
    EXPECT_EQ(animation.frameIndex, cell + 1);
    EXPECT_EQ(Layer(7).particleRateCounter, -1);

    // Wait for the end of the hit, back in Idle, then kill it.
    for (int i = 0; i < 40 && Of(skully).state != SkullyState::Idle; ++i) {
        Frame();
    }
    ASSERT_EQ(Of(skully).state, SkullyState::Idle);
    Of(skully).health = 1;
    const float y = Y(skully);
    CastAt(SpellType::Light, At(skully));
    Frame();
    Frame();
    ASSERT_EQ(Of(skully).state, SkullyState::Death);
    EXPECT_EQ(skully->layer, ObjectLayer::Unset);
    EXPECT_EQ(animation.frameStart, 72);
    EXPECT_EQ(animation.frameEnd, 95);
    EXPECT_FLOAT_EQ(animation.frameDuration, 0.075f);
    EXPECT_EQ(sprite.frame, 72);
    // The patrol moved it once more in the update of the killing hit, not after.
    EXPECT_FLOAT_EQ(Y(skully), y - 4);
    for (const int n : {6, 7}) {
        EXPECT_EQ(Layer(n).location, At(skully)) << n;
        EXPECT_EQ(Layer(n).particleRateCounter, 0) << n;
    }
    EXPECT_EQ(Count(kDeathCue), 1);

    // 23 cells at 0.075 s: gone after about 1.7 s, the cue posted once.
    int frames = 0;
    while (!skully->destroyed && frames < 100) {
        Frame();
        ++frames;
        EXPECT_FLOAT_EQ(Y(skully), y - 4);
    }
    EXPECT_TRUE(skully->destroyed);
    EXPECT_GE(frames, 26);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(Count(kDeathCue), 1);
    EXPECT_TRUE(SkullyBehavior::SkullyDeathCueArmed);
    Frame();
    EXPECT_TRUE(Live("ENEMY_Skully").empty());
}

TEST_F(SkullyTest, AuraByElementOnEveryUpdate)
{
    struct Case {
        int element;
        int layer;  // -1: none
    };
    const Case cases[] = {{SpellElement::Light, -1}, {SpellElement::Fire, 25}, {SpellElement::Water, 26},
                          {SpellElement::Lightning, 27}};
    for (const Case& c : cases) {
        UseEmitter(31);
        GameObject* skully = CreateSkully(c.element);
        Frames(3);
        for (int layer = 25; layer <= 27; ++layer) {
            // Cooldown 0: one particle on each of the three updates.
            EXPECT_EQ(Layer(layer).particles.size(), layer == c.layer ? 3u : 0u) << c.element << " " << layer;
        }
        if (c.layer >= 0) {
            EXPECT_EQ(Layer(c.layer).location, At(skully));
            EXPECT_EQ(Layer(c.layer).particleRateCounter, 0);
        }
        // An emitter without the aura layers, and none at all, are skipped.
        UseEmitter(25);
        Frame();
        SceneEmitter = nullptr;
        Frame();
        EXPECT_EQ(Of(skully).state, SkullyState::Idle);
        Clear();
    }
}

TEST_F(SkullyTest, ShotAttemptsByWhatExists)
{
    enum Player { NoPlayer, PlayerWithoutTransform, PlayerOk };
    enum ShotFileState { Fine, Missing, Broken };
    struct Case {
        const char* what;
        Player player;
        ShotFileState file;
        int objects;  // "ENEMY_SkullyShot" objects afterwards
        bool placed;  // the one object is a shot where it starts
    };
    const Case cases[] = {
        {"no player", NoPlayer, Fine, 0, false},
        // Counts as no player.
        {"a player without a Transform", PlayerWithoutTransform, Fine, 0, false},
        {"no shot file", PlayerOk, Missing, 0, false},
        // An unparsable file gives an object without components: neither
        // launched nor placed, and nothing breaks.
        {"a broken shot file", PlayerOk, Broken, 1, false},
        {"a shot", PlayerOk, Fine, 1, true},
    };
    for (const Case& c : cases) {
        for (const char* name : {"player", kShot}) {
            std::erase(objects->archetypes, objects->FindArchetype(name));
        }
        if (c.file == Fine) {
            tree.Write("data/ENEMY_SkullyShot.json", ShotFile());
        } else if (c.file == Missing) {
            tree.Remove("data/ENEMY_SkullyShot.json");
        } else {
            tree.Write("data/ENEMY_SkullyShot.json", R"({"Tag": "ENEMY", "Transform": {)");
        }
        if (c.player != NoPlayer) {
            AddPlayer(c.player == PlayerOk);
        }
        GameObject* skully = CreateSkully();
        ClearCues();
        RunThroughShoot(skully, true);
        EXPECT_EQ(Cues(), (std::vector<std::string>{kFireSwitch, kShotCue})) << c.what;
        const std::vector<GameObject*> shots = Live(kShot);
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(c.objects)) << c.what;
        if (c.objects == 1) {
            EXPECT_EQ(shots[0]->components.empty(), !c.placed) << c.what;
        }
        if (c.placed) {
            // 50 to the left, then the shot's first frame at -800 and its
            // file's y velocity of 8.
            EXPECT_EQ(X(shots[0]), 300 - 50 - 800 * kDt) << c.what;
            EXPECT_EQ(Y(shots[0]), Y(skully) + 8 * kDt) << c.what;
        }
        for (GameObject* object : objects->objects) {
            object->destroyed = true;
        }
        Frame();
    }
}

TEST_F(SkullyTest, EveryUpdateAfterTheBossFallsAsksForDeath)
{
    GameObject* old = CreateSkully();
    Frames(3);
    HoCDefeated = true;
    Frame();
    EXPECT_EQ(Of(old).nextState, SkullyState::Death);
    Frame();
    EXPECT_EQ(Of(old).state, SkullyState::Death);
    EXPECT_EQ(old->layer, ObjectLayer::Unset);
    EXPECT_EQ(Count(kDeathCue), 1);

    // A skully made later still runs its Start state first.
    GameObject* later = CreateSkully();
    Frame();
    EXPECT_EQ(Of(later).state, SkullyState::Start);
    EXPECT_EQ(Of(later).health, kSkullyHealth);
    Frame();
    EXPECT_EQ(Of(later).state, SkullyState::Death);
    // The flag is shared: the later one is silent while the old one dies...
    EXPECT_EQ(Count(kDeathCue), 1);
    for (int i = 0; i < 100 && !(old->destroyed && later->destroyed); ++i) {
        Frame();
    }
    EXPECT_TRUE(old->destroyed);
    EXPECT_TRUE(later->destroyed);
    // ...and posts once the old one's end has set it again.
    EXPECT_EQ(Count(kDeathCue), 2);
}

// ---- Mended faults ------------------------------------------------------

TEST_F(SkullyTest, AHitInThePassThatEndsTheHitAnimationDoesNotStrandTheSkully)
{
    AddPlayer();
    GameObject* skully = CreateSkully(SpellElement::Light);
    Frames(2);
    CastAt(SpellType::Light, At(skully));
    Frames(2);
    ASSERT_EQ(Of(skully).state, SkullyState::Hit);
    const Animation& animation = *AnimationOf(skully);
    // Up to the update whose step ends the hit cells; a spell lands in that
    // update's collision pass, after the skully asked for Idle.
    for (int i = 0; i < 40 && !(animation.frameIndex == 51 && animation.delay - kDt <= 0.0f); ++i) {
        Frame();
    }
    ASSERT_EQ(animation.frameIndex, 51);
    CastAt(SpellType::Light, At(skully));
    Frame();
    ASSERT_TRUE(animation.finished);
    ASSERT_EQ(Of(skully).state, SkullyState::Hit);
    ASSERT_EQ(Of(skully).nextState, SkullyState::Hit);
    ASSERT_FALSE(animation.running);

    // The stopped animation still ends the hit, and the skully fires again.
    Frame();
    Frame();
    EXPECT_EQ(Of(skully).state, SkullyState::Idle);
    RunThroughShoot(skully, true);
    EXPECT_EQ(Live(kShot).size(), 1u);
}

TEST_F(SkullyTest, WithoutAnAnimationHitAndDeathEndAtOnce)
{
    tree.Write("data/ENEMY_Skully.json", SkullyFile(300, -400, false));
    GameObject* skully = CreateSkully(SpellElement::Light);
    Frames(2);
    ASSERT_EQ(Of(skully).state, SkullyState::Idle);
    CastAt(SpellType::Light, At(skully));
    Frames(2);
    EXPECT_EQ(Of(skully).state, SkullyState::Hit);
    EXPECT_EQ(Of(skully).nextState, SkullyState::Idle);
    Frame();
    EXPECT_EQ(Of(skully).state, SkullyState::Idle);

    Of(skully).health = 1;
    CastAt(SpellType::Light, At(skully));
    Frames(2);
    EXPECT_EQ(Of(skully).state, SkullyState::Death);
    EXPECT_TRUE(skully->destroyed);
    EXPECT_EQ(Count(kDeathCue), 1);
    EXPECT_TRUE(SkullyBehavior::SkullyDeathCueArmed);
}

TEST_F(SkullyTest, ASkullyRemovedMidDeathReArmsTheDeathCue)
{
    GameObject* first = CreateSkully();
    GameObject* second = CreateSkully();
    TransformOf(second).SetPosition({800, -400, 0, 1});
    Frames(2);
    Of(first).health = 1;
    CastAt(SpellType::Light, At(first));
    Frames(2);
    ASSERT_EQ(Of(first).state, SkullyState::Death);
    ASSERT_EQ(Count(kDeathCue), 1);
    ASSERT_FALSE(SkullyBehavior::SkullyDeathCueArmed);

    // The scene goes while it is dying.
    first->destroyed = true;
    Frame();
    EXPECT_TRUE(SkullyBehavior::SkullyDeathCueArmed);

    Of(second).health = 1;
    CastAt(SpellType::Light, At(second));
    Frames(2);
    EXPECT_EQ(Count(kDeathCue), 2);

    // One that did not post the cue leaves it as it is.
    GameObject* third = CreateSkully();
    TransformOf(third).SetPosition({1200, -400, 0, 1});
    Frames(2);
    Of(third).health = 1;
    CastAt(SpellType::Light, At(third));
    Frames(2);
    ASSERT_EQ(Of(third).state, SkullyState::Death);
    third->destroyed = true;
    Frame();
    EXPECT_FALSE(SkullyBehavior::SkullyDeathCueArmed);
}

TEST_F(SkullyTest, ACopyDoesNotPlayOnTheSourcesAnimation)
{
    GameObject* source = CreateSkully();
    Frames(2);
    ASSERT_NE(Of(source).cachedAnimation, nullptr);

    auto copy = std::make_unique<GameObject>(*source);
    const SkullyBehavior& copied = Of(copy.get());
    EXPECT_EQ(copied.state, SkullyState::Idle);
    EXPECT_EQ(copied.health, kSkullyHealth);
    EXPECT_FLOAT_EQ(copied.fireTimer, Of(source).fireTimer);
    EXPECT_EQ(copied.cachedAnimation, nullptr);
    EXPECT_EQ(copied.cachedSprite, nullptr);

    TransformOf(copy.get()).SetPosition({900, -400, 0, 1});
    objects->AddObject(copy.get());
    CastAt(SpellType::Light, At(copy.get()));
    Frames(2);
    EXPECT_EQ(copied.state, SkullyState::Hit);
    EXPECT_EQ(AnimationOf(source)->frameStart, 0);
    EXPECT_EQ(AnimationOf(source)->frameEnd, 6);
    copy->destroyed = true;
    Frame();
    for (RenderLayer& layer : GraphicsSystem::GetInstance()->layers) {
        std::erase(layer.objects, copy.get());
    }
}

TEST_F(SkullyTest, CuesNeedNoAudioSystem)
{
    ASSERT_EQ(Engine::GetInstance()->GetSystem(SystemType::AudioSystem), nullptr);
    AddPlayer();
    GameObject* skully = CreateSkully();
    RunThroughShoot(skully, true);
    EXPECT_EQ(Of(skully).audioSystem, nullptr);
    Of(skully).health = 1;
    Frame();
    CastAt(SpellType::Light, At(skully));
    Frames(2);
    EXPECT_EQ(Of(skully).state, SkullyState::Death);
    EXPECT_EQ(Cues(), (std::vector<std::string>{kFireSwitch, kShotCue, kDeathCue}));
}
