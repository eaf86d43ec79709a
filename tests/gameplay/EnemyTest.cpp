/*
 * Checks the elemental damage rule in Enemy::TakeSpellDamage, then the starting values of Enemy
 * and what a cloned Spell keeps. The damage tests build a game object, in most cases one carrying
 * a Spell, and pass it to a fresh Enemy with a local health variable. The call lowers that
 * variable in place and returns whether the hit counted, so both results are compared.
 */
#include "Enemy.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "GameObject.h"
#include "Spell.h"

namespace {

// A spell object of the given element and damage.
std::unique_ptr<GameObject> SpellObject(int element, float damage)
{
    auto object = std::make_unique<GameObject>("Spell");
    auto spell = std::make_unique<Spell>();
    spell->element = element;
    spell->damage = damage;
    object->AddComponent(std::move(spell));
    return object;
}

// A Behavior that is not a Spell, for the object whose behaviour must deal no damage. It has no
// state, so Clone() can return a new one.
class OtherBehavior : public Behavior {
public:
    OtherBehavior() : Behavior(0, 0) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<OtherBehavior>(); }
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
};

// What a hit of damage 3 does to an enemy of health 10: the points lost, 0 for none.
constexpr int N = 0;  // no damage
// Rows: spell element -1, 0 Light, 1 Fire, 2 Lightning, 3 Water; columns: enemy element -1 .. 3.
constexpr int kLost[5][5] = {
    /* -1 */ {N, 3, N, N, N},
    /* Light */ {3, 3, 3, 3, 3},
    /* Fire */ {N, 3, N, 6, 1},
    /* Lightning */ {N, 3, 1, N, 6},
    /* Water */ {N, 3, 6, 1, N},
};

}  // namespace

TEST(EnemyElementRule, EveryAttackerDefenderPair)
{
    // Elements start at -1, so both are shifted by one to index the table. Fire (1) on an enemy of
    // Lightning (2) reads kLost[2][3], which is 6: health goes from 10 to 4 and the call returns
    // true.
    for (int spell = -1; spell <= 3; ++spell) {
        for (int enemyElement = -1; enemyElement <= 3; ++enemyElement) {
            Enemy enemy;
            enemy.element = enemyElement;
            int health = 10;
            const auto object = SpellObject(spell, 3.0f);
            const int lost = kLost[spell + 1][enemyElement + 1];
            EXPECT_EQ(enemy.TakeSpellDamage(health, object.get()), lost > 0)
                << "spell " << spell << " on enemy " << enemyElement;
            EXPECT_EQ(health, 10 - lost) << "spell " << spell << " on enemy " << enemyElement;
        }
    }
}

TEST(EnemyElementRule, AmountsAreTruncatedAndIgnoredBelowOne)
{
    struct Case {
        const char* what;
        int spell;
        int enemy;
        float damage;
        int health;
        bool hit;
        int healthAfter;
    };
    // Scaling for the element pair comes before truncation: 0.6 doubles to 1.2 and costs 1 point,
    // where truncating first would leave 0. The weak pairing costs one point whether the damage is
    // 0 or 100. On the same element the rows behave as if the sign were flipped, so 10 is ignored
    // and -4 takes 5 down to 1. An int can hold neither 1e30 nor NaN, so those rows need an answer
    // that does not rest on a plain conversion.
    const Case cases[] = {
        {"light 2.7 on water", 0, 3, 2.7f, 5, true, 3},
        {"fire 0.6 on lightning doubles to 1.2", 1, 2, 0.6f, 5, true, 4},
        {"fire 0.6 on light truncates to 0", 1, 0, 0.6f, 5, false, 5},
        {"water 0 on lightning is one point", 3, 2, 0.0f, 5, true, 4},
        {"lightning 100 on fire is one point", 2, 1, 100.0f, 5, true, 4},
        {"fire on fire", 1, 1, 10.0f, 5, false, 5},
        {"negative damage on the same element", 2, 2, -4.0f, 5, true, 1},
        {"negative light damage", 0, 3, -4.0f, 5, false, 5},
        {"fire on an enemy without element", 1, -1, 10.0f, 5, false, 5},
        {"light on an enemy without element", 0, -1, 2.0f, 5, true, 3},
        {"spell without element on light", -1, 0, 2.0f, 5, true, 3},
        {"spell of another element", 7, 2, 5.0f, 5, false, 5},
        {"never below zero", 0, 1, 5.0f, 2, true, 0},
        {"already zero stays zero and still hits", 0, 1, 5.0f, 0, true, 0},
        {"huge damage", 0, 1, 1e30f, 5, true, 0},
        {"NaN damage", 0, 1, std::numeric_limits<float>::quiet_NaN(), 5, false, 5},
    };
    for (const Case& c : cases) {
        Enemy enemy;
        enemy.element = c.enemy;
        int health = c.health;
        const auto object = SpellObject(c.spell, c.damage);
        EXPECT_EQ(enemy.TakeSpellDamage(health, object.get()), c.hit) << c.what;
        EXPECT_EQ(health, c.healthAfter) << c.what;
    }
}

TEST(EnemyElementRule, OnlySpellsDealDamage)
{
    Enemy enemy;
    enemy.element = 0;
    int health = 5;
    // The name "Spell" alone does not count; the object needs a Spell component. One health
    // variable runs through the three calls, so the last check covers them together.
    GameObject bare("Spell");
    EXPECT_FALSE(enemy.TakeSpellDamage(health, &bare));
    GameObject other("Spell");
    other.AddComponent(std::make_unique<OtherBehavior>());
    EXPECT_FALSE(enemy.TakeSpellDamage(health, &other));
    EXPECT_FALSE(enemy.TakeSpellDamage(health, nullptr));
    EXPECT_EQ(health, 5);
}

TEST(EnemyBase, StartsWithOnePointOfContactDamageAndNoElement)
{
    const Enemy enemy;
    EXPECT_EQ(enemy.damage, 1);
    EXPECT_EQ(enemy.element, -1);
}

TEST(SpellRecord, ClonesKeepWhatToCastAndResetFlight)
{
    Spell spell;
    EXPECT_EQ(spell.prevState, 0);
    EXPECT_EQ(spell.state, -1);
    EXPECT_EQ(spell.nextState, 0);
    // Speed, damage and lifetime are set away from the 800, 0 and 3 expected of the clone, so a
    // plain member-by-member copy would fail below.
    spell.casterId = 0;
    spell.type = 2;
    spell.element = 2;
    spell.speed = 5.0f;
    spell.damage = 4.0f;
    spell.lifetime = 1.0f;
    const auto clone = spell.Clone();
    const auto* copy = dynamic_cast<const Spell*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->casterId, 0);
    EXPECT_EQ(copy->type, 2);
    EXPECT_EQ(copy->element, 2);
    EXPECT_FLOAT_EQ(copy->speed, 800.0f);
    EXPECT_FLOAT_EQ(copy->damage, 0.0f);
    EXPECT_FLOAT_EQ(copy->lifetime, 3.0f);
    EXPECT_EQ(copy->state, -1);
}
