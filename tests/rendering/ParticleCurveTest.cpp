/*
 * Checks the path, fade and random terms of emitter particles against values worked out by hand or
 * by a second, independent calculation. The tests build an emitter from a generated document,
 * spawn into a list by calling SpawnParticle directly, then step a copy of the particle with
 * Update; the later ones drive the whole emitter instead. Two pieces of global state matter:
 * FrameDeltaTime, which tests that step particles set first, and the generator behind Rand, which
 * is reseeded wherever a draw sequence must be repeated. Random spawns are checked by seeding,
 * spawning, seeding again with the same value and replaying the draws in the same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "Engine.h"
#include "GameObject.h"
#include "ParticleEmitter.h"
#include "Random.h"
#include "Transform.h"

using namespace emitter_test;

namespace {

// An emitter with six layers; only layer `n` is active and spawns once.
std::unique_ptr<ParticleEmitter> SingleSpawn(int n, const Keys& overrides)
{
    // The first argument group is the base for the six layers and the second replaces it for layer
    // n, so tests can pick a layer by how it chooses its direction.
    auto emitter = ReadEmitter(EmitterDocument(6, With(DeterministicLayer(), {{"IsActive", "false"}}),
                                               {{n, With(overrides, {{"IsActive", "true"}, {"ParticleLimit", "1"}})}}));
    return emitter;
}

// Returns a reference into the layer's vector, so a later spawn or removal there can leave it
// dangling; tests that go on stepping take a copy. An empty layer makes at(0) throw, which fails
// the test, but n itself is not range checked.
const Particle& Only(const ParticleEmitter& emitter, int n)
{
    return emitter.layers[static_cast<std::size_t>(n)].particles.at(0);
}

struct Step {
    float x;
    float y;
};

}  // namespace

// Parabola entered on its left branch: it falls to its vertex, then rises.
TEST(ParticleCurve, ParabolaSteppedByHand)
{
    FrameDeltaTime = 0.02f;  // one 1/50 s unit per update
    auto emitter = SingleSpawn(3, {{"Power", "2"},
                                   {"Slope", "50"},
                                   {"Offset", "-8"},
                                   {"Speed", "200"},
                                   {"LocX", "100"},
                                   {"LocY", "50"},
                                   {"Alpha", "80"},
                                   {"AlphaDec", "990"},
                                   {"Size", "10"},
                                   {"SizeDec", "50"},
                                   {"Lifetime", "100"},
                                   {"Rotation", "30"}});
    // A direct call spawns without running the emitter's own update, so the particle is seen
    // exactly as it starts, before its first step.
    emitter->SpawnParticle(3, emitter->layers[3].particles);
    const Particle& p = Only(*emitter, 3);
    // x0 = -(8 / 0.5)^(1/2) = -4, so 0.5 * 16 - 8 = 0 at the origin.
    EXPECT_FLOAT_EQ(p.curve.x, -4.0f);
    EXPECT_FLOAT_EQ(p.curve.y, -8.0f);
    // Document values are scaled integers: Slope, Speed, Alpha and SizeDec are in hundredths (50
    // gives 0.5), AlphaDec is in thousandths (990 gives 0.99), and Rotation, Offset and Size are
    // taken as they are.
    EXPECT_FLOAT_EQ(p.slope, 0.5f);
    EXPECT_FLOAT_EQ(p.speed, 2.0f);
    EXPECT_FLOAT_EQ(p.opacity, 0.8f);
    EXPECT_FLOAT_EQ(p.alphaFactor, 0.99f);
    EXPECT_FLOAT_EQ(p.sizeDec, 0.5f);
    EXPECT_EQ(p.rotation, 30);
    EXPECT_TRUE(p.movesRight);
    EXPECT_EQ(p.origin, (Vec4{100, 50, 0, 1}));
    EXPECT_EQ(p.position, (Vec4{100, 50, 0, 1}));

    // curve x: -2, 0, 2, 4; y = 0.5 x^2 - 8
    const std::vector<Step> expected = {{102, 44}, {104, 42}, {106, 44}, {108, 50}};
    float opacity = 0.8f;
    float size = 10.0f;
    float lifetime = 100.0f;
    // The copy is stepped so that the particle in the layer keeps its spawn state. First step:
    // curve x goes from -4 to -2, y = 0.5 * 4 - 8 = -6, and the origin (100, 50) turns that into
    // (102, 44).
    Particle q = p;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        q.Update(FrameDeltaTime);
        // Two factors fade the particle at every update: its own alphaFactor and a further 0.99,
        // so 0.8 becomes 0.8 * 0.99 * 0.99 = 0.78408. The 100 in the second factor is not the
        // lifetime, though the two are equal here; a layer with lifetime 7 fades by the same 0.99
        // below.
        opacity = opacity * 0.99f * (1.0f - 1.0f / 100.0f);
        size -= 0.5f;
        lifetime -= 1.0f;
        EXPECT_FLOAT_EQ(q.position.x, expected[i].x);
        EXPECT_FLOAT_EQ(q.position.y, expected[i].y);
        // path.x measures travel from the origin and starts at 0, while curve.x starts at x0; here
        // the two stay 4 apart.
        EXPECT_FLOAT_EQ(q.path.x, 2.0f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(q.opacity, opacity);
        EXPECT_FLOAT_EQ(q.size.x, size);
        EXPECT_FLOAT_EQ(q.size.y, size);
        EXPECT_FLOAT_EQ(q.lifetime, lifetime);
    }
}

struct CurveCase {
    const char* name;
    int layer;
    int power;
    int slope;   // hundredths
    int offset;
    float startX;
    std::vector<Step> steps;  // relative to the origin, speed 1 unit per update
};

TEST(ParticleCurve, PowersTable)
{
    // Position is the origin plus the distance travelled in x and the curve's value in y. In the
    // last row x goes from 0.5 to 1.5 and y = 1.5 - 2 = -0.5: power -1 shapes the start point, but
    // the path is the straight line of power 1.
    const std::vector<CurveCase> cases = {
        // y = slope + offset, flat
        {"power 0 is flat at slope + offset", 3, 0, 300, 4, -0.0f, {{1, 7}, {2, 7}, {3, 7}}},
        // x0 = -c / slope = 2; y = 2 x - 4
        {"power 1 is a slanted line", 4, 1, 200, -4, 2.0f, {{1, 2}, {2, 4}, {3, 6}}},
        // x0 = (8 / 1)^(1/3) = 2; y = x^3 - 8
        {"power 3 is a cubic through the origin", 5, 3, 100, -8, -0.0f, {}},
        // negative power: the path uses x itself; x0 = (-c / slope)^(-1) = 0.5
        {"negative power is read as power 1 on the path", 3, -1, 100, -2, 0.5f, {{1, -0.5f}, {2, 0.5f}}},
    };
    FrameDeltaTime = 0.02f;
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = SingleSpawn(c.layer, {{"Power", std::to_string(c.power)},
                                             {"Slope", std::to_string(c.slope)},
                                             {"Offset", std::to_string(c.offset)}});
        emitter->SpawnParticle(c.layer, emitter->layers[static_cast<std::size_t>(c.layer)].particles);
        Particle p = Only(*emitter, c.layer);
        // The exponent 1/3 has no exact float, so the cube root of 8 may miss 2 by rounding and
        // needs a tolerance. This row has no steps; the next test covers its height.
        if (c.power == 3) {
            EXPECT_NEAR(p.curve.x, 2.0f, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(p.curve.x, c.startX);
        }
        // The steps run on one particle without a reset, so each expected pair is a running total
        // and not a change since the previous pair.
        for (const Step& s : c.steps) {
            p.Update(FrameDeltaTime);
            EXPECT_FLOAT_EQ(p.position.x, s.x);
            EXPECT_FLOAT_EQ(p.position.y, s.y);
        }
    }
}

TEST(ParticleCurve, CubicStartsAtItsOrigin)
{
    FrameDeltaTime = 0.02f;
    // Speed 0 holds x at the start point, so one update shows the height of the start itself: 2^3
    // - 8 = 0. The cubic has slope 12 there, so a rounding error in x appears about twelve times
    // as large in y.
    auto emitter = SingleSpawn(5, {{"Power", "3"}, {"Slope", "100"}, {"Offset", "-8"}, {"Speed", "0"}});
    emitter->SpawnParticle(5, emitter->layers[5].particles);
    Particle p = Only(*emitter, 5);
    p.Update(FrameDeltaTime);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
}

struct NoStartCase {
    const char* name;
    int power;
    int slope;
    int offset;
};

// Curves with no real start point begin at x 0 instead of turning the
// particle into NaN.
TEST(ParticleCurve, NoRealStartBeginsAtZero)
{
    // In x0 = (-offset / slope)^(1 / power), slope 0 divides by zero and gives an infinity, or NaN
    // when offset is 0 too. A negative base with a fractional exponent gives NaN, and zero to a
    // negative power is infinite.
    const std::vector<NoStartCase> cases = {
        {"slope 0, power 2", 2, 0, -5},
        {"slope 0, power 1", 1, 0, 3},
        {"slope 0 and offset 0, power 3", 3, 0, 0},
        {"odd power of a negative number", 3, 100, 8},
        {"even power of a negative number", 2, 100, 8},
        {"negative power of zero", -1, 100, 0},
    };
    FrameDeltaTime = 0.02f;
    for (const NoStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = SingleSpawn(3, {{"Power", std::to_string(c.power)},
                                       {"Slope", std::to_string(c.slope)},
                                       {"Offset", std::to_string(c.offset)}});
        emitter->SpawnParticle(3, emitter->layers[3].particles);
        Particle p = Only(*emitter, 3);
        EXPECT_EQ(p.curve.x, 0.0f);
        // One NaN or infinity in x would carry into every later update, so finiteness is checked
        // after each of the three steps.
        for (int i = 0; i < 3; ++i) {
            p.Update(FrameDeltaTime);
            EXPECT_TRUE(std::isfinite(p.position.x));
            EXPECT_TRUE(std::isfinite(p.position.y));
        }
        // x on the curve is 1 after one update of speed 1
        const float g = c.power == 0 ? 1.0f : (c.power < 2 ? 3.0f : std::pow(3.0f, static_cast<float>(c.power)));
        // Three updates of speed 1 from x = 0 give x = 3. For power 3, slope 100 and offset 8 the
        // height is 27 * 1 + 8 = 35; powers below 2, negative ones included, use x itself.
        EXPECT_FLOAT_EQ(p.position.y, g * static_cast<float>(c.slope) / 100.0f + static_cast<float>(c.offset));
    }
}

// A missing "*Rand" key or "SpawnRadius" (0), or a negative one, gives no
// randomness instead of a division by zero.
TEST(ParticleCurve, RandomRangesOfZeroOrLessAreNoRandomness)
{
    for (const char* value : {"0", "-3"}) {
        SCOPED_TRACE(value);
        Keys keys = {{"Alpha", "60"}, {"Size", "7"}, {"Lifetime", "40"}, {"Rotation", "15"},
                     {"Slope", "20"}, {"Speed", "300"}, {"Offset", "2"}, {"LocX", "5"}, {"LocY", "6"}};
        for (const char* key : {"AlphaRand", "SizeRand", "LifetimeRand", "RotationRand", "SlopeRand", "SpeedRand",
                                "OffsetRand", "SpawnRadius"}) {
            keys[key] = value;
        }
        // A fixed seed makes any stray random term show up the same way in every run, and 20
        // spawns make it unlikely that such a term happens to be 0 throughout.
        SeedRand(1234);
        auto emitter = SingleSpawn(4, keys);
        for (int i = 0; i < 20; ++i) {
            emitter->SpawnParticle(4, emitter->layers[4].particles);
        }
        for (const Particle& p : emitter->layers[4].particles) {
            EXPECT_FLOAT_EQ(p.opacity, 0.6f);
            EXPECT_FLOAT_EQ(p.size.x, 7.0f);
            EXPECT_FLOAT_EQ(p.lifetime, 40.0f);
            EXPECT_EQ(p.rotation, 15);
            EXPECT_FLOAT_EQ(p.slope, 0.2f);
            EXPECT_FLOAT_EQ(p.speed, 3.0f);
            EXPECT_FLOAT_EQ(p.curve.y, 2.0f);
            EXPECT_EQ(p.origin, (Vec4{5, 6, 0, 1}));
        }
    }
    // Keys left out altogether read as 0 and behave the same.
    auto emitter = ReadEmitter(R"({"ParticleEmitter": {"LayerCount": 1, "0": {"Alpha": 50, "Size": 3}}})");
    // Slope, Power and Offset are missing as well, so this also spawns a particle whose start
    // point would divide zero by zero.
    emitter->SpawnParticle(0, emitter->layers[0].particles);
    EXPECT_FLOAT_EQ(Only(*emitter, 0).opacity, 0.5f);
    EXPECT_FLOAT_EQ(Only(*emitter, 0).size.x, 3.0f);
}

namespace {

// The random term as the game defines it, replayed on the same generator.
int ReplayTerm(int n)
{
    int r = Rand();
    if (Rand() % 2 != 0) {
        r = -r;
    }
    return n > 0 ? r % n : 0;
}

}  // namespace

TEST(ParticleCurve, RandomTermsAreDrawnInTheirOrder)
{
    // SlopeRand 30 keeps the slope between 71 and 129 hundredths, so the start point below can
    // divide by it without meeting 0.
    const Keys keys = {{"Alpha", "50"},        {"AlphaRand", "20"},   {"Size", "30"},        {"SizeRand", "10"},
                       {"Lifetime", "200"},    {"LifetimeRand", "50"}, {"Rotation", "90"},   {"RotationRand", "45"},
                       {"Slope", "100"},       {"SlopeRand", "30"},   {"Speed", "500"},      {"SpeedRand", "1000"},
                       {"Offset", "-10"},      {"OffsetRand", "5"},   {"SpawnRadius", "25"}, {"LocX", "40"},
                       {"LocY", "-20"},        {"Power", "1"}};
    for (int layer : {1, 3}) {  // a coin layer and a fixed-direction layer draw alike
        SCOPED_TRACE(layer);
        auto emitter = SingleSpawn(layer, keys);
        for (unsigned int seed : {1u, 77u, 123456u}) {
            SeedRand(seed);
            // A fresh list for each seed makes index 0 the particle that this seed produced.
            std::vector<Particle> list;
            emitter->SpawnParticle(layer, list);
            ASSERT_EQ(list.size(), 1u);
            const Particle& p = list[0];

            // Going back to the same seed puts the replay where the spawn began. The order of the
            // lines below is the thing under test: swapping two of them, or adding a draw, shifts
            // every later term.
            SeedRand(seed);
            const int alphaR = ReplayTerm(20);
            const int sizeR = ReplayTerm(10);
            const int lifetimeR = ReplayTerm(50);
            const int rotationR = ReplayTerm(45);
            const int slopeR = ReplayTerm(30);
            const int speedR = ReplayTerm(1000);
            const int offsetR = ReplayTerm(5);
            // The coin is one draw, not a two-draw term, and it is taken on layer 3 too, where the
            // direction is fixed. Skipping it there would shift both position terms.
            const bool coin = Rand() % 2 != 0;
            const int dx = ReplayTerm(25);
            const int dy = ReplayTerm(25);

            // The alpha term is subtracted while the other terms are added, so a term of -7 gives
            // (50 + 7) / 100 = 0.57.
            EXPECT_FLOAT_EQ(p.opacity, static_cast<float>(50 - alphaR) / 100.0f);
            EXPECT_FLOAT_EQ(p.size.x, static_cast<float>(30 + sizeR));
            EXPECT_FLOAT_EQ(p.size.y, p.size.x);
            EXPECT_FLOAT_EQ(p.lifetime, static_cast<float>(200 + lifetimeR));
            EXPECT_EQ(p.rotation, 90 + rotationR);
            EXPECT_FLOAT_EQ(p.slope, static_cast<float>(100 + slopeR) / 100.0f);
            // The speed term is divided by 100 as an integer before it is added, so it is a
            // hundred times finer than Speed: a term of 730 adds 7 and gives 5.07.
            EXPECT_FLOAT_EQ(p.speed, static_cast<float>(500 + speedR / 100) / 100.0f);
            EXPECT_FLOAT_EQ(p.curve.y, static_cast<float>(-10 + offsetR));
            EXPECT_EQ(p.movesRight, layer == 3 ? true : coin);
            EXPECT_EQ(p.origin, (Vec4{40.0f + static_cast<float>(dx), -20.0f + static_cast<float>(dy), 0, 1}));
            EXPECT_FLOAT_EQ(p.curve.x, -p.curve.y / p.slope);
        }
    }
}

TEST(ParticleCurve, RandomTermsStayInTheirSymmetricRange)
{
    auto emitter = SingleSpawn(3, {{"SpawnRadius", "4"}, {"AlphaRand", "3"}, {"Alpha", "50"}});
    bool negative = false;
    bool positive = false;
    // Spawning 2000 times into a separate list works although the layer's ParticleLimit is 1, so
    // SpawnParticle itself does not hold this list to the limit.
    std::vector<Particle> list;
    for (int i = 0; i < 2000; ++i) {
        emitter->SpawnParticle(3, list);
    }
    for (const Particle& p : list) {
        EXPECT_GE(p.origin.x, -3.0f);
        EXPECT_LE(p.origin.x, 3.0f);
        EXPECT_GE(p.origin.y, -3.0f);
        EXPECT_LE(p.origin.y, 3.0f);
        // AlphaRand 3 reaches 2 hundredths either way, 0.48 to 0.52; the bounds leave one more
        // hundredth so that float rounding cannot fail the check.
        EXPECT_GE(p.opacity, 0.47f);
        EXPECT_LE(p.opacity, 0.53f);
        // Whole numbers this small are exact in a float, so == is reliable. Radius 4 has 3 as its
        // largest offset, reached on each side by about one spawn in eight, so 2000 spawns should
        // hit both ends.
        negative = negative || p.origin.x == -3.0f;
        positive = positive || p.origin.x == 3.0f;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(ParticleCurve, JitterOnlyPushesForwardAndUp)
{
    FrameDeltaTime = 0.02f;
    // Built by hand without an emitter, so the draws seen here come from Update alone and not from
    // spawning.
    Particle p;
    p.opacity = 1.0f;
    p.alphaFactor = 1.0f;
    p.size = {5, 5, 0, 1};
    p.lifetime = 100.0f;
    p.movesRight = false;
    p.speed = 1.0f;
    p.fullRand = 12;
    p.origin = p.position = {0, 0, 0, 1};

    SeedRand(99);
    Particle q = p;
    q.Update(FrameDeltaTime);
    q.Update(FrameDeltaTime);

    SeedRand(99);
    float travelled = 0.0f;
    float constant = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 2; ++i) {
        // Each update takes three draws: sideways jitter, upward jitter, and a last one applied
        // after the position is set. With draws 5, 3 and 7 the first update shows x = -(5 + 1) =
        // -6 and y = 3, and leaves travelled at 6 + 7 / 6 = 7.
        travelled += static_cast<float>(Rand() % 12);
        constant += static_cast<float>(Rand() % 12);
        x += 1.0f;
        travelled += 1.0f;
        const float shownX = -travelled;
        const float shownY = 1.0f * 0.0f + constant;  // power 0: g = 1, slope 0
        // Both updates of q have already run, so its position can be compared only with the second
        // round of the replay.
        if (i == 1) {
            EXPECT_FLOAT_EQ(q.position.x, shownX);
            EXPECT_FLOAT_EQ(q.position.y, shownY);
        }
        // Integer division makes this 0 or 1. It comes after the shown position, so it is part of
        // path.x now but moves the particle only at the next update.
        travelled += static_cast<float>((Rand() % 12) / 6);
    }
    EXPECT_FLOAT_EQ(q.path.x, travelled);
    // curve.x grows by speed alone; jitter moves the particle without changing where it is on its
    // curve.
    EXPECT_FLOAT_EQ(q.curve.x, x);
    EXPECT_LE(q.position.x, -2.0f);
    EXPECT_GE(q.position.y, 0.0f);
}

TEST(ParticleCurve, LocAtParentSpawnsAtTheOwner)
{
    // LocX 500 is a decoy: it would show in the origin if the layer's own location were still
    // used.
    auto emitter = SingleSpawn(3, {{"LocAtParent", "true"}, {"LocX", "500"}});
    GameObject object("holder");
    auto transform = std::make_unique<Transform>();
    transform->SetPosition({-30, 12, 0, 1});
    object.AddComponent(std::move(transform));
    // The object takes ownership and the local emitter pointer is empty after the move, so the
    // test goes on through the returned pointer, which is valid while object lives.
    auto* owned = static_cast<ParticleEmitter*>(object.AddComponent(std::move(emitter)));
    owned->SpawnParticle(3, owned->layers[3].particles);
    EXPECT_EQ(Only(*owned, 3).origin, (Vec4{-30, 12, 0, 1}));
}

// The whole emitter stepped update by update: layer 4 spawns every other
// update (rate 1) while it holds fewer than 3, each particle on the line
// y = 0.5 x - 1 from its origin at (20, 10), 1.5 units per update to the right,
// living 7 units. The expected side keeps its own count of the spawn rules.
TEST(ParticleCurve, DeterministicLayerThroughEmitterUpdates)
{
    FrameDeltaTime = 0.02f;
    auto emitter = ReadEmitter(EmitterDocument(
        5, With(DeterministicLayer(), {{"IsActive", "false"}}),
        {{4,
          {{"IsActive", "true"}, {"ParticleLimit", "3"}, {"ParticleRate", "1"}, {"Power", "1"}, {"Slope", "50"},
           {"Offset", "-1"}, {"Speed", "150"}, {"LocX", "20"}, {"LocY", "10"}, {"Lifetime", "7"},
           {"AlphaDec", "1000"}}}}));
    const EmitterLayer& layer = emitter->layers[4];
    std::vector<int> spawnedAt;  // update of each live particle, oldest first
    int counter = 0;
    bool limitReached = false;
    for (int update = 1; update <= 20; ++update) {
        SCOPED_TRACE(update);
        // The count is taken before expired particles are removed, so a freed slot can be filled
        // at the next update at the earliest. Spawns fall on updates 1, 3 and 5; updates 6 and 7
        // find the layer full and leave the counter at 1, so update 8 counts it down and 9 spawns
        // again.
        if (spawnedAt.size() < 3) {
            if (counter > 0) {
                --counter;
            } else {
                counter = 1;
                spawnedAt.push_back(update);
            }
        } else {
            limitReached = true;
        }
        // A particle is already stepped in the update that spawns it, hence the + 1. One spawned
        // at update 1 reaches lifetime 0 on its seventh step and is gone after update 7.
        std::erase_if(spawnedAt, [update](int s) { return update - s + 1 >= 7; });
        // Particles still move with an argument of 0, so the step length comes from
        // FrameDeltaTime.
        emitter->Update(0.0f);
        ASSERT_EQ(layer.particles.size(), spawnedAt.size());
        EXPECT_EQ(layer.particleRateCounter, counter);
        for (std::size_t j = 0; j < spawnedAt.size(); ++j) {
            const float steps = static_cast<float>(update - spawnedAt[j] + 1);
            const Particle& p = layer.particles[j];
            // x0 = 1 / 0.5 = 2, so y = 0.5 (2 + 1.5 n) - 1 = 0.75 n
            EXPECT_FLOAT_EQ(p.path.x, 1.5f * steps);
            EXPECT_FLOAT_EQ(p.position.x, 20.0f + 1.5f * steps);
            EXPECT_FLOAT_EQ(p.position.y, 10.0f + 0.75f * steps);
            EXPECT_FLOAT_EQ(p.lifetime, 7.0f - steps);
            // AlphaDec 1000 is a factor of 1, which leaves the fixed 0.99 per update as the sole
            // fade.
            EXPECT_NEAR(p.opacity, std::pow(0.99f, steps), 1e-6f);
        }
    }
    // Guards the test itself: without a full layer at some point, the limit rule would go
    // unchecked.
    EXPECT_TRUE(limitReached);
}

// Numbers far outside any tuning neither overflow nor stall.
TEST(ParticleCurve, ExtremeNumbersStayHarmless)
{
    FrameDeltaTime = 0.02f;
    Keys keys;
    // 1e30 fits in a float but is far beyond an int, so it tests each place where a key becomes a
    // count, a range or an exponent.
    for (const char* key : {"ParticleLimit", "ParticleRate", "SpawnRadius", "Power", "Lifetime", "LifetimeRand", "Speed",
                            "SpeedRand", "Slope", "SlopeRand", "Alpha", "AlphaRand", "AlphaDec", "Offset", "OffsetRand",
                            "Size", "SizeRand", "SizeDec", "Rotation", "RotationRand", "FullRand", "LocX", "LocY"}) {
        keys[key] = "1e30";
    }
    for (const char* sign : {"", "-"}) {
        SCOPED_TRACE(sign);
        Keys signedKeys = keys;
        for (auto& [key, value] : signedKeys) {
            value = std::string(sign) + "1e30";
        }
        // These stay ordinary so that the layer really tries to emit; the extreme values then
        // reach the spawn and step code.
        signedKeys["ParticlesPerUpdate"] = "3";
        signedKeys["ParticleRateCounter"] = "0";
        signedKeys["IsActive"] = "true";
        auto emitter = ReadEmitter(EmitterDocument(1, signedKeys));
        for (int i = 0; i < 3; ++i) {
            emitter->Update(0.0f);
            // EmitAt is a second way into the layer besides Update, so it has to respect the same
            // cap, even with ParticleLimit at 1e30.
            emitter->EmitAt(0, {0, 0, 0, 1}, 0);
        }
        EXPECT_LE(emitter->layers[0].particles.size(), EmitterLayer::kHardCap);
    }
}
