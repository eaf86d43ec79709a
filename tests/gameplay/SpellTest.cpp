/*
 * Casts spells from a plain origin object into a real object manager and checks what each cast,
 * update and collision leaves behind. The fixture writes an archetype and a stats file into a
 * temporary tree and points SceneEmitter at an emitter of its own; Cast clones the archetype, Step
 * updates the manager and Spells lists what is still alive. Some cases call OnCollision directly
 * to look at one handler, others let the update's collision pass call it. Stats table, damage
 * bonus, ripple countdown and scene emitter are globals shared by the spells, so SetUp resets
 * them. A state asked for through nextState is entered in a later update, which is why many checks
 * need one more Step.
 */
#include "Spell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "Animation.h"
#include "EmitterTestData.h"
#include "Enemy.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "TestBehavior.h"
#include "Transform.h"

using namespace emitter_test;

namespace {

// The spell sheet is 4 rows of 8 cells, drawn without an image here. The
// light orb's own look: frames [3, 6) every 0.2 s, first step after 0.05 s.
constexpr const char* kSpellFile = R"({
    "Tag": "SPELL",
    "Transform": {"scale-x": 20, "scale-y": 20},
    "Physics": {"x": 7, "y": -3},
    "Sprite": {
        "SpriteSource": {"FileName": "spells.png", "MaxRow": 4, "MaxCol": 8},
        "FrameIndex": 3,
        "Animation": {"FrameIndex": 3, "FrameStart": 3, "FrameEnd": 6, "FrameDuration": 0.2,
                      "FrameDelay": 0.05, "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle"},
    "Behavior": {"Type": "Spell"}})";

// Every value exact in binary, and each kind's distinct.
constexpr const char* kStatsFile = R"({
    "Light": {"Speed": 100, "Damage": 1, "LifeTimer": 1.5},
    "Fire": {"Speed": 200, "Damage": 3, "LifeTimer": 2,
             "FireFractals": {"Speed": 250, "Damage": 0.5, "LifeTimer": 0.75}},
    "Lightning": {"Speed": 300, "Damage": 2, "LifeTimer": 1,
                  "LightningFractals": {"Speed": 350, "Damage": 0.25, "LifeTimer": 0.625}},
    "Water": {"Speed": 400, "Damage": 4, "LifeTimer": 2.5,
              "WaterFractal": {"Speed": 450, "Damage": 1.5, "LifeTimer": 1.5},
              "WaterRipple": {"Speed": 500, "Damage": 0.125, "LifeTimer": 0.375},
              "WaterBurst": {"Speed": 550, "Damage": 0.75, "LifeTimer": 0.25}}})";

// Lies inside the temporary tree. Tests rewrite or remove the file at this path to show when it is
// read and when the cached table is used instead.
constexpr const char* kStatsPath = "data/design/Stats/Stats_Spells.json";

// The fixture file's value per kind, in SpellType order.
constexpr SpellKindStats kStats[SpellType::kKindCount] = {
    {100, 1, 1.5f},       {200, 3, 2},       {300, 2, 1},           {400, 4, 2.5f},    {250, 0.5f, 0.75f},
    {350, 0.25f, 0.625f}, {450, 1.5f, 1.5f}, {500, 0.125f, 0.375f}, {550, 0.75f, 0.25f},
};

// The direction of an angle in degrees, as the game turns fan angles into facings.
Vec4 Direction(float degrees)
{
    // Facings are compared with ==, so the factor and the float versions of cos and sin have to
    // give the same bits as the game's. The results are not clean numbers: Direction(90).x is a
    // tiny non-zero value, not 0.
    return {std::cos(degrees * 0.017453292f), std::sin(degrees * 0.017453292f), 0.0f, 0.0f};
}

// Emitter layers as the shipped effect file sets them up: bursts 8 to 11 wait
// (counter -1) until a hit fires them; everything else spawns on request.
std::unique_ptr<ParticleEmitter> SceneEmitterOf(int layerCount)
{
    // Keys that differ from the common layer, by layer index. With a layerCount of 9, layer 8 is
    // the last that exists, so the entries for 9 to 15 have nothing to apply to.
    std::map<int, Keys> overrides;
    for (int layer = 8; layer <= 11; ++layer) {
        overrides[layer] = {{"ParticleRateCounter", "-1"}, {"ParticleRate", "-1"}};
    }
    // These are the trail layers. With no particles per update of their own, what the tests count
    // in them comes from spells.
    for (int layer = 12; layer <= 15; ++layer) {
        overrides[layer] = {{"ParticlesPerUpdate", "0"}};
    }
    return ReadEmitter(EmitterDocument(layerCount, DeterministicLayer(), overrides));
}

// A manager of its own, found before the fixture's, for cases that need a
// "Spell" archetype of their own.
class FrontManager {
public:
    // Inserted at the front so that a search through the systems in order meets this manager
    // before the one the fixture registered. Casts made while it lives therefore create their
    // objects here.
    FrontManager()
    {
        auto& systems = Engine::GetInstance()->systems;
        systems.insert(systems.begin(), &manager);
    }
    // The systems list holds a plain pointer to the member, so it has to come out before the
    // member goes. A destructor's body runs before its members are destroyed, which gives that
    // order.
    ~FrontManager() { std::erase(Engine::GetInstance()->systems, static_cast<ISystem*>(&manager)); }
    // What is registered is the address of this object's own member. A copy would hold a second
    // manager that is not in the list.
    FrontManager(const FrontManager&) = delete;
    FrontManager& operator=(const FrontManager&) = delete;

    GameObjectManager manager;
};

// The origin and the objects in extraOrigins stay outside the manager: they take no updates, enter
// no collision pass and are not counted in objects->objects. They live as long as the fixture
// because spells keep plain pointers to their origin.
class SpellTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The table and its flag outlive a test. With the flag cleared, the first cast reads this
        // test's file instead of reusing what an earlier test left.
        SpellStatsRead = false;
        SpellStats = {};
        SpellDamageBonus = 0;
        // One countdown serves all water fractals, so a rest from an earlier test would make the
        // first ring come too soon.
        WaterRippleTimer = 0.0f;
        tree.Write("data/Spell.json", kSpellFile);
        tree.Write(kStatsPath, kStatsFile);
        auto transform = std::make_unique<Transform>();
        // Expected positions and velocities build on this start: at (100, 50), facing right with
        // length 1, a spell's velocity is simply its speed along x.
        transform->SetPosition({100, 50, 0, 1});
        transform->facing = {1, 0, 0, 0};
        origin.AddComponent(std::move(transform));
        // 25 layers are enough for the bursts on 8 to 11 and the trails on 12 to 15.
        UseEmitter(25);
    }
    // SceneEmitter does not own what it points to. It is cleared here, before the fixture's
    // members and the emitter with them are destroyed.
    void TearDown() override { SceneEmitter = nullptr; }

    // Builds a fresh emitter, so counters and particle lists start over; cases in a loop call it
    // to be independent of each other. The former emitter is destroyed, and references taken from
    // Layer before the call end with it.
    void UseEmitter(int layerCount)
    {
        emitter = SceneEmitterOf(layerCount);
        SceneEmitter = emitter.get();
    }

    // The cached "Spell" archetype, read on first use, which every cast clones.
    GameObject* Archetype()
    {
        // Loads only when nothing is cached, so changes made through the returned pointer survive
        // later calls and show up in the casts that follow.
        if (!objects->FindArchetype("Spell")) {
            objects->LoadArchetype("Spell");
        }
        return objects->FindArchetype("Spell");
    }
    void RemoveFromArchetype(ComponentType type)
    {
        std::erase_if(Archetype()->components, [type](const auto& c) { return c->type == type; });
    }

    // The caster is a local that ends with this call; the returned spell belongs to a new object
    // in the manager and stays valid until an update removes that object. The result is null when
    // the cast fails and also when the origin has no Transform. Tests that look at the caster
    // afterwards build their own.
    Spell* Cast(int kind, GameObject* from = nullptr)
    {
        Spell caster(from ? from : &origin, kind);
        return caster.Cast();
    }
    // A second caster origin at its own place and facing.
    GameObject& Origin(Vec4 position, Vec4 facing)
    {
        auto object = std::make_unique<GameObject>("player");
        auto transform = std::make_unique<Transform>();
        transform->SetPosition(position);
        transform->facing = facing;
        object->AddComponent(std::move(transform));
        // The vector owns the objects through unique_ptr, so a returned reference stays valid when
        // later calls make the vector grow.
        extraOrigins.push_back(std::move(object));
        return *extraOrigins.back();
    }
    // The file's stats, but ripples and bursts that outlive the test, so
    // that every one thrown can be counted.
    static void LongLivedRipplesAndBursts()
    {
        // Marks the table as read, so that the first cast does not load the file over the values
        // set here.
        SpellStatsRead = true;
        std::copy(std::begin(kStats), std::end(kStats), SpellStats.begin());
        // 100 seconds is far beyond the one or two seconds the tests step through, so no ripple or
        // burst changes its type to Dying and drops out of the count.
        SpellStats[SpellType::WaterRipple].lifeTimer = 100;
        SpellStats[SpellType::WaterBurst].lifeTimer = 100;
    }
    // Lives outside the manager, so it reaches a spell only when a test passes it to OnCollision.
    // Its Transform stays at the default place, since bursts are checked at the spell's position
    // and not at the enemy's.
    GameObject& EnemyObject(int layer = ObjectLayer::Enemy)
    {
        auto object = std::make_unique<GameObject>("ENEMY_Dog");
        object->layer = layer;
        object->AddComponent(std::make_unique<Transform>());
        extraOrigins.push_back(std::move(object));
        return *extraOrigins.back();
    }

    // A step of 0 is useful too: it enters requested states and removes destroyed objects, while
    // nothing moves and no lifetime runs down.
    void Step(float dt) { objects->Update(dt); }

    // Live, not destroyed spells of one type, in creation order.
    std::vector<Spell*> Spells(int type) const
    {
        std::vector<Spell*> found;
        for (GameObject* object : objects->objects) {
            auto* spell = object->GetComponent<Spell>(ComponentType::Behavior);
            // Compares the current type, which turns into Dying when a spell enters that state, so
            // dying spells are not listed under their old kind. Destroyed objects are left out
            // because they stay in the manager until its next update.
            if (spell && !object->destroyed && spell->type == type) {
                found.push_back(spell);
            }
        }
        return found;
    }

    // This accessor and the three after it dereference without a check, so they are for spells
    // that still have the component.
    static Transform& TransformOf(const Spell* spell)
    {
        return *spell->owner->GetComponent<Transform>(ComponentType::Transform);
    }
    static Physics& PhysicsOf(const Spell* spell)
    {
        return *spell->owner->GetComponent<Physics>(ComponentType::Physics);
    }
    static Animation& AnimationOf(const Spell* spell)
    {
        return *spell->owner->GetComponent<Animation>(ComponentType::Animation);
    }
    static Sprite& SpriteOf(const Spell* spell) { return *spell->owner->GetComponent<Sprite>(ComponentType::Sprite); }
    // n must be below the layer count last given to UseEmitter.
    EmitterLayer& Layer(int n) const { return emitter->layers[static_cast<std::size_t>(n)]; }

    // Declared first and so destroyed last: the files are there before the manager exists and
    // until after it is gone.
    TempGameTree tree;
    ScopedSystem<GameObjectManager> objects;
    GameObject origin{"player"};
    std::vector<std::unique_ptr<GameObject>> extraOrigins;
    std::unique_ptr<ParticleEmitter> emitter;
};

