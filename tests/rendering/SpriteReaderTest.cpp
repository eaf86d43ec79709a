/*
 * Reads small JSON texts into GameObjects and checks the components that come out. Read parses a
 * text and passes it to ReadObject; Types and SpriteOf then look into the result. The tables cover
 * defaults, values of the wrong type, truncation and clamping, the order of components, the layer
 * chosen and the collider's radius. The last test copies a finished object to show which parts a
 * clone shares with its archetype.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Animation.h"
#include "CircleCollider.h"
#include "GameObject.h"
#include "ObjectReader.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "Texture.h"
#include "Tilemap.h"
#include "Transform.h"

namespace {

// The object is returned by value, and a later test expects each component's owner to be the
// returned object. That has to hold whether or not the compiler builds it in place.
GameObject Read(const std::string& name, const char* json)
{
    rapidjson::Document doc;
    doc.Parse(json);
    EXPECT_FALSE(doc.HasParseError()) << json;
    GameObject object(name);
    ReadObject(doc, object);
    return object;
}

// Keeps the order of the component list, so comparing the result checks order as well as content.
std::vector<ComponentType> Types(const GameObject& object)
{
    std::vector<ComponentType> types;
    for (const auto& c : object.components) {
        types.push_back(c->type);
    }
    return types;
}

// Hands out a writable Sprite even from a const object.
Sprite* SpriteOf(const GameObject& object)
{
    return object.GetComponent<Sprite>(ComponentType::Sprite);
}

}  // namespace

TEST(SpriteReader, EmptyFileGivesTransformPhysicsAndPlainSprite)
{
    const GameObject object = Read("thing", "{}");
    EXPECT_EQ(object.layer, 1);
    EXPECT_TRUE(object.active);
    EXPECT_EQ(Types(object), (std::vector{ComponentType::Transform, ComponentType::Physics, ComponentType::Sprite}));
    const auto* transform = object.GetComponent<Transform>(ComponentType::Transform);
    // All four values are compared: w is 0 as well when the file has no "Transform".
    EXPECT_EQ(transform->position(), (Vec4{0, 0, 0, 0}));
    const Sprite* sprite = SpriteOf(object);
    EXPECT_EQ(sprite->frame, 0);
    EXPECT_EQ(sprite->alpha, 1.0f);
    EXPECT_EQ(sprite->source, nullptr);
    EXPECT_TRUE(sprite->text.empty());
}

TEST(SpriteReader, AlphaClampAndFrameTruncation)
{
    struct Case {
        const char* json;
        float alpha;
        int frame;
    };
    // Alpha is held between 0 and 1. A value of the wrong type leaves the default, as does a
    // "Sprite" that is not an object. Frames are cut towards zero, so -1.5 becomes -1 and not -2,
    // and they are not limited to a sheet's cells: 7 stays 7.
    const Case cases[] = {
        {R"({"Sprite": {"Alpha": -0.5}})", 0.0f, 0},
        {R"({"Sprite": {"Alpha": 2}})", 1.0f, 0},
        {R"({"Sprite": {"Alpha": 0.25}})", 0.25f, 0},
        {R"({"Sprite": {"Alpha": "half"}})", 1.0f, 0},
        {R"({"Sprite": {"FrameIndex": 2.9}})", 1.0f, 2},
        {R"({"Sprite": {"FrameIndex": -1.5}})", 1.0f, -1},
        {R"({"Sprite": {"FrameIndex": 7}})", 1.0f, 7},
        {R"({"Sprite": 5})", 1.0f, 0},
    };
    for (const Case& c : cases) {
        const GameObject object = Read("thing", c.json);
        const Sprite* sprite = SpriteOf(object);
        ASSERT_NE(sprite, nullptr) << c.json;
        EXPECT_FLOAT_EQ(sprite->alpha, c.alpha) << c.json;
        EXPECT_EQ(sprite->frame, c.frame) << c.json;
    }
}

TEST(SpriteReader, SourceNeedsAllThreeKeys)
{
    struct Case {
        const char* json;
        bool hasSource;
        int rows;
        int cols;
        const char* text;
    };
    // A source is made only with a text "FileName" and both counts. Counts are truncated but not
    // checked for range, so 0 and -2 pass through. An incomplete "SpriteSource" does not fall back
    // to "Text": the second case has "hi" and still ends with empty text.
    const Case cases[] = {
        {R"({"Sprite": {"SpriteSource": {"FileName": "a.png", "MaxRow": 3.7, "MaxCol": 4.2}}})", true, 3, 4, ""},
        {R"({"Sprite": {"SpriteSource": {"FileName": "a.png", "MaxRow": 2}, "Text": "hi"}})", false, 0, 0, ""},
        {R"({"Sprite": {"SpriteSource": {"MaxRow": 2, "MaxCol": 2}}})", false, 0, 0, ""},
        {R"({"Sprite": {"SpriteSource": {"FileName": 7, "MaxRow": 2, "MaxCol": 2}}})", false, 0, 0, ""},
        {R"({"Sprite": {"SpriteSource": "a.png"}})", false, 0, 0, ""},
        {R"({"Sprite": {"Text": "hello"}})", false, 0, 0, "hello"},
        {R"({"Sprite": {"SpriteSource": {"FileName": "b.png", "MaxRow": 0, "MaxCol": -2}}})", true, 0, -2, ""},
    };
    for (const Case& c : cases) {
        const GameObject object = Read("thing", c.json);
        const Sprite* sprite = SpriteOf(object);
        ASSERT_NE(sprite, nullptr) << c.json;
        EXPECT_EQ(sprite->source != nullptr, c.hasSource) << c.json;
        if (sprite->source) {
            EXPECT_EQ(sprite->source->rows, c.rows) << c.json;
            EXPECT_EQ(sprite->source->cols, c.cols) << c.json;
        }
        EXPECT_EQ(sprite->text, c.text) << c.json;
    }
    // Without a GL context no texture is made.
    EXPECT_TRUE(TextureList.empty());
}

TEST(SpriteReader, ComponentOrderFollowsTheReaders)
{
    // The Animation is nested inside "Sprite" yet comes before the Sprite in the list. Physics is
    // there without any key of its own.
    const GameObject object = Read("thing", R"({
        "Transform": {"scale-x": 10},
        "Sprite": {"Animation": {"FrameEnd": 4}},
        "Collider": {"Type": "Circle"},
        "Tilemap": {"Width": 1, "Height": 1}})");
    EXPECT_EQ(Types(object), (std::vector{ComponentType::Transform, ComponentType::Physics, ComponentType::Animation,
                                          ComponentType::Sprite, ComponentType::Collider, ComponentType::Tilemap}));
    for (const auto& c : object.components) {
        EXPECT_EQ(c->owner, &object);
    }
    EXPECT_EQ(object.GetComponent<Animation>(ComponentType::Animation)->frameEnd, 4);
}

TEST(SpriteReader, TilemapPutsTheObjectOnTheBackground)
{
    struct Case {
        const char* name;
        const char* json;
        int layer;
    };
    // A "Tilemap" object wins over both the UI name and the tag and gives layer 0, even when it is
    // empty. The number 3 is not an object, so there the UI_ name decides and gives layer 2.
    const Case cases[] = {
        {"UI_health", R"({"Tilemap": {}})", 0},
        {"player", R"({"Tag": "ENEMY", "Tilemap": {}})", 0},
        {"UI", R"({"Tag": "PAUSE", "Tilemap": {"Width": 2}})", 0},
        {"UI_health", R"({"Tilemap": 3})", 2},
        {"player", R"({"Tag": "PLAYER"})", 6},
    };
    for (const Case& c : cases) {
        const GameObject object = Read(c.name, c.json);
        EXPECT_EQ(object.layer, c.layer) << c.name << " " << c.json;
    }
}

TEST(SpriteReader, ColliderRadiusRule)
{
    struct Case {
        const char* json;
        float radius;
    };
    // The sign of the scale is dropped. With a "Sprite" key the radius is half the scale, 80 / 2 =
    // 40; without one it is three quarters, 80 * 0.75 = 60. An override other than 0 is taken as
    // it stands, even -5, while 0 counts as no override.
    const Case cases[] = {
        {R"({"Transform": {"scale-x": -80}, "Sprite": {}, "Collider": {"Type": "Circle"}})", 40.0f},
        {R"({"Transform": {"scale-x": -80}, "Collider": {"Type": "Circle"}})", 60.0f},
        {R"({"Transform": {"scale-x": -80}, "Sprite": {}, "Collider": {"Type": "Circle", "RadiusOveride": 0}})", 40.0f},
        {R"({"Transform": {"scale-x": -80}, "Collider": {"Type": "Circle", "RadiusOveride": 25}})", 25.0f},
        {R"({"Transform": {"scale-x": -80}, "Collider": {"Type": "Circle", "RadiusOveride": -5}})", -5.0f},
    };
    for (const Case& c : cases) {
        const GameObject object = Read("thing", c.json);
        const auto* collider = object.GetComponent<CircleCollider>(ComponentType::Collider);
        ASSERT_NE(collider, nullptr) << c.json;
        EXPECT_FLOAT_EQ(collider->radius(), c.radius) << c.json;
    }
}

TEST(SpriteReader, ClonesShareTheSourceButNotTheSprite)
{
    const GameObject archetype =
        Read("thing", R"({"Sprite": {"SpriteSource": {"FileName": "a.png", "MaxRow": 1, "MaxCol": 4},
                          "Text": "ignored", "FrameIndex": 2, "Animation": {"FrameEnd": 3, "IsRunning": true}}})");
    // Cloning is the GameObject's copy constructor, which has to make new components and point
    // their owner at the copy.
    GameObject clone(archetype);
    Sprite* original = SpriteOf(archetype);
    Sprite* copy = SpriteOf(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    // The same pointer is expected here: both sprites use one source, while frame and alpha belong
    // to each sprite.
    EXPECT_EQ(copy->source, original->source);
    EXPECT_EQ(copy->frame, 2);
    // Changes the copy only, so a shared Sprite would show up in the original's values.
    copy->alpha = 0.3f;
    copy->frame = 1;
    EXPECT_EQ(original->alpha, 1.0f);
    EXPECT_EQ(original->frame, 2);
    auto* animation = clone.GetComponent<Animation>(ComponentType::Animation);
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation, archetype.GetComponent<Animation>(ComponentType::Animation));
    EXPECT_EQ(animation->owner, &clone);
    // The clone's animation steps the clone's own sprite.
    animation->Update(0.016f);
    EXPECT_EQ(copy->frame, 1);  // FrameIndex 0 -> 1
    EXPECT_EQ(original->frame, 2);
}
