/*
 * Feeds small JSON objects through ReadObject and checks which Behavior component, if any, ends up
 * on the resulting GameObject. One table settles when a Type string yields a Spell, and further
 * tests pin the new Spell's starting values and its place in the component list. The last test
 * goes through GameObjectManager instead, where the first creation reads the file and a later one
 * copies the stored archetype. Expected values are the component's own defaults unless a test
 * edits the archetype.
 */
#include "BehaviorFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "ObjectReader.h"
#include "Spell.h"
#include "TempGameTree.h"

using emitter_test::ScopedSystem;

namespace {

// Returned by value, so the object is either built in place or passes through its copy or move
// constructor. Components must name the final object as owner in both cases, which the owner
// checks below rely on. A parse error is reported with the JSON text but does not stop the test.
GameObject Read(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    GameObject object("thing");
    ReadObject(document, object);
    return object;
}

}  // namespace

TEST(BehaviorFactory, OnlyTheExactTypeStringChoosesARow)
{
    struct Case {
        const char* json;
        bool spell;
    };
    const Case cases[] = {
        {R"({"Behavior": {"Type": "Spell"}})", true},
        {R"({"Behavior": {"Type": "Spell", "Element": 2, "FunctionToCall": "QuitGame"}})", true},
        {R"({"Behavior": {"Type": "Spell", "Type": "Nope"}})", true},  // the first of duplicate keys
        {R"({"Behavior": {"Type": "Nope", "Type": "Spell"}})", false},
        {R"({"Behavior": {"Type": "spell"}})", false},
        {R"({"Behavior": {"Type": "SPELL"}})", false},
        {R"({"Behavior": {"Type": "Spell "}})", false},
        {R"({"Behavior": {"Type": " Spell"}})", false},
        {R"({"Behavior": {"Type": "Spell\u0000"}})", false},
        {R"({"Behavior": {"Type": "Spells"}})", false},
        {R"({"Behavior": {"Type": "player"}})", false},
        {R"({"Behavior": {"Type": "Dog"}})", false},
        {R"({"Behavior": {"Type": "Fireball"}})", false},
        {R"({"Behavior": {"Type": ""}})", false},
        {R"({"Behavior": {"type": "Spell"}})", false},
        {R"({"Behavior": {}})", false},
        {R"({"Behavior": {"Type": 9}})", false},
        {R"({"Behavior": {"Type": null}})", false},
        {R"({"Behavior": {"Type": true}})", false},
        {R"({"Behavior": {"Type": ["Spell"]}})", false},
        {R"({"Behavior": {"Type": {"Spell": 1}}})", false},
        {R"({"Behavior": "Spell"})", false},
        {R"({"Behavior": ["Spell"]})", false},
        {R"({"Type": "Spell"})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        const GameObject object = Read(c.json);
        const Component* behavior = object.GetComponent(ComponentType::Behavior);
        EXPECT_EQ(behavior != nullptr, c.spell) << c.json;
        if (behavior) {
            // The component's type tag only says Behavior, so the cast is what proves the concrete
            // class.
            EXPECT_NE(dynamic_cast<const Spell*>(behavior), nullptr) << c.json;
        }
        // GetComponent hands back a single pointer and would hide a second behaviour, so the list
        // itself is counted.
        int behaviors = 0;
        for (const auto& component : object.components) {
            behaviors += component->type == ComponentType::Behavior ? 1 : 0;
        }
        EXPECT_LE(behaviors, 1) << c.json;
    }
}

TEST(BehaviorFactory, SpellRowBuildsAnEmptyRecordOwnedByTheObject)
{
    // Only Type is given, so every value below is a default. With state at -1 and nextState at 0,
    // the record starts with a state change already pending.
    const GameObject object = Read(R"({"Behavior": {"Type": "Spell"}})");
    const auto* spell = object.GetComponent<Spell>(ComponentType::Behavior);
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->owner, &object);
    EXPECT_EQ(spell->prevState, 0);
    EXPECT_EQ(spell->state, -1);
    EXPECT_EQ(spell->nextState, 0);
    EXPECT_EQ(spell->origin, nullptr);
    EXPECT_EQ(spell->casterId, -1);
    EXPECT_EQ(spell->type, -1);
    EXPECT_EQ(spell->element, -1);
    EXPECT_EQ(spell->speed, 800.0f);
    EXPECT_EQ(spell->damage, 0.0f);
    EXPECT_EQ(spell->lifetime, 3.0f);
}