// ---- Records ------------------------------------------------------------

TEST_F(SpellTest, CopiesKeepWhatAndWhereButStartTheirFlightAfresh)
{
    Spell source(&origin, SpellType::Water);
    // Each of these values differs from what a fresh spell has, so the checks can tell a copied
    // field from one that starts over. The element must come along; speed, damage, lifetime and
    // states must return to 800, 0, 3 and the start states.
    source.element = 2;
    source.speed = 5;
    source.damage = 9;
    source.lifetime = 1;
    source.state = 9;
    source.nextState = 9;
    const Spell copy(source);
    const auto clone = source.Clone();
    // Clone returns a base pointer, so the cast also proves that the clone is a Spell. Both ways
    // of copying have to obey the same rule.
    for (const Spell* spell : {&copy, dynamic_cast<const Spell*>(clone.get())}) {
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spell->origin, &origin);
        EXPECT_EQ(spell->casterId, 0);
        EXPECT_EQ(spell->type, SpellType::Water);
        EXPECT_EQ(spell->element, 2);
        EXPECT_EQ(spell->speed, 800.0f);
        EXPECT_EQ(spell->damage, 0.0f);
        EXPECT_EQ(spell->lifetime, 3.0f);
        EXPECT_EQ(spell->prevState, 0);
        EXPECT_EQ(spell->state, -1);
        EXPECT_EQ(spell->nextState, 0);
        EXPECT_EQ(spell->owner, nullptr);
    }
}

// ---- Casting ------------------------------------------------------------

TEST_F(SpellTest, EachKindTakesItsStatsElementAndFrames)
{
    struct Case {
        int kind;
        int element;
        int frameStart;
        int frameEnd;
        float frameDuration;
        float delay;
    };
    // The sheet has 8 cells per row, and an element shifts the light range [3, 6) by whole rows:
    // Fire 3 + 8 = 11, Water 3 + 16 = 19, Lightning 3 + 24 = 27. Lightning is element 2 but uses
    // the last row. The two lightning kinds also set their own duration and first delay; the
    // others keep the archetype's 0.2 and 0.05.
    const Case cases[] = {
        {SpellType::Light, 0, 3, 6, 0.2f, 0.05f},
        {SpellType::Fire, 1, 11, 14, 0.2f, 0.05f},
        {SpellType::Lightning, 2, 27, 30, 0.1f, 0.1f},
        {SpellType::Water, 3, 19, 22, 0.2f, 0.05f},
        {SpellType::FireFractal, 1, 11, 14, 0.2f, 0.05f},
        {SpellType::LightningFractal, 2, 27, 30, 0.125f, 0.125f},
        {SpellType::WaterFractal, 3, 19, 22, 0.2f, 0.05f},
        {SpellType::WaterRipple, 3, 19, 22, 0.2f, 0.05f},
        {SpellType::WaterBurst, 3, 19, 22, 0.2f, 0.05f},
    };
    Transform* archetype = Archetype()->GetComponent<Transform>(ComponentType::Transform);
    // Gives the archetype a depth that the origin does not have. The expected position (100, 50,
    // 0.25) then shows that a cast takes x and y from the origin and z from the archetype.
    archetype->SetPosition({archetype->position().x, archetype->position().y, 0.25f, archetype->position().w});
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // A named caster instead of the helper, because its own fields are checked after the cast.
        Spell caster(&origin, c.kind);
        const Spell* spell = caster.Cast();
        ASSERT_NE(spell, nullptr);
        const SpellKindStats& stats = kStats[c.kind];
        // The kind's stats land on the caster, which keeps them.
        EXPECT_EQ(caster.speed, stats.speed);
        EXPECT_EQ(caster.damage, stats.damage);
        EXPECT_EQ(caster.lifetime, stats.lifeTimer);

        EXPECT_EQ(spell->type, c.kind);
        EXPECT_EQ(spell->casterId, 0);
        EXPECT_EQ(spell->origin, &origin);
        EXPECT_EQ(spell->element, c.element);
        EXPECT_EQ(spell->damage, stats.damage);
        EXPECT_EQ(spell->lifetime, stats.lifeTimer);
        EXPECT_EQ(spell->speed, 800.0f);  // it flies by its velocity
        EXPECT_EQ(spell->owner->layer, ObjectLayer::Spell);

        const Animation& animation = AnimationOf(spell);
        EXPECT_EQ(animation.frameStart, c.frameStart);
        EXPECT_EQ(animation.frameEnd, c.frameEnd);
        EXPECT_EQ(animation.frameIndex, c.frameStart);
        EXPECT_EQ(SpriteOf(spell).frame, c.frameStart);
        EXPECT_FLOAT_EQ(animation.frameDuration, c.frameDuration);
        EXPECT_FLOAT_EQ(animation.delay, c.delay);
        EXPECT_TRUE(animation.running);
        EXPECT_TRUE(animation.looping);

        const Transform& transform = TransformOf(spell);
        EXPECT_EQ(transform.position(), (Vec4{100, 50, 0.25f, 1}));
        EXPECT_EQ(transform.facing, (Vec4{1, 0, 0, 0}));
        EXPECT_EQ(transform.rotation, 0.0f);
        EXPECT_EQ(PhysicsOf(spell).velocity, (Vec4{stats.speed, 0, 0, 0}));
    }
}

