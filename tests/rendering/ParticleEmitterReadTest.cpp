/*
 * Feeds JSON documents to the particle emitter reader and checks the component that comes out.
 * Wrong input does not fail: a missing or mistyped value becomes 0, false or no texture, and the
 * emitter stays usable. LayerCount alone decides how many layers exist; a block with the layer's
 * number as its key just fills one of them in. Reading also reseeds the random generator from the
 * clock, so a caller's own seed does not survive it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObject.h"
#include "ParticleEmitter.h"
#include "Random.h"
#include "Texture.h"
#include "Transform.h"

using namespace emitter_test;

namespace {

struct ReadCase {
    const char* name;
    const char* document;
    bool hasEmitter;
    std::size_t layers;
};

}  // namespace

TEST(ParticleEmitterRead, BadAndHalfValidBlocksTable)
{
    // An emitter is added as soon as the root is an object with the key, even when the value is 5
    // or null. LayerCount 2.7 truncates to 2, the string counts as 0 although a block "0" is
    // there, and 1e12 is cut to 1024 layers.
    const std::vector<ReadCase> cases = {
        {"no block", R"({"Transform": {}})", false, 0},
        {"root is an array", R"([1, 2])", false, 0},
        {"block is a number", R"({"ParticleEmitter": 5})", true, 0},
        {"block is null", R"({"ParticleEmitter": null})", true, 0},
        {"empty block", R"({"ParticleEmitter": {}})", true, 0},
        {"count is a string", R"({"ParticleEmitter": {"LayerCount": "3", "0": {}}})", true, 0},
        {"count is negative", R"({"ParticleEmitter": {"LayerCount": -4}})", true, 0},
        {"count is fractional", R"({"ParticleEmitter": {"LayerCount": 2.7}})", true, 2},
        {"count without layer blocks", R"({"ParticleEmitter": {"LayerCount": 3}})", true, 3},
        {"huge count is capped", R"({"ParticleEmitter": {"LayerCount": 1e12}})", true, 1024},
        {"layer blocks of other types", R"({"ParticleEmitter": {"LayerCount": 3, "0": [1], "1": "x", "2": 4}})",
         true, 3},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const rapidjson::Document document = Parse(c.document);
        // The texts are valid JSON, so what is tested is the reader and not the parser.
        ASSERT_FALSE(document.HasParseError());
        GameObject object("thing");
        ParseParticleEmitter(document, object);
        auto* emitter = object.GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter);
        ASSERT_EQ(emitter != nullptr, c.hasEmitter);
        if (!emitter) {
            continue;
        }
        EXPECT_EQ(emitter->layers.size(), c.layers);
        // A layer without a usable block of its own keeps these defaults; inactive and with limit
        // 0, it spawns nothing until it is set up.
        for (const EmitterLayer& layer : emitter->layers) {
            EXPECT_TRUE(layer.particles.empty());
            EXPECT_EQ(layer.particleLimit, 0);
            EXPECT_EQ(layer.texture, 0u);
            EXPECT_FALSE(layer.isActive);
            EXPECT_EQ(layer.location, (Vec4{0, 0, 0, 1}));
        }
        // Usable whatever was read.
        FrameDeltaTime = 0.02f;
        emitter->Update(0.0f);
        // With no layers, 0 is out of range and must be ignored; with layers, limit 0 keeps the
        // call from spawning.
        emitter->EmitAt(0, {1, 1, 0, 1}, 0);
    }
}

TEST(ParticleEmitterRead, EveryKeyOfALayer)
{
    // The numbers run from 11 to 35 in key order, so two mixed up fields would show. Block "0" is
    // left out to see that layer 0 keeps its defaults.
    const char* text = R"({"ParticleEmitter": {"LayerCount": 2, "1": {
        "ParticleLimit": 11, "ParticleRate": 12, "ParticleRateCounter": 13, "ParticlesPerUpdate": 14,
        "SpawnRadius": 15, "Power": 16, "Lifetime": 17, "LifetimeRand": 18, "Speed": 19, "SpeedRand": 20,
        "Slope": 21, "SlopeRand": 22, "Alpha": 23, "AlphaRand": 24, "AlphaDec": 25, "Offset": -26,
        "OffsetRand": 27, "Size": 28, "SizeRand": 29, "SizeDec": 30, "Rotation": 31, "RotationRand": 32,
        "FullRand": 33, "Image": "particles/spark.png", "LocX": 34, "LocY": -35, "LocAtParent": true,
        "IsActive": true}}})";
    auto emitter = ReadEmitter(text);
    ASSERT_EQ(emitter->layers.size(), 2u);
    const EmitterLayer& empty = emitter->layers[0];
    EXPECT_EQ(empty.particleLimit, 0);
    EXPECT_FALSE(empty.isActive);
    const EmitterLayer& l = emitter->layers[1];
    // Same order as the keys above, so index i has to hold 11 + i. Offset is -26 in the text to
    // cover a negative value; its sign is turned here so that it fits the row at index 15.
    const std::vector<int> values = {l.particleLimit, l.particleRate, l.particleRateCounter, l.particlesPerUpdate,
                                     l.spawnRadius,   l.power,        l.lifetime,            l.lifetimeRand,
                                     l.speed,         l.speedRand,    l.slope,               l.slopeRand,
                                     l.alpha,         l.alphaRand,    l.alphaDec,            -l.offset,
                                     l.offsetRand,    l.size,         l.sizeRand,            l.sizeDec,
                                     l.rotation,      l.rotationRand, l.fullRand};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], static_cast<int>(11 + i)) << "key " << i;
    }
    EXPECT_EQ(l.location, (Vec4{34, -35, 0, 1}));
    EXPECT_TRUE(l.locAtParent);
    EXPECT_TRUE(l.isActive);
    EXPECT_TRUE(l.particles.empty());
    // The first Update sets this; reading alone does not.
    EXPECT_FALSE(emitter->initialised);
    EXPECT_EQ(emitter->playerDirection, 1);
    EXPECT_EQ(emitter->trailDirection, 1);
}

struct KeyCase {
    const char* name;
    const char* layer;
    int limit;
    float locX;
    bool active;
    bool atParent;
};

TEST(ParticleEmitterRead, MistypedKeysTable)
{
    // Truncation gives -12 for -12.9, where rounding down would give -13. 1e30 does not fit an
    // int, and converting it unclamped would be undefined behaviour, so it becomes 2147483647.
    // Flags accept a JSON true alone, not 1 or "true".
    const std::vector<KeyCase> cases = {
        {"strings read as 0 and false", R"({"ParticleLimit": "10", "LocX": "3", "IsActive": "true"})", 0, 0, false,
         false},
        {"fractions truncate toward zero", R"({"ParticleLimit": 9.9, "LocX": -12.9, "IsActive": true})", 9, -12, true,
         false},
        {"numbers are not booleans", R"({"IsActive": 1, "LocAtParent": 1})", 0, 0, false, false},
        {"objects and arrays read as 0", R"({"ParticleLimit": {}, "LocX": [5], "LocAtParent": true})", 0, 0, false,
         true},
        {"huge numbers clamp", R"({"ParticleLimit": 1e30})", 2147483647, 0, false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer text is pasted in as it stands, so it has to be a complete JSON object.
        auto emitter =
            ReadEmitter(std::string(R"({"ParticleEmitter": {"LayerCount": 1, "0": )") + c.layer + "}}");
        ASSERT_EQ(emitter->layers.size(), 1u);
        const EmitterLayer& layer = emitter->layers[0];
        EXPECT_EQ(layer.particleLimit, c.limit);
        EXPECT_FLOAT_EQ(layer.location.x, c.locX);
        EXPECT_EQ(layer.isActive, c.active);
        EXPECT_EQ(layer.locAtParent, c.atParent);
    }
}

TEST(ParticleEmitterRead, OnlyStringImagesLoadATexture)
{
    // An unchanged list size shows that no texture was registered, which a handle of 0 alone would
    // not prove.
    const std::size_t before = TextureList.size();
    auto emitter = ReadEmitter(
        R"({"ParticleEmitter": {"LayerCount": 3, "0": {"Image": 5}, "1": {"Image": null}, "2": {"Image": ["a.png"]}}})");
    ASSERT_EQ(emitter->layers.size(), 3u);
    for (const EmitterLayer& layer : emitter->layers) {
        EXPECT_EQ(layer.texture, 0u);
    }
    EXPECT_EQ(TextureList.size(), before);
}

TEST(ParticleEmitterRead, ReseedsFromTheClockAlsoWithoutLayers)
{
    for (const char* text : {R"({"ParticleEmitter": {"LayerCount": 0}})", R"({"ParticleEmitter": {"LayerCount": 2}})"}) {
        SCOPED_TRACE(text);
        // A known seed first: without a reseed, value would be the first number after seed 1 and
        // not one that belongs to the clock.
        SeedRand(1);
        // The second may change while reading, so the seed is taken to be t0 or t1. Comparing the
        // first Rand() also shows that reading draws no number after it has seeded.
        const auto t0 = static_cast<unsigned int>(std::time(nullptr));
        auto emitter = ReadEmitter(text);
        const auto t1 = static_cast<unsigned int>(std::time(nullptr));
        const int value = Rand();
        SeedRand(t0);
        const int fromT0 = Rand();
        SeedRand(t1);
        const int fromT1 = Rand();
        EXPECT_TRUE(value == fromT0 || value == fromT1);
    }
}

TEST(ParticleEmitterRead, ParseAppendsAfterExistingComponentsWithItsOwner)
{
    GameObject object("particleEmitter_menu");
    object.AddComponent(std::make_unique<Transform>());
    const rapidjson::Document document = Parse(EmitterDocument(2, DeterministicLayer()));
    ParseParticleEmitter(document, object);
    ASSERT_EQ(object.components.size(), 2u);
    EXPECT_EQ(object.components[1]->type, ComponentType::ParticleEmitter);
    EXPECT_EQ(object.components[1]->owner, &object);
}