// The behaviour is updated after the object's physics and animation, and
// before its particles.
TEST(BehaviorFactory, AppendedAfterTheTilemapAndBeforeTheEmitter)
{
    // Transform and Physics head the expected list although the JSON names neither, and Animation
    // precedes the Sprite it is nested in. List order therefore comes from the reader, not from
    // the nesting of the keys.
    const GameObject object = Read(R"({
        "Sprite": {"Animation": {"FrameEnd": 2}},
        "Collider": {"Type": "Circle"},
        "Tilemap": {},
        "Behavior": {"Type": "Spell"},
        "ParticleEmitter": {"LayerCount": 1, "0": {}}})");
    std::vector<ComponentType> order;
    for (const auto& component : object.components) {
        order.push_back(component->type);
        EXPECT_EQ(component->owner, &object);
    }
    const std::vector<ComponentType> expected = {
        ComponentType::Transform, ComponentType::Physics, ComponentType::Animation, ComponentType::Sprite,
        ComponentType::Collider,  ComponentType::Tilemap, ComponentType::Behavior,  ComponentType::ParticleEmitter,
    };
    EXPECT_EQ(order, expected);
}

// Only reading the file runs the factory: a clone's behaviour is the
// archetype's, copied by the class itself, so what the archetype's record
// holds shows through the class's copy rules.
TEST(BehaviorFactory, ClonesAreCopiedNotBuiltAgain)
{
    // Declared before the manager so that it is destroyed after it.
    TempGameTree tree;
    ScopedSystem<GameObjectManager> objects;
    tree.Write("data/Spell.json", R"({"Behavior": {"Type": "Spell"}})");
    GameObject* read = objects->CreateObject("Spell");
    ASSERT_NE(read, nullptr);
    GameObject* archetype = objects->FindArchetype("Spell");
    ASSERT_NE(archetype, nullptr);
    auto* kept = archetype->GetComponent<Spell>(ComponentType::Behavior);
    ASSERT_NE(kept, nullptr);
    // Each value differs from its default, so the checks on the clone can tell a copied field from
    // a reset one.
    kept->casterId = 7;
    kept->type = 2;
    kept->element = 3;
    kept->speed = 5.0f;
    kept->state = 9;

    // With the file gone, the second creation can succeed only from the archetype in memory.
    tree.Remove("data/Spell.json");
    GameObject* clone = objects->CreateObject("Spell");
    ASSERT_NE(clone, nullptr);
    const auto* spell = clone->GetComponent<Spell>(ComponentType::Behavior);
    ASSERT_NE(spell, nullptr);
    EXPECT_NE(spell, kept);
    EXPECT_EQ(spell->owner, clone);
    EXPECT_EQ(spell->casterId, 7);
    EXPECT_EQ(spell->type, 2);
    EXPECT_EQ(spell->element, 3);
    // Speed and state return to their defaults despite the 5 and 9 set on the archetype, while
    // casterId, type and element carry over.
    EXPECT_EQ(spell->speed, 800.0f);
    EXPECT_EQ(spell->state, -1);
    EXPECT_EQ(spell->nextState, 0);

    // The object from the first creation has its own Spell, so editing the archetype afterwards
    // leaves it untouched.
    const auto* first = read->GetComponent<Spell>(ComponentType::Behavior);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->casterId, -1);
}