TEST_F(SpellTest, FacingGivesRotationAndVelocity)
{
    // The product is rounded to float, so its sine is a tiny non-zero number. That makes a left
    // facing that is not exactly (-1, 0).
    const float left = 180.0f * 0.017453292f;
    struct Case {
        const char* what;
        Vec4 facing;
        float rotation;
    };
    // The rotation is the angle of x and y brought into [0, 360). For (1, -1e-6) the angle is
    // slightly negative, and a full turn added to it must still stay below 360. The velocity is
    // the whole facing times the speed, without normalising: (0.6, 0.8, 0.5, 0.25) at 200 gives
    // (120, 160, 100, 50), and a zero facing gives a spell that stands still.
    const Case cases[] = {
        {"right", {1, 0, 0, 0}, 0.0f},
        {"left, turned in float", {std::cos(left), std::sin(left), 0, 0}, 180.0f},
        {"up", {0, 1, 0, 0}, 90.0f},
        {"down", {0, -1, 0, 0}, 270.0f},
        {"just below right", {1, -1e-6f, 0, 0}, 360.0f},
        {"every component scales", {0.6f, 0.8f, 0.5f, 0.25f}, 53.130104f},
        {"no facing", {0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& from = Origin({-40, 12, 0, 1}, c.facing);
        const Spell* spell = Cast(SpellType::Fire, &from);
        ASSERT_NE(spell, nullptr);
        const Transform& transform = TransformOf(spell);
        EXPECT_NEAR(transform.rotation, c.rotation, 1e-3f);
        EXPECT_GE(transform.rotation, 0.0f);
        EXPECT_LT(transform.rotation, 360.0f);
        EXPECT_EQ(transform.facing, c.facing);
        EXPECT_EQ(transform.position(), (Vec4{-40, 12, 0, 1}));
        EXPECT_EQ(PhysicsOf(spell).velocity, c.facing * 200.0f);
    }
}

TEST_F(SpellTest, DamageAddsTheBonusAsItStands)
{
    struct Case {
        int bonus;
        int kind;
        float damage;
    };
    // The whole-number bonus is added once to the kind's damage, with no rounding and no lower
    // bound: a ripple deals 0.125 + 2 = 2.125.
    const Case cases[] = {
        {0, SpellType::Fire, 3.0f},
        {2, SpellType::Fire, 5.0f},
        {2, SpellType::FireFractal, 2.5f},
        {2, SpellType::WaterRipple, 2.125f},
        {-5, SpellType::Fire, -2.0f},  // a negative sum stays as it is
        {-1, SpellType::FireFractal, -0.5f},
    };
    for (const Case& c : cases) {
        // The bonus is a global read at cast time. The stats table stays cached from the first
        // case on, so a change here is enough for the next cast.
        SpellDamageBonus = c.bonus;
        const Spell* spell = Cast(c.kind);
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spell->damage, c.damage) << "bonus " << c.bonus << " kind " << c.kind;
    }
}

TEST_F(SpellTest, FramesFollowTheRangeRule)
{
    // The archetype's flight range, and what a fire cast leaves of it.
    struct Case {
        int start;
        int end;
        int startAfter;
        int endAfter;
    };
    // Fire wants [11, 14). The end is set first, unless the present start lies above it; then the
    // start is set, unless it lies above the end now in place. For {40, 50}, 40 is above 14, so 50
    // stays, and 11 then fits below 50. For {20, 8}, 20 is above 14, so 8 stays, and 11 does not
    // fit below 8, so 20 stays too.
    const Case cases[] = {
        {3, 6, 11, 14},
        {0, 5, 11, 14},
        {40, 50, 11, 50},  // a start above 14 keeps the end
        {20, 8, 20, 8},    // then an end below 11 keeps the start
        {-1, 6, -1, 6},    // -1 is the largest start, unsigned
        {3, -1, 11, 14},
    };
    for (const Case& c : cases) {
        // The edit goes into the cached archetype, which the next cast clones. Both ends are
        // written in each case, so nothing carries over from the one before.
        Animation* kept = Archetype()->GetComponent<Animation>(ComponentType::Animation);
        kept->frameStart = c.start;
        kept->frameEnd = c.end;
        const Spell* spell = Cast(SpellType::Fire);
        ASSERT_NE(spell, nullptr);
        const Animation& animation = AnimationOf(spell);
        EXPECT_EQ(animation.frameStart, c.startAfter) << c.start << " " << c.end;
        EXPECT_EQ(animation.frameEnd, c.endAfter) << c.start << " " << c.end;
        // The cell shown does not depend on the range rule: even where {20, 8} is left as it was,
        // the spell starts on 11.
        EXPECT_EQ(animation.frameIndex, 11);
    }
}

TEST_F(SpellTest, StatsFileIsReadAtTheFirstCastOnly)
{
    EXPECT_FALSE(SpellStatsRead);
    // Building a caster is not enough to trigger the read; it takes a cast.
    Spell idle(&origin, SpellType::Fire);
    EXPECT_FALSE(SpellStatsRead);
    ASSERT_NE(Cast(SpellType::Fire), nullptr);
    EXPECT_TRUE(SpellStatsRead);
    EXPECT_EQ(SpellStats[SpellType::Fire].speed, 200.0f);

    // A second read would turn the velocity into 1, so the 200 below shows that the table was
    // used.
    tree.Write(kStatsPath, R"({"Fire": {"Speed": 1, "Damage": 1, "LifeTimer": 1}})");
    const Spell* later = Cast(SpellType::Fire);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(PhysicsOf(later).velocity.x, 200.0f);
    tree.Remove(kStatsPath);
    // Water had not been cast before the file went, and still has its damage: the first cast reads
    // the table for all kinds, not just for its own.
    EXPECT_EQ(Cast(SpellType::Water)->damage, 4.0f);
}

TEST_F(SpellTest, MissingStatsFileIsTriedOnceAndLeavesSpellsStillAndShortLived)
{
    tree.Remove(kStatsPath);
    // A non-zero bonus shows that it is added even to a damage that could not be read: 0 + 2 = 2.
    SpellDamageBonus = 2;
    Spell* spell = Cast(SpellType::Lightning);
    ASSERT_NE(spell, nullptr);
    EXPECT_TRUE(SpellStatsRead);
    EXPECT_EQ(PhysicsOf(spell).velocity, (Vec4{}));
    EXPECT_EQ(spell->damage, 2.0f);
    EXPECT_EQ(spell->lifetime, 0.0f);

    // The failed attempt has set the flag as well, so putting the file back changes nothing for
    // later casts.
    tree.Write(kStatsPath, kStatsFile);
    EXPECT_EQ(PhysicsOf(Cast(SpellType::Fire)).velocity, (Vec4{}));
    EXPECT_EQ(SpellStats[SpellType::Fire].speed, 0.0f);

    Step(0.0f);  // even without time passing, a lifetime of 0 is over
    EXPECT_EQ(spell->nextState, SpellType::Dying);
}

TEST(SpellStatsReader, MissingBlocksAndMembersReadAsZero)
{
    struct Case {
        const char* json;
        int kind;
        SpellKindStats stats;
    };
    // The fractal kinds are found only inside their element's block and only under the exact key:
    // plural for Fire and Lightning, singular for Water. A member of the wrong type reads as 0
    // without spoiling its neighbours, as the 1.25 next to "fast" and true shows. A block or a
    // root that is not an object gives zeros throughout.
    const Case cases[] = {
        {R"({"Fire": {"Speed": 5, "Damage": 2, "LifeTimer": 1}})", SpellType::Fire, {5, 2, 1}},
        {R"({"Fire": {"Speed": 5, "Damage": 2, "LifeTimer": 1}})", SpellType::Light, {0, 0, 0}},
        {R"({"Fire": {"Speed": "fast", "Damage": true, "LifeTimer": 1.25}})", SpellType::Fire, {0, 0, 1.25f}},
        {R"({"FireFractals": {"Speed": 5}})", SpellType::FireFractal, {0, 0, 0}},  // only inside "Fire"
        {R"({"Fire": {"FireFractals": {"Speed": 5}}})", SpellType::FireFractal, {5, 0, 0}},
        {R"({"Water": {"WaterFractals": {"Speed": 5}}})", SpellType::WaterFractal, {0, 0, 0}},
        {R"({"Water": {"WaterFractal": {"Speed": 5}}})", SpellType::WaterFractal, {5, 0, 0}},
        {R"({"Lightning": {"LightningFractal": {"Speed": 5}}})", SpellType::LightningFractal, {0, 0, 0}},
        {R"({"Lightning": {"LightningFractals": {"Damage": 7}}})", SpellType::LightningFractal, {0, 7, 0}},
        {R"({"Water": {"WaterRipple": {"LifeTimer": 2}, "WaterBurst": {"Speed": 3}}})", SpellType::WaterRipple,
         {0, 0, 2}},
        {R"({"Water": {"WaterRipple": {"LifeTimer": 2}, "WaterBurst": {"Speed": 3}}})", SpellType::WaterBurst,
         {3, 0, 0}},
        {R"({"Water": 4})", SpellType::Water, {0, 0, 0}},
        {R"([{"Fire": {"Speed": 5}}])", SpellType::Fire, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpellStats.fill({9, 9, 9});  // an earlier read leaves nothing behind
        rapidjson::Document document;
        document.Parse(c.json);
        // Hands the parsed document straight to the reader, so neither a file nor an origin is
        // needed here.
        Spell().Read(document);
        const SpellKindStats& read = SpellStats[static_cast<std::size_t>(c.kind)];
        EXPECT_EQ(read.speed, c.stats.speed) << c.json;
        EXPECT_EQ(read.damage, c.stats.damage) << c.json;
        EXPECT_EQ(read.lifeTimer, c.stats.lifeTimer) << c.json;
    }
}

TEST_F(SpellTest, IncompleteCastersCastNothing)
{
    struct Case {
        const char* what;
        std::function<void(Spell&)> spoil;
    };
    const Case cases[] = {
        {"no caster id", [](Spell& c) { c.casterId = -1; }},
        {"no origin", [](Spell& c) { c.origin = nullptr; }},
        {"no type", [](Spell& c) { c.type = -1; }},
    };
    // Each case starts from a complete caster and spoils one field, so it is that field alone that
    // stops the cast.
    for (const Case& c : cases) {
        Spell caster(&origin, SpellType::Fire);
        c.spoil(caster);
        EXPECT_EQ(caster.Cast(), nullptr) << c.what;
    }
    EXPECT_TRUE(objects->objects.empty());
    // The caster is checked before the stats are loaded, so a refused cast does not use up the one
    // read of the file.
    EXPECT_FALSE(SpellStatsRead);
}

// Mend: what a cast creates but cannot launch is not left standing in the scene.
TEST_F(SpellTest, UnlaunchableSpellObjectsAreRemoved)
{
    struct Case {
        const char* what;
        const char* file;  // null: the usual file
        std::vector<ComponentType> removed;
    };
    // The first two cases break the file itself, the other three cut components out of an
    // archetype loaded from the usual file. A behaviour type of "spell" in lower case does not
    // give a Spell.
    const Case cases[] = {
        {"no Spell behaviour", R"({"Tag": "SPELL", "Behavior": {"Type": "spell"}})", {}},
        {"unparsable file", "{ not json", {}},
        {"no Transform", nullptr, {ComponentType::Transform}},
        {"no Physics", nullptr, {ComponentType::Physics}},
        {"neither", nullptr, {ComponentType::Transform, ComponentType::Physics}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.Write("data/Spell.json", c.file ? c.file : kSpellFile);
        // A new manager for each case, made after the file was written: the fixture's manager
        // would keep an archetype once it had loaded it.
        FrontManager front;
        GameObjectManager& manager = front.manager;
        manager.LoadArchetype("Spell");
        for (ComponentType type : c.removed) {
            std::erase_if(manager.FindArchetype("Spell")->components,
                          [type](const auto& component) { return component->type == type; });
        }
        EXPECT_EQ(Cast(SpellType::Fire), nullptr);
        // The object was created before the cast found that it could not launch it. It is only
        // marked here; the update that follows takes it out.
        ASSERT_EQ(manager.objects.size(), 1u);
        EXPECT_TRUE(manager.objects[0]->destroyed);
        manager.Update(0.1f);
        EXPECT_TRUE(manager.objects.empty());
    }
}

TEST_F(SpellTest, NoSpellFileCastsNothing)
{
    // Without a file there is nothing to clone, so no object comes into being. An unparsable file
    // is different: it yields an object that has to be removed again.
    tree.Remove("data/Spell.json");
    EXPECT_EQ(Cast(SpellType::Light), nullptr);
    EXPECT_TRUE(objects->objects.empty());
}

// The spell is made, but has nowhere to start from: it keeps the archetype's
// place and velocity and runs its course.
TEST_F(SpellTest, OriginWithoutTransformLeavesTheSpellWhereTheArchetypeIs)
{
    GameObject bare("player");
    Spell caster(&bare, SpellType::Fire);
    // A null result does not mean here that nothing was made: the object is alive in the manager,
    // with its kind, element and damage already set.
    EXPECT_EQ(caster.Cast(), nullptr);
    ASSERT_EQ(objects->objects.size(), 1u);
    GameObject* object = objects->objects[0];
    EXPECT_FALSE(object->destroyed);
    const auto* spell = object->GetComponent<Spell>(ComponentType::Behavior);
    EXPECT_EQ(spell->type, SpellType::Fire);
    EXPECT_EQ(spell->element, SpellElement::Fire);
    EXPECT_EQ(spell->damage, 3.0f);
    EXPECT_EQ(object->GetComponent<Physics>(ComponentType::Physics)->velocity, (Vec4{7, -3, 0, 0}));
    // Four updates of 0.5 s use up the lifetime of 2. The fourth only asks for dying, so the state
    // is still 0 afterwards, and the fifth enters it.
    for (int i = 0; i < 4; ++i) {
        Step(0.5f);
    }
    EXPECT_EQ(spell->state, 0);
    Step(0.5f);
    EXPECT_EQ(spell->state, SpellType::Dying);
    // Five updates of 0.5 s at the archetype's velocity (7, -3), starting from 0: 7 * 2.5 = 17.5
    // and -3 * 2.5 = -7.5. The update that enters dying moves the spell as well.
    EXPECT_EQ(object->GetComponent<Transform>(ComponentType::Transform)->position(), (Vec4{17.5f, -7.5f, 0, 1}));
}

// ---- Dying --------------------------------------------------------------

TEST_F(SpellTest, DyingShowsTheTwoFramesAfterTheFlightOnceAtHalfOpacity)
{
    struct Case {
        int kind;
        int firstDyingFrame;
    };
    // The dying cells begin at the end of the flight range, which the flight itself stops short
    // of. Light flies on [3, 6) and dies on [6, 8), which are cells 6 and 7.
    const Case cases[] = {
        {SpellType::Light, 6}, {SpellType::Fire, 14}, {SpellType::Lightning, 30}, {SpellType::Water, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Spell* spell = Cast(c.kind);
        ASSERT_NE(spell, nullptr);
        // Lets the spell enter its flight state first, so that the next step is a real change from
        // flying to dying.
        Step(0.0f);
        spell->nextState = SpellType::Dying;
        Step(0.0f);
        const int e = c.firstDyingFrame;
        const Animation& animation = AnimationOf(spell);
        EXPECT_EQ(spell->state, SpellType::Dying);
        EXPECT_EQ(spell->type, SpellType::Dying);
        // Off the spell layer, a dying spell no longer counts as one for an enemy's handler that
        // checks the layer.
        EXPECT_EQ(spell->owner->layer, ObjectLayer::Unset);
        EXPECT_EQ(animation.frameStart, e);
        EXPECT_EQ(animation.frameEnd, e + 2);
        EXPECT_EQ(animation.frameIndex, e);
        EXPECT_EQ(SpriteOf(spell).frame, e);
        EXPECT_FALSE(animation.looping);
        EXPECT_TRUE(animation.running);
        EXPECT_EQ(SpriteOf(spell).alpha, 0.5f);
        EXPECT_EQ(spell->element, c.kind);  // the element stays
        spell->owner->destroyed = true;
        Step(0.0f);
    }
}

// What one update leaves of a spell: a frame or a state, and whether it is
// marked destroyed.
struct Shown {
    int value;
    bool destroyed;
    // Member-wise equality, so that a whole sequence of updates can be compared in one check.
    bool operator==(const Shown&) const = default;
};

// Used by googletest to print the two sequences when they differ.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << "{" << s.value << (s.destroyed ? ", destroyed}" : "}");
}

TEST_F(SpellTest, DyingFramesAreShownEvenWhenTheFlightLoopEndsInTheSameUpdate)
{
    struct Case {
        const char* what;
        std::function<void(Spell&)> before;
    };
    const Case cases[] = {
        {"in mid-loop", [](Spell&) {}},
        // Mend: finished from the loop wrap is not taken for the end of dying.
        {"on the loop's last frame", [](Spell& s) { AnimationOf(&s).frameIndex = 5; }},
        // Mend: a stopped animation is started, or the spell would never leave.
        {"with the animation stopped", [](Spell& s) { AnimationOf(&s).running = false; }},
    };
    // One entry per update of 0.2 s, which is one cell's duration: the first enters dying and
    // shows 6, the second shows 7, the third finds the animation over and destroys the object with
    // 7 still on it. The cases differ in the animation's condition beforehand and must all end up
    // here.
    const std::vector<Shown> expected = {{6, false}, {7, false}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spell* spell = Cast(SpellType::Light);
        ASSERT_NE(spell, nullptr);
        Step(0.0f);
        c.before(*spell);
        spell->nextState = SpellType::Dying;
        std::vector<Shown> shown;
        for (int i = 0; i < 3; ++i) {
            Step(0.2f);
            shown.push_back({SpriteOf(spell).frame, spell->owner->destroyed});
        }
        EXPECT_EQ(shown, expected);
        Step(0.2f);
        EXPECT_TRUE(std::find(objects->objects.begin(), objects->objects.end(), spell->owner) ==
                    objects->objects.end());
    }
}

// Mend: without its dying look a spell would stay on the spell layer and hit
// on; it leaves at once instead.
TEST_F(SpellTest, SpellThatCannotShowDyingFramesLeavesAtOnce)
{
    for (ComponentType missing : {ComponentType::Animation, ComponentType::Sprite}) {
        SCOPED_TRACE(static_cast<int>(missing));
        // The archetype is changed for each case, so each gets a manager whose cache starts empty.
        FrontManager front;
        GameObjectManager& manager = front.manager;
        manager.LoadArchetype("Spell");
        std::erase_if(manager.FindArchetype("Spell")->components,
                      [missing](const auto& component) { return component->type == missing; });
        Spell caster(&origin, SpellType::Fire);
        Spell* spell = caster.Cast();
        ASSERT_NE(spell, nullptr);
        // Nothing to set up: the caster keeps what it had, the spell has no element.
        EXPECT_EQ(caster.speed, 800.0f);
        EXPECT_EQ(spell->element, -1);
        // The kind's stats were not applied, so the launch uses the speed of 800 that a fresh
        // spell has, not the 200 of Fire.
        EXPECT_EQ(PhysicsOf(spell).velocity, (Vec4{800, 0, 0, 0}));
        manager.Update(0.5f);
        spell->OnCollision(&EnemyObject());
        // Enters dying and destroys the object in the same update. With both components present,
        // that takes three updates from entering dying.
        manager.Update(0.5f);
        EXPECT_EQ(spell->owner->layer, ObjectLayer::Unset);
        EXPECT_TRUE(spell->owner->destroyed);
        manager.Update(0.5f);
        EXPECT_TRUE(manager.objects.empty());
    }
}

// ---- Flight -------------------------------------------------------------

TEST_F(SpellTest, LifetimeRunsDownAndDyingSpellsKeepFlying)
{
    Spell* spell = Cast(SpellType::Fire);  // lifetime 2, 200 units/s
    ASSERT_NE(spell, nullptr);
    // The lifetime is counted in time, not in updates: a hundred updates without time take nothing
    // off it.
    for (int i = 0; i < 100; ++i) {
        Step(0.0f);
    }
    EXPECT_EQ(spell->lifetime, 2.0f);
    for (int i = 0; i < 3; ++i) {
        Step(0.5f);
    }
    EXPECT_EQ(spell->lifetime, 0.5f);
    EXPECT_EQ(spell->nextState, 0);
    // Reaching exactly 0 is enough to end the flight. The request is made in this update and
    // carried out in the next, so the spell can still hit something in between.
    Step(0.5f);
    EXPECT_EQ(spell->lifetime, 0.0f);
    EXPECT_EQ(spell->nextState, SpellType::Dying);
    EXPECT_EQ(spell->state, 0);
    Step(0.5f);
    EXPECT_EQ(spell->state, SpellType::Dying);
    const float x = TransformOf(spell).position().x;
    Step(0.1f);
    // Dying does not touch the velocity: 200 units/s for 0.1 s is 20 more.
    EXPECT_FLOAT_EQ(TransformOf(spell).position().x, x + 20.0f);
}

TEST_F(SpellTest, LightningFractalBrakesAlongItsFacingAndSpins)
{
    GameObject& from = Origin({0, 0, 0, 1}, {0, 1, 0, 0});
    Spell* spell = Cast(SpellType::LightningFractal, &from);  // 350 units/s
    ASSERT_NE(spell, nullptr);
    // Each 0.1 s takes 150 off the speed along the facing, from 350 down. Braking does not stop at
    // 0, so from the third update on the fractal flies back the way it came.
    const std::vector<float> speeds = {200, 50, -100, -250};
    for (float expected : speeds) {
        Step(0.1f);
        EXPECT_EQ(PhysicsOf(spell).velocity, (Vec4{0, expected, 0, 0}));
        EXPECT_EQ(PhysicsOf(spell).angularVelocity, 180.0f);
    }
    // Turned by 180 degrees a second from the second update on.
    EXPECT_NEAR(TransformOf(spell).rotation, 90.0f + 3 * 18.0f, 1e-3f);

    // Other kinds neither brake nor spin.
    Spell* fractal = Cast(SpellType::FireFractal, &from);
    Step(0.1f);
    EXPECT_EQ(PhysicsOf(fractal).velocity, (Vec4{0, 250, 0, 0}));
    EXPECT_EQ(PhysicsOf(fractal).angularVelocity, 0.0f);
}

TEST_F(SpellTest, WaterFractalsShareOneRippleCountdown)
{
    // Each fractal's update first looks at the countdown, throws a ring and starts it over if it
    // has passed 0.15, then adds its own time. One fractal: 0.1, 0.2, ring and 0.1, 0.2, ring. Two
    // fractals add 0.1 each, so it stands at 0.2 after the first update, and from then on the
    // first of them throws a ring in each update while the second only adds.
    struct Case {
        int fractals;
        std::vector<std::size_t> ringsPerUpdate;
    };
    // Updates of 0.1 s: a ring whenever the countdown has passed 0.15 s.
    const Case cases[] = {
        {1, {0, 0, 1, 0, 1, 0}},
        {2, {0, 1, 1, 1, 1, 1}},
    };
    LongLivedRipplesAndBursts();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fractals) + " fractals");
        WaterRippleTimer = 0.0f;
        for (GameObject* object : objects->objects) {
            object->destroyed = true;
        }
        // Removes the spells of the case before, so that the ripple count starts from 0 again. The
        // zero step adds nothing to the countdown.
        Step(0.0f);
        std::vector<Spell*> fractals;
        for (int i = 0; i < c.fractals; ++i) {
            fractals.push_back(Cast(SpellType::WaterFractal));
        }
        std::vector<std::size_t> rings;
        std::size_t before = 0;
        for (std::size_t u = 0; u < c.ringsPerUpdate.size(); ++u) {
            Step(0.1f);
            const std::size_t now = Spells(SpellType::WaterRipple).size();
            // Rings are thrown whole; a number that is not a multiple of 8 would mean a cast in
            // the middle of one had failed.
            EXPECT_EQ((now - before) % 8, 0u);
            rings.push_back((now - before) / 8);
            before = now;
        }
        EXPECT_EQ(rings, c.ringsPerUpdate);
    }
}

