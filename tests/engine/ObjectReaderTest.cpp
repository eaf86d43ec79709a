/*
 * Feeds short JSON texts to ReadObject and checks the layer, active flag, transform, physics and
 * circle collider of the resulting object. The tests all go through Read, which fills a new object
 * per call, so no case depends on an earlier one. The tables pair an input with its expected
 * result and print the input on failure. Many rows use a wrong type on purpose: these give a fixed
 * result and not an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "CircleCollider.h"
#include "GameObject.h"
#include "JsonFile.h"
#include "ObjectReader.h"
#include "Physics.h"
#include "Transform.h"

namespace {

// The name is an input too, since the layer can come from it when the JSON has no Tag.
GameObject Read(const std::string& name, const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    // The ASSERT macros need a void function, so a parse error is only recorded here and the read
    // still runs.
    EXPECT_FALSE(document.HasParseError()) << json;
    GameObject object(name);
    ReadObject(document, object);
    return object;
}

}  // namespace

TEST(ObjectReader, EmptyFileGivesTransformAndPhysicsOnTheDefaultLayer)
{
    const GameObject object = Read("thing", "{}");
    EXPECT_EQ(object.layer, 1);
    EXPECT_TRUE(object.active);
    // Stops the test before the indexing below could run past the end. The order, Transform and
    // then Physics, is checked as well.
    ASSERT_GE(object.components.size(), 2u);
    EXPECT_EQ(object.components[0]->type, ComponentType::Transform);
    EXPECT_EQ(object.components[1]->type, ComponentType::Physics);
    const auto* t = object.GetComponent<Transform>(ComponentType::Transform);
    // With no Transform block w stays 0; once the key is present the position has w 1, even if its
    // value is mistyped.
    EXPECT_EQ(t->position(), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(t->pivot, (Vec4{0, 0, 0, 0}));
    const auto* p = object.GetComponent<Physics>(ComponentType::Physics);
    EXPECT_EQ(p->velocity, (Vec4{}));
    EXPECT_EQ(object.GetComponent(ComponentType::Collider), nullptr);
    // The object was returned by value, so the owners must point at the one held here, whether or
    // not the return moved it.
    for (const auto& c : object.components) {
        EXPECT_EQ(c->owner, &object);
    }
}

TEST(ObjectReader, LayerFromNameAndTag)
{
    struct Case {
        const char* name;
        const char* json;
        int layer;
    };
    // A Tag beats the name: UI_health tagged ENEMY gets 8, not 2. An unknown, lower-case, empty or
    // non-string Tag gives 0, not the default 1, and of two Tag keys the first counts.
    const Case cases[] = {
        {"UI_health", "{}", 2},
        {"UI", "{}", 2},
        {"UIX_bar", "{}", 1},
        {"ui_bar", "{}", 1},
        {"player", "{}", 1},
        {"", "{}", 1},
        {"UI_health", R"({"Tag":"ENEMY"})", 8},
        {"player", R"({"Tag":"PLAYER"})", 6},
        {"player", R"({"Tag":""})", 0},
        {"player", R"({"Tag":"Nope"})", 0},
        {"player", R"({"Tag":"DEFAULT"})", 1},
        {"player", R"({"Tag":"SPELL"})", 9},
        {"player", R"({"Tag":"PAUSE"})", 3},
        {"player", R"({"Tag":"MASTER"})", 4},
        {"player", R"({"Tag":"OBSTACLE"})", 7},
        {"player", R"({"Tag":"BACKGROUND"})", 0},
        {"player", R"({"Tag":"enemy"})", 0},
        {"player", R"({"Tag":12})", 0},
        {"player", R"({"Tag":"PLAYER","Tag":"ENEMY"})", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.name, c.json).layer, c.layer) << c.name << " " << c.json;
    }
}

TEST(ObjectReader, TransformAndPhysicsBlocks)
{
    const GameObject object = Read("o", R"({"Transform":{"x":1.5,"y":-2,"rotation":30,"scale-x":4,"scale-y":5,
        "PivotY":7},"Physics":{"x":3,"y":"fast","rotation":90}})");
    const auto* t = object.GetComponent<Transform>(ComponentType::Transform);
    // Position and pivot carry w 1, scale w 0. Only PivotY is given, so the pivot's x reads 0.
    EXPECT_EQ(t->position(), (Vec4{1.5f, -2, 0, 1}));
    EXPECT_EQ(t->scale, (Vec4{4, 5, 0, 0}));
    EXPECT_EQ(t->pivot, (Vec4{0, 7, 0, 1}));
    EXPECT_FLOAT_EQ(t->rotation, 30);
    const auto* p = object.GetComponent<Physics>(ComponentType::Physics);
    EXPECT_EQ(p->velocity, (Vec4{3, 0, 0, 0}));  // a string reads as missing
    EXPECT_FLOAT_EQ(p->angularVelocity, 90);
}

TEST(ObjectReader, ColliderRadiusRule)
{
    struct Case {
        const char* json;
        bool hasCollider;
        float radius;
    };
    // An x scale of -80 gives radius 40 with a Sprite block and 60 without. An override of 0
    // counts as none, while -5 is taken as it stands.
    const Case cases[] = {
        {R"({"Transform":{"scale-x":-80},"Sprite":{},"Collider":{"Type":"Circle"}})", true, 40},
        {R"({"Transform":{"scale-x":-80},"Collider":{"Type":"Circle"}})", true, 60},
        {R"({"Transform":{"scale-x":-80},"Collider":{"Type":"Circle","RadiusOveride":0}})", true, 60},
        {R"({"Transform":{"scale-x":-80},"Collider":{"Type":"Circle","RadiusOveride":25}})", true, 25},
        {R"({"Transform":{"scale-x":-80},"Collider":{"Type":"Circle","RadiusOveride":-5}})", true, -5},
        {R"({"Collider":{"Type":"Box"}})", false, 0},
        {R"({"Collider":{}})", false, 0},
        {R"({"Collider":"Circle"})", false, 0},
    };
    for (const Case& c : cases) {
        const GameObject object = Read("o", c.json);
        const auto* collider = object.GetComponent<CircleCollider>(ComponentType::Collider);
        ASSERT_EQ(collider != nullptr, c.hasCollider) << c.json;
        if (collider) {
            EXPECT_FLOAT_EQ(collider->radius(), c.radius) << c.json;
            EXPECT_EQ(collider->shape, 0);
        }
    }
    const GameObject offset = Read("o", R"({"Collider":{"Type":"Circle","OffsetX":3,"OffsetY":-4}})");
    EXPECT_EQ(offset.GetComponent<CircleCollider>(ComponentType::Collider)->offset(), (Vec4{3, -4, 0, 1}));
}

TEST(ObjectReader, ActiveOnlyForLiteralTrue)
{
    struct Case {
        const char* json;
        bool active;
    };
    // A missing key leaves the object active, but a key that is present must hold the JSON literal
    // true: 1, "true" and null all switch it off.
    const Case cases[] = {{"{}", true},
                          {R"({"Active":true})", true},
                          {R"({"Active":false})", false},
                          {R"({"Active":0})", false},
                          {R"({"Active":1})", false},
                          {R"({"Active":"true"})", false},
                          {R"({"Active":null})", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Read("o", c.json).active, c.active) << c.json;
    }
}

TEST(ObjectReader, MistypedBlocksReadAsAbsentOrZero)
{
    const GameObject object = Read("o", R"({"Transform":[1,2],"Physics":7,"Tag":{"a":1}})");
    EXPECT_EQ(object.layer, 0);
    EXPECT_EQ(object.GetComponent<Transform>(ComponentType::Transform)->position(), (Vec4{0, 0, 0, 1}));
    EXPECT_EQ(object.GetComponent<Physics>(ComponentType::Physics)->velocity, (Vec4{}));
}