TEST_F(SpellTest, WaterFractalThrowsRingsOfEightAndAFinalBurstOfFifteen)
{
    LongLivedRipplesAndBursts();
    Spell* fractal = Cast(SpellType::WaterFractal);  // lifetime 1.5, 450 units/s
    ASSERT_NE(fractal, nullptr);
    Step(0.5f);  // countdown 0 -> 0.5
    EXPECT_TRUE(Spells(SpellType::WaterRipple).empty());
    Step(0.5f);  // a ring, countdown 0.5
    const std::vector<Spell*> ring = Spells(SpellType::WaterRipple);
    ASSERT_EQ(ring.size(), 8u);
    // Taken after the update, but still the ring's starting point: the fractal makes its own move
    // before it throws.
    const Vec4 where = TransformOf(fractal).position();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // Eight steps of 45 degrees, starting one step up from 0 and ending on 360. The last one
        // is the facing the fractal is left with.
        const Vec4 facing = Direction(45.0f * static_cast<float>(i + 1));
        EXPECT_EQ(TransformOf(ring[i]).facing, facing) << i;
        // The ripples are cast from the fractal's own object, not from the origin that cast the
        // fractal.
        EXPECT_EQ(ring[i]->origin, fractal->owner);
        EXPECT_EQ(ring[i]->damage, 0.125f);
    }
    // Created during the walk, the ring has already made its first move.
    EXPECT_FLOAT_EQ(TransformOf(ring[1]).position().x, where.x + 0.5f * 500.0f * Direction(90).x);
    EXPECT_FLOAT_EQ(TransformOf(ring[1]).position().y, where.y + 0.5f * 500.0f);
    // The fractal's facing was turned for the ring; its flight was not.
    EXPECT_EQ(TransformOf(fractal).facing, Direction(360));
    EXPECT_EQ(PhysicsOf(fractal).velocity, (Vec4{450, 0, 0, 0}));
    EXPECT_EQ(WaterRippleTimer, 0.5f);

    // The third half second uses up the lifetime of 1.5. The countdown stands at 0.5, past 0.15,
    // so the regular ring comes in the same update as the burst.
    Step(0.5f);  // lifetime 0: another ring, then the burst
    EXPECT_EQ(Spells(SpellType::WaterRipple).size(), 16u);
    const std::vector<Spell*> burst = Spells(SpellType::WaterBurst);
    ASSERT_EQ(burst.size(), 15u);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        // Fifteen steps of 24 degrees make the full turn. Their velocity is the facing times 550,
        // so nothing of the fractal's own speed is added.
        EXPECT_EQ(TransformOf(burst[i]).facing, Direction(24.0f * static_cast<float>(i + 1))) << i;
        EXPECT_EQ(PhysicsOf(burst[i]).velocity, Direction(24.0f * static_cast<float>(i + 1)) * 550.0f) << i;
    }
    Step(0.5f);  // dying now: no more rings or bursts
    EXPECT_EQ(fractal->type, SpellType::Dying);
    EXPECT_EQ(Spells(SpellType::WaterBurst).size(), 15u);
}

TEST_F(SpellTest, WaterFractalStoppedByAnEnemyThrowsNoBurst)
{
    Spell* fractal = Cast(SpellType::WaterFractal);
    Step(0.5f);
    // Hit after 0.5 s, the fractal has 1 s of its lifetime left. It enters dying in the next
    // update, before that time has run out.
    fractal->OnCollision(&EnemyObject());
    for (int i = 0; i < 4; ++i) {
        Step(0.5f);
    }
    EXPECT_TRUE(Spells(SpellType::WaterBurst).empty());
}

TEST_F(SpellTest, TrailsFeedTheElementsLayerAtItsCooldown)
{
    struct Case {
        int kind;
        int layer;
        std::size_t particlesIn8Updates;
    };
    // The layer follows the element, so fractals, ripples and bursts share it with their base
    // kind. The counts come from the layers' cooldowns in updates: in eight updates Light leaves a
    // particle in each, Lightning in every second and the Fire and Water kinds in every fourth.
    const Case cases[] = {
        {SpellType::Light, 12, 8},           {SpellType::Fire, 13, 2},        {SpellType::Lightning, 14, 4},
        {SpellType::Water, 15, 2},           {SpellType::FireFractal, 13, 2}, {SpellType::LightningFractal, 14, 4},
        {SpellType::WaterFractal, 15, 2},    {SpellType::WaterRipple, 15, 2}, {SpellType::WaterBurst, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        UseEmitter(25);
        Spell* spell = Cast(c.kind);
        ASSERT_NE(spell, nullptr);
        for (int i = 0; i < 8; ++i) {
            // Eight updates of 0.01 s stay below the shortest lifetime, 0.25, and below the 0.15
            // of the ripple countdown. The spell is still flying at the end, and a water fractal
            // adds no ripples with trails of their own.
            Step(0.01f);
        }
        for (int layer = 0; layer < 25; ++layer) {
            EXPECT_EQ(Layer(layer).particles.size(), layer == c.layer ? c.particlesIn8Updates : 0u) << layer;
        }
        EXPECT_EQ(Layer(c.layer).location, TransformOf(spell).position());
        // The first particle left from where the spell had moved in its first update.
        EXPECT_FLOAT_EQ(Layer(c.layer).particles[0].origin.x, 100.0f + kStats[c.kind].speed * 0.01f);
        EXPECT_EQ(Layer(c.layer).particles[0].origin.y, 50.0f);

        // Dying spells leave no trail.
        spell->nextState = SpellType::Dying;
        for (int i = 0; i < 8; ++i) {
            Step(0.01f);
        }
        EXPECT_EQ(Layer(c.layer).particles.size(), c.particlesIn8Updates);
        spell->owner->destroyed = true;
        Step(0.0f);
    }
}

// Kept: the emitter counts the same layer down in its own update, so a trail
// comes faster than its cooldown says.
TEST_F(SpellTest, TheEmitterCountsTrailCooldownsDownToo)
{
    // The live emitter runs its own update in this test, so the global frame time is set to match
    // the 0.01 s steps below.
    FrameDeltaTime = 0.01f;
    auto emitterObject = std::make_unique<GameObject>("particleEmitter_greenLevel");
    emitterObject->AddComponent(std::make_unique<Transform>());
    emitterObject->AddComponent(SceneEmitterOf(25));
    objects->AddObject(emitterObject.get());
    Step(0.0f);  // the emitter finds itself
    auto* live = emitterObject->GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter);
    ASSERT_EQ(SceneEmitter, live);
    ASSERT_NE(Cast(SpellType::Fire), nullptr);
    for (int i = 0; i < 8; ++i) {
        Step(0.01f);
    }
    // Spell and emitter both take from the same counter in each update, so the two particles that
    // Fire leaves in eight updates become four.
    EXPECT_EQ(live->layers[13].particles.size(), 4u);
}

TEST_F(SpellTest, TrailDirectionIsZeroOnlyForAFacingStraightRight)
{
    const float left = 180.0f * 0.017453292f;
    struct Case {
        Vec4 facing;
        int direction;
    };
    // The test on the facing is exact. Its length does not matter and -0 counts as 0, but a y of
    // 1e-6 already gives 1. The zero facing goes with straight right. The float left facing
    // differs from (-1, 0) by a tiny y and gives 1 like the exact one.
    const Case cases[] = {
        {{1, 0, 0, 0}, 0},   {{5, 0, 0, 0}, 0},     {{1, -0.0f, 0, 0}, 0},     {{0, 0, 0, 0}, 0},
        {{1, 1e-6f, 0, 0}, 1}, {{1, -1e-6f, 0, 0}, 1}, {{-1, 0, 0, 0}, 1},       {{0, 1, 0, 0}, 1},
        {{std::cos(left), std::sin(left), 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Spell* spell = Cast(SpellType::Light, &Origin({0, 0, 0, 1}, c.facing));
        // Set to the opposite of what is expected, so that the check fails if the spell does not
        // write the flag at all.
        emitter->trailDirection = 1 - c.direction;
        Step(0.0f);
        EXPECT_EQ(emitter->trailDirection, c.direction) << c.facing.x << ", " << c.facing.y;
        // A dying spell still writes it.
        spell->nextState = SpellType::Dying;
        emitter->trailDirection = 1 - c.direction;
        Step(0.0f);
        EXPECT_EQ(emitter->trailDirection, c.direction) << c.facing.x << ", " << c.facing.y;
        spell->owner->destroyed = true;
        Step(0.0f);
    }
}

// Kept: one flag for the whole emitter, so a trail step's particles go the
// way the spell updated before it left.
TEST_F(SpellTest, TrailParticlesTakeTheDirectionLeftByThePreviousSpell)
{
    ASSERT_NE(Cast(SpellType::Light, &Origin({0, 0, 0, 1}, {1, 0, 0, 0})), nullptr);
    ASSERT_NE(Cast(SpellType::Light, &Origin({0, 0, 0, 1}, {-1, 0, 0, 0})), nullptr);
    // A flag of 1 makes a particle move right. In each update the first spell leaves its particle
    // and then writes 0 for its facing, so the second one's particle does not move right; the
    // second then writes 1, which the first finds in the next update. The very first particle uses
    // the flag the new emitter starts with.
    Step(0.0f);
    Step(0.0f);
    std::vector<bool> movesRight;
    for (const Particle& p : Layer(12).particles) {
        movesRight.push_back(p.movesRight);
    }
    EXPECT_EQ(movesRight, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(emitter->trailDirection, 1);
}

// ---- Hits ---------------------------------------------------------------

TEST_F(SpellTest, EnemyHitStartsDyingAndBurstsByElement)
{
    struct Case {
        int kind;
        int burstLayer;
    };
    // The burst layer is 8 plus the element, so the derived kinds fire the same burst as their
    // base kind.
    const Case cases[] = {
        {SpellType::Light, 8},      {SpellType::Fire, 9},        {SpellType::Lightning, 10},
        {SpellType::Water, 11},     {SpellType::FireFractal, 9}, {SpellType::LightningFractal, 10},
        {SpellType::WaterFractal, 11}, {SpellType::WaterRipple, 11}, {SpellType::WaterBurst, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        UseEmitter(25);
        Spell* spell = Cast(c.kind, &Origin({-30, 40, 0, 1}, {1, 0, 0, 0}));
        // Called before the spell's first update. The burst must therefore appear where the cast
        // placed the spell, at (-30, 40).
        spell->OnCollision(&EnemyObject());
        EXPECT_EQ(spell->nextState, SpellType::Dying);
        for (int layer = 8; layer <= 11; ++layer) {
            EXPECT_EQ(Layer(layer).particleRateCounter, layer == c.burstLayer ? 0 : -1) << layer;
        }
        EXPECT_EQ(Layer(c.burstLayer).location, (Vec4{-30, 40, 0, 1}));
        // Still on the spell layer until its dying state begins.
        EXPECT_EQ(spell->owner->layer, ObjectLayer::Spell);
        // The hit replaced the pending flight state, so dying is the first state this spell
        // enters.
        Step(0.0f);
        EXPECT_EQ(spell->owner->layer, ObjectLayer::Unset);
        // A dying spell bursts no more.
        Layer(c.burstLayer).particleRateCounter = -1;
        spell->OnCollision(&EnemyObject());
        EXPECT_EQ(Layer(c.burstLayer).particleRateCounter, -1);
        spell->owner->destroyed = true;
        Step(0.0f);
    }
}

TEST_F(SpellTest, OnlyEnemiesAndSpellsCount)
{
    Spell* spell = Cast(SpellType::Light);
    struct Case {
        const char* name;
        int layer;
    };
    // A name beginning with ENEMY_ is not enough: on the Unset and Gameplay layers such an object
    // is ignored. The two on the spell layer have no Spell behaviour, so they count as neither
    // enemy nor spell.
    const Case cases[] = {
        {"ENEMY_Dog", ObjectLayer::Unset},  // a dying enemy
        {"ENEMY_Dog", ObjectLayer::Gameplay}, {"static", ObjectLayer::Obstacle}, {"tree", ObjectLayer::Obstacle},
        {"rock10", ObjectLayer::Obstacle},    {"player", ObjectLayer::Player},   {"Spell", ObjectLayer::Spell},
        {"Spells", ObjectLayer::Spell},
    };
    for (const Case& c : cases) {
        GameObject other(c.name);
        other.layer = c.layer;
        other.AddComponent(std::make_unique<Transform>());
        spell->OnCollision(&other);
        EXPECT_EQ(spell->nextState, 0) << c.name;
    }
    spell->OnCollision(nullptr);
    for (int layer = 8; layer <= 11; ++layer) {
        EXPECT_EQ(Layer(layer).particleRateCounter, -1);
    }
    EXPECT_EQ(objects->objects.size(), 1u);

    // A spell that has lost its Transform ignores even enemies.
    std::erase_if(spell->owner->components, [](const auto& c) { return c->type == ComponentType::Transform; });
    spell->OnCollision(&EnemyObject());
    EXPECT_EQ(spell->nextState, 0);
}

// The whole road: the real collision pass, the enemy's own handler applying
// the element rule to spells on the spell layer only.
TEST_F(SpellTest, SpellFlyingIntoAnEnemyHitsItOnceAndIsRemoved)
{
    tree.Write("data/ENEMY_Target.json", R"({"Tag": "ENEMY", "Transform": {"x": 135, "y": 50, "scale-x": 40},
                                             "Collider": {"Type": "Circle"}})");
    GameObject* target = objects->CreateObject("ENEMY_Target");
    ASSERT_NE(target, nullptr);
    auto* behavior = static_cast<TestBehavior*>(target->AddComponent(std::make_unique<TestBehavior>()));
    ::Enemy enemy;
    int health = 5;
    int hits = 0;
    // The handler captures this test's locals by reference, so the manager may not be updated
    // after they have gone out of scope.
    behavior->onCollision = [&](TestBehavior&, GameObject* other) {
        // The spell goes on flying while it dies and can still overlap the target. It has left the
        // spell layer by then, so this check keeps it from hurting the target again.
        if (other->layer == ObjectLayer::Spell && enemy.TakeSpellDamage(health, other)) {
            ++hits;
        }
    };
    Spell* spell = Cast(SpellType::Light);  // radius 10 at x 100, 100 units/s; the target's 30 at x 135
    ASSERT_NE(spell, nullptr);
    // Kept separately because the address is still compared after the manager has removed the
    // object.
    GameObject* object = spell->owner;
    // Updates of 0.2 s: the hit, the dying frames 6 and 7, then destroyed.
    std::vector<Shown> shown;
    for (int i = 0; i < 4; ++i) {
        // In the first update the spell flies from 100 to 120 and the collision pass after the
        // move finds the target, so the state is still 0. The second enters dying, the third shows
        // its last cell and the fourth destroys the object.
        Step(0.2f);
        shown.push_back({spell->state, object->destroyed});
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(health, 4);
    EXPECT_EQ(Layer(8).particleRateCounter, 0);
    // The light's damage of 1 has been taken once by now, which leaves 4 of 5.
    EXPECT_EQ(shown, (std::vector<Shown>{{0, false}, {9, false}, {9, false}, {9, true}}));
    Step(0.2f);
    EXPECT_TRUE(std::find(objects->objects.begin(), objects->objects.end(), object) == objects->objects.end());
}

// ---- Combinations ---------------------------------------------------------

struct Fan {
    int consumed;
    int made;
    std::vector<float> angles;  // empty: along the Light spell
};

std::vector<float> Steps(double first, double step, int count)
{
    std::vector<float> angles;
    for (int i = 0; i < count; ++i) {
        // Computed in double and narrowed once at the end, so no rounding adds up over the steps.
        // Steps(12, 12, 30) runs 12, 24 and so on up to exactly 360.
        angles.push_back(static_cast<float>(step * i + first));
    }
    return angles;
}

TEST_F(SpellTest, LightConsumesAnElementSpellIntoAFan)
{
    // Both fans cover a full turn: 30 steps of 12 degrees and 16 of 22.5. Water gives a single
    // fractal, which takes over the direction of the light.
    const Fan fans[] = {
        {SpellType::Fire, SpellType::FireFractal, Steps(12, 12, 30)},
        {SpellType::Lightning, SpellType::LightningFractal, Steps(22.5, 22.5, 16)},
        {SpellType::Water, SpellType::WaterFractal, {}},
    };
    // Shows that the bonus goes onto the new spells once: a fire fractal has 0.5 + 2 = 2.5, with
    // nothing taken from the consumed spell's own damage.
    SpellDamageBonus = 2;
    const Vec4 lightFacing{0.6f, 0.8f, 0, 0};
    for (const Fan& fan : fans) {
        SCOPED_TRACE("consumed " + std::to_string(fan.consumed));
        UseEmitter(25);
        Spell* light = Cast(SpellType::Light, &Origin({100, 50, 0, 1}, lightFacing));
        Spell* element = Cast(fan.consumed, &Origin({300, -20, 0, 1}, {0, 1, 0, 0}));
        ASSERT_NE(light, nullptr);
        ASSERT_NE(element, nullptr);
        const std::size_t before = objects->objects.size();

        // One call on the light's side does the whole combination; the element spell's handler is
        // not needed for it.
        light->OnCollision(element->owner);

        // One burst of the consumed spell's element, where it was.
        for (int layer = 8; layer <= 11; ++layer) {
            // The four base kinds have the same numbers as their elements, so 8 plus the consumed
            // kind is its burst layer.
            EXPECT_EQ(Layer(layer).particleRateCounter, layer == 8 + fan.consumed ? 0 : -1) << layer;
        }
        EXPECT_EQ(Layer(8 + fan.consumed).location, (Vec4{300, -20, 0, 1}));
        // The consumed spell is destroyed at once and skips its dying cells, while the light only
        // asks for dying and shows them.
        EXPECT_TRUE(element->owner->destroyed);
        EXPECT_EQ(light->nextState, SpellType::Dying);

        const std::vector<Spell*> made = Spells(fan.made);
        const std::size_t count = fan.angles.empty() ? 1 : fan.angles.size();
        ASSERT_EQ(made.size(), count);
        EXPECT_EQ(objects->objects.size(), before + count);
        const SpellKindStats& stats = kStats[fan.made];
        for (std::size_t i = 0; i < count; ++i) {
            const Vec4 facing = fan.angles.empty() ? lightFacing : Direction(fan.angles[i]);
            const Spell* s = made[i];
            EXPECT_EQ(TransformOf(s).facing, facing) << i;
            EXPECT_EQ(TransformOf(s).position(), (Vec4{300, -20, 0, 1})) << i;
            EXPECT_EQ(PhysicsOf(s).velocity, facing * stats.speed) << i;
            EXPECT_EQ(s->damage, stats.damage + 2.0f) << i;
            // The fan is cast from the consumed spell's object, which is why it starts at (300,
            // -20) and not at the light. That object is still in the manager, as it leaves only at
            // the next update.
            EXPECT_EQ(s->origin, element->owner) << i;
        }
        if (!fan.angles.empty()) {
            // The first step up from 0, the last a full turn.
            EXPECT_NEAR(TransformOf(made.front()).rotation, fan.angles.front(), 1e-3f);
            // After rounding, a full turn may come out just above 0 or just below 360. The cosine
            // is close to 1 in both cases.
            EXPECT_NEAR(std::cos(TransformOf(made.back()).rotation * 0.017453292f), 1.0f, 1e-6f);
        }
        Step(0.0f);
        EXPECT_EQ(light->type, SpellType::Dying);
        for (GameObject* object : objects->objects) {
            object->destroyed = true;
        }
        Step(0.0f);
    }
}

TEST_F(SpellTest, OtherSpellPairsOnlyBurstWhenLightIsOneOfThem)
{
    struct Case {
        int spell;
        int other;
        int burstLayer;  // -1: none
    };
    // A light that touches another light or a derived kind fires the burst of the other's element
    // at the other's place. Nothing is consumed, nothing is made and the light flies on. Pairs
    // without a light, and a light on a dying spell, do not even burst.
    const Case cases[] = {
        {SpellType::Light, SpellType::Light, 8},
        {SpellType::Light, SpellType::FireFractal, 9},
        {SpellType::Light, SpellType::LightningFractal, 10},
        {SpellType::Light, SpellType::WaterFractal, 11},
        {SpellType::Light, SpellType::WaterRipple, 11},
        {SpellType::Light, SpellType::WaterBurst, 11},
        {SpellType::Light, SpellType::Dying, -1},
        {SpellType::Fire, SpellType::Lightning, -1},
        {SpellType::Water, SpellType::Fire, -1},
        {SpellType::FireFractal, SpellType::Fire, -1},
        {SpellType::Dying, SpellType::Fire, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spell) + " on " + std::to_string(c.other));
        UseEmitter(25);
        Spell* spell = Cast(c.spell == SpellType::Dying ? SpellType::Light : c.spell);
        GameObject& from = Origin({-5, 9, 0, 1}, {1, 0, 0, 0});
        Spell* other = Cast(c.other == SpellType::Dying ? SpellType::Fire : c.other, &from);
        // Dying is not a kind that can be cast, so another spell is cast in its place and both
        // types are overwritten. The element stays that of the cast kind, so only the type can
        // hold the burst back.
        spell->type = c.spell;
        other->type = c.other;
        const std::size_t before = objects->objects.size();
        spell->OnCollision(other->owner);
        for (int layer = 8; layer <= 11; ++layer) {
            EXPECT_EQ(Layer(layer).particleRateCounter, layer == c.burstLayer ? 0 : -1) << layer;
        }
        if (c.burstLayer >= 0) {
            EXPECT_EQ(Layer(c.burstLayer).location, (Vec4{-5, 9, 0, 1}));
        }
        EXPECT_EQ(objects->objects.size(), before);
        EXPECT_FALSE(other->owner->destroyed);
        EXPECT_EQ(spell->nextState, 0);
        for (GameObject* object : objects->objects) {
            object->destroyed = true;
        }
        Step(0.0f);
    }
}

TEST_F(SpellTest, SpellNamedObjectsWithoutSpellOrTransformAreLeftAlone)
{
    Spell* light = Cast(SpellType::Light);
    // Both objects carry the name that marks a spell, but each lacks one of the two things a
    // combination needs: the Spell behaviour or a place to start the fan from.
    GameObject noBehavior("Spell");
    noBehavior.AddComponent(std::make_unique<Transform>());
    GameObject noTransform("Spell");
    auto fire = std::make_unique<Spell>(&origin, SpellType::Fire);
    noTransform.AddComponent(std::move(fire));
    for (GameObject* other : {&noBehavior, &noTransform}) {
        light->OnCollision(other);
        EXPECT_FALSE(other->destroyed);
    }
    EXPECT_EQ(light->nextState, 0);
    EXPECT_EQ(objects->objects.size(), 1u);
}

// Both orders of one touching pair, through the real pass: the fan is made in
// the pass and first moves on the next update.
TEST_F(SpellTest, CombinationInTheCollisionPass)
{
    // The order of casting is the order in the manager, so the two rounds let each side of the
    // pair come first in the pass.
    for (const bool lightFirst : {true, false}) {
        SCOPED_TRACE(lightFirst ? "light first" : "fire first");
        Spell* first = Cast(lightFirst ? SpellType::Light : SpellType::Fire, &Origin({0, 0, 0, 1}, {1, 0, 0, 0}));
        // The pair starts 15 apart and flies towards each other. After 0.01 s the light has moved
        // 1 and the fire 2, so they are 12 apart, closer than their two radii of 10 together.
        Spell* second = Cast(lightFirst ? SpellType::Fire : SpellType::Light, &Origin({15, 0, 0, 1}, {-1, 0, 0, 0}));
        Spell* light = lightFirst ? first : second;
        Spell* fire = lightFirst ? second : first;
        Step(0.01f);
        EXPECT_TRUE(fire->owner->destroyed);
        const std::vector<Spell*> fan = Spells(SpellType::FireFractal);
        ASSERT_EQ(fan.size(), 30u);
        for (const Spell* s : fan) {
            EXPECT_EQ(s->state, -1);  // not yet updated
        }
        // The place where the fire was consumed, and so where the fan starts. It is read before
        // the next update removes the fire's object.
        const Vec4 where = TransformOf(fire).position();
        Step(0.01f);
        EXPECT_EQ(light->type, SpellType::Dying);
        // The first fan spell points 12 degrees up and has made one move of 250 * 0.01 = 2.5
        // units.
        EXPECT_EQ(TransformOf(fan[0]).position(), where + Direction(12) * 250.0f * 0.01f);
        EXPECT_TRUE(std::find(objects->objects.begin(), objects->objects.end(), fire->owner) == objects->objects.end());
        for (GameObject* object : objects->objects) {
            object->destroyed = true;
        }
        Step(0.0f);
    }
}

// Kept: a Light spell combines with every element spell it touches in one
// pass, and an element spell touched by two Light spells is consumed twice.
TEST_F(SpellTest, OnePassCanCombineMoreThanOnce)
{
    Spell* light = Cast(SpellType::Light);
    Spell* fire = Cast(SpellType::Fire);
    Spell* water = Cast(SpellType::Water);
    light->OnCollision(fire->owner);
    // The first combination has only asked the light for dying. Its type is still Light until the
    // next update, so it can consume the water spell as well.
    light->OnCollision(water->owner);
    EXPECT_EQ(Spells(SpellType::FireFractal).size(), 30u);
    EXPECT_EQ(Spells(SpellType::WaterFractal).size(), 1u);

    Spell* otherLight = Cast(SpellType::Light);
    // The fire is already marked destroyed, but without an update in between its object is still
    // there and its type is still Fire. It gives a second fan of 30.
    otherLight->OnCollision(fire->owner);
    EXPECT_EQ(Spells(SpellType::FireFractal).size(), 60u);
}

// ---- The scene emitter's layers -------------------------------------------

TEST_F(SpellTest, LayersTheEmitterLacksAreSkipped)
{
    UseEmitter(9);  // bursts only up to layer 8, no trails
    Spell* light = Cast(SpellType::Light);
    // Cast second and so updated last: the light writes 0 for its facing to the right, then this
    // one, facing left, writes the 1 checked below.
    Spell* fire = Cast(SpellType::Fire, &Origin({0, 0, 0, 1}, {-1, 0, 0, 0}));
    emitter->trailDirection = 0;
    Step(0.01f);
    EXPECT_EQ(emitter->trailDirection, 1);  // still written
    light->OnCollision(&EnemyObject());
    EXPECT_EQ(Layer(8).particleRateCounter, 0);
    // The fire burst would be on layer 9, one past the end of this emitter, so the hit goes
    // through without a burst.
    fire->OnCollision(&EnemyObject());
    Step(0.01f);

    // A removed emitter has no layers; without one there is nothing to touch.
    emitter->Finalize();
    Spell* water = Cast(SpellType::Water);
    Step(0.01f);
    water->OnCollision(&EnemyObject());
    SceneEmitter = nullptr;
    Spell* lightning = Cast(SpellType::Lightning);
    Step(0.01f);
    lightning->OnCollision(&EnemyObject());
    Step(0.01f);
    // Even without an emitter the hit has done its work on the spell itself: only the particles
    // are skipped, not the change to dying.
    EXPECT_EQ(lightning->type, SpellType::Dying);
}

}  // namespace
