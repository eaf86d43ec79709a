/*
 * Checks when an emitter layer spawns, moves and drops particles, first through Update and then
 * through EmitAt. Tests build an emitter from JSON, run a number of calls and compare the particle
 * count and the layer's rate counter with expected values. Time comes from the global
 * FrameDeltaTime and not from Update's argument. That value outlives a test, so tests whose result
 * depends on time set it first; zero stops movement and ageing so that counting can be watched
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "Engine.h"
#include "ParticleEmitter.h"

using namespace emitter_test;

namespace {

struct CounterCase {
    const char* name;
    int limit;
    int rate;
    int counter;
    int perUpdate;
    // particle count after each update, in order
    std::vector<std::size_t> counts;
    int counterAfter;
};

// Passes the numbers on as JSON text. It reads neither counts nor counterAfter, so callers outside
// the table leave those empty or 0.
std::unique_ptr<ParticleEmitter> OneLayer(const CounterCase& c)
{
    // Layer 3 so direction draws do not matter; dt 0 so nothing dies.
    return ReadEmitter(EmitterDocument(4, With(DeterministicLayer(), {{"IsActive", "false"}}),
                                       {{3,
                                         {{"IsActive", "true"},
                                          {"ParticleLimit", std::to_string(c.limit)},
                                          {"ParticleRate", std::to_string(c.rate)},
                                          {"ParticleRateCounter", std::to_string(c.counter)},
                                          {"ParticlesPerUpdate", std::to_string(c.perUpdate)}}}}));
}

}  // namespace

TEST(ParticleEmitterCounter, RateCounterBatchAndLimitTable)
{
    // The limit is tested before the counter and once per batch: with limit 10 a layer holding 9
    // still adds 3 and stops at 12. Above 0 the counter drops by one per update; at 0 the batch
    // spawns and the counter restarts at the rate. Rate 2 therefore spawns at update 1 (counter
    // 2), counts to 1 and 0, and spawns again at update 4. A negative counter stays as it is.
    const std::vector<CounterCase> cases = {
        {"every update, batch of 3, overshoots limit 10 once", 10, 0, 0, 3, {3, 6, 9, 12, 12, 12}, 0},
        {"rate 2 spawns every third update", 100, 2, 0, 1, {1, 1, 1, 2, 2, 2, 3}, 2},
        {"initial countdown 2 delays the first spawn", 100, 0, 2, 1, {0, 0, 1, 2, 3}, 0},
        {"negative counter never spawns by itself", 100, 0, -1, 1, {0, 0, 0, 0}, -1},
        {"limit 0 never spawns and the counter stands still", 0, 0, 3, 1, {0, 0, 0}, 3},
        {"limit reached stops the counter", 2, 5, 0, 2, {2, 2, 2, 2}, 5},
        {"negative limit is unlimited", -5, 0, 0, 1, {1, 2, 3, 4, 5}, 0},
        {"batch of 0 spawns nothing but still resets the counter", 100, 4, 0, 0, {0, 0, 0}, 2},
    };
    FrameDeltaTime = 0.0f;
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = OneLayer(c);
        ASSERT_EQ(emitter->layers.size(), 4u);
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            emitter->Update(0.0f);
            EXPECT_EQ(emitter->layers[3].particles.size(), c.counts[i]) << "after update " << i + 1;
        }
        EXPECT_EQ(emitter->layers[3].particleRateCounter, c.counterAfter);
        for (int n : {0, 1, 2}) {
            EXPECT_TRUE(emitter->layers[static_cast<std::size_t>(n)].particles.empty()) << "inactive layer " << n;
        }
    }
}

TEST(ParticleEmitterCounter, CounterResumesWhenTheLayerDropsBelowItsLimit)
{
    FrameDeltaTime = 0.0f;
    auto emitter = OneLayer({"", 2, 5, 0, 2, {}, 0});
    emitter->Update(0.0f);
    // Already full with 2 of 2, so the counter keeps the 5 set by the first update.
    emitter->Update(0.0f);
    EXPECT_EQ(emitter->layers[3].particleRateCounter, 5);
    // With room again the countdown goes on from 5 to 4; the layer neither spawns at once nor
    // restarts the counter.
    emitter->layers[3].particles.clear();
    emitter->Update(0.0f);
    EXPECT_EQ(emitter->layers[3].particleRateCounter, 4);
}

TEST(ParticleEmitterCounter, UnlimitedLayerStopsAtTheHardCap)
{
    FrameDeltaTime = 0.0f;
    auto emitter = OneLayer({"", -1, 0, 0, 100, {}, 0});
    for (int i = 0; i < 60; ++i) {
        emitter->Update(0.0f);
    }
    EXPECT_EQ(emitter->layers[3].particles.size(), EmitterLayer::kHardCap);
    // Even a huge limit and batch stay below the cap.
    emitter = OneLayer({"", 1000000, 0, 0, 1000000, {}, 0});
    // A single update is enough to show that the cap also holds inside a batch, where the limit
    // does not.
    emitter->Update(0.0f);
    EXPECT_EQ(emitter->layers[3].particles.size(), EmitterLayer::kHardCap);
}

TEST(ParticleEmitterCounter, UsesFrameTimeNotTheSystemStep)
{
    // Paused: the systems get dt 0, the frame time keeps running.
    FrameDeltaTime = 0.02f;
    auto emitter = OneLayer({"", 1, 0, 0, 1, {}, 0});
    // The particle moves in the update that spawns it: 0.02 s * 50 is one step, so it is already 1
    // unit along and has lost 1 from its lifetime.
    emitter->Update(0.0f);
    ASSERT_EQ(emitter->layers[3].particles.size(), 1u);
    const Particle& p = emitter->layers[3].particles[0];
    EXPECT_FLOAT_EQ(p.position.x, 1.0f);  // speed 1 unit per 1/50 s
    EXPECT_FLOAT_EQ(p.lifetime, 999.0f);
}

TEST(ParticleEmitterCounter, InactiveLayerNeitherSpawnsNorMoves)
{
    FrameDeltaTime = 0.02f;
    auto emitter = OneLayer({"", 10, 0, 0, 1, {}, 0});
    emitter->Update(0.0f);
    emitter->layers[3].isActive = false;
    const Vec4 before = emitter->layers[3].particles[0].position;
    for (int i = 0; i < 5; ++i) {
        emitter->Update(0.0f);
    }
    // The limit leaves room for 9 more, so a count of 1 means that the five updates spawned
    // nothing.
    ASSERT_EQ(emitter->layers[3].particles.size(), 1u);
    EXPECT_EQ(emitter->layers[3].particles[0].position, before);
    EXPECT_EQ(emitter->layers[3].particleRateCounter, 0);
}

TEST(ParticleEmitterCounter, DeadParticleLeavesInTheSameUpdateAndTheNextStillMoves)
{
    FrameDeltaTime = 0.02f;
    auto emitter = OneLayer({"", 0, 0, 0, 1, {}, 0});  // limit 0: no spawning
    Particle fading;
    // Not zero, yet low enough to count as faded out.
    fading.opacity = 0.0005f;
    fading.alphaFactor = 1.0f;
    fading.size = {1, 1, 0, 1};
    fading.lifetime = 100.0f;
    fading.movesRight = true;
    fading.speed = 1.0f;
    Particle alive = fading;
    alive.opacity = 1.0f;
    Particle shrunk = alive;
    shrunk.sizeDec = 1.0f;  // size 1 - 1 = 0 after one update
    // Two removals in a row come before the survivor. A loop that steps on after a removal would
    // skip the neighbour; position 1 and lifetime 99 show that the last particle was updated
    // exactly once.
    emitter->layers[3].particles = {fading, shrunk, alive};
    emitter->Update(0.0f);
    ASSERT_EQ(emitter->layers[3].particles.size(), 1u);
    EXPECT_FLOAT_EQ(emitter->layers[3].particles[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(emitter->layers[3].particles[0].lifetime, 99.0f);
}

TEST(ParticleEmitterCounter, AlphaDecZeroKillsOnTheFirstUpdateAndThousandOnlyFadesByTime)
{
    FrameDeltaTime = 0.02f;
    auto emitter =
        ReadEmitter(EmitterDocument(4, DeterministicLayer(), {{3, {{"AlphaDec", "0"}, {"ParticleLimit", "1"}}}}));
    emitter->layers[0].isActive = emitter->layers[1].isActive = emitter->layers[2].isActive = false;
    // AlphaDec 0 kills the particle in the same update that spawns it, so the list is empty again
    // when Update returns.
    emitter->Update(0.0f);
    EXPECT_TRUE(emitter->layers[3].particles.empty());

    emitter = ReadEmitter(EmitterDocument(4, DeterministicLayer(), {{3, {{"ParticleLimit", "1"}}}}));
    emitter->Update(0.0f);
    ASSERT_EQ(emitter->layers[3].particles.size(), 1u);
    EXPECT_FLOAT_EQ(emitter->layers[3].particles[0].opacity, 1.0f * 1.0f * (1.0f - 1.0f / 100.0f));
}

struct EmitCase {
    const char* name;
    int limit;
    int initialCounter;
    int cooldown;
    int calls;
    std::size_t expectedCount;
    int expectedCounter;
};

TEST(ParticleEmitterEmitAt, CooldownTable)
{
    // A counter above 0 drops by one and the call spawns nothing; otherwise it restarts at the
    // cooldown, and a particle spawns if there is room. Cooldown 3 spawns at calls 1, 5 and 9, so
    // 9 calls give 3 particles. Unlike in Update, a negative counter spawns and a full layer still
    // runs its counter: with cooldown 2 it goes 2, 1, 0, 2.
    const std::vector<EmitCase> cases = {
        {"cooldown 0 spawns on every call", 100, 0, 0, 5, 5, 0},
        {"cooldown 3 spawns once every 4 calls", 100, 0, 3, 9, 3, 3},
        {"cooldown 1 spawns every other call", 100, 0, 1, 6, 3, 0},
        {"counter above 0 only counts down", 100, 5, 0, 5, 0, 0},
        {"full layer still resets the counter", 0, 0, 7, 1, 0, 7},
        {"full layer: counts down, then resets again", 0, 0, 2, 4, 0, 2},
        {"negative limit is unlimited", -1, 0, 0, 6, 6, 0},
        {"negative counter spawns at once", 100, -3, 2, 1, 1, 2},
    };
    FrameDeltaTime = 0.0f;
    for (const EmitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = ReadEmitter(EmitterDocument(
            13, With(DeterministicLayer(), {{"IsActive", "false"}}),
            {{12, {{"ParticleLimit", std::to_string(c.limit)}, {"ParticleRateCounter", std::to_string(c.initialCounter)}}}}));
        for (int i = 0; i < c.calls; ++i) {
            emitter->EmitAt(12, {10.0f + static_cast<float>(i), -4.0f, 0.0f, 1.0f}, c.cooldown);
        }
        EXPECT_EQ(emitter->layers[12].particles.size(), c.expectedCount);
        EXPECT_EQ(emitter->layers[12].particleRateCounter, c.expectedCounter);
        // Each call moves the layer, also those that spawn nothing: after 9 calls x is 10 + 8 =
        // 18.
        EXPECT_EQ(emitter->layers[12].location, (Vec4{10.0f + static_cast<float>(c.calls - 1), -4.0f, 0.0f, 1.0f}));
    }
}

TEST(ParticleEmitterEmitAt, SpawnsAtTheNewLocationOnAnInactiveLayer)
{
    FrameDeltaTime = 0.0f;
    auto emitter = ReadEmitter(EmitterDocument(1, With(DeterministicLayer(), {{"IsActive", "false"}})));
    // isActive holds back Update but not EmitAt. The location is stored before the spawn, so the
    // particle starts at the new place.
    emitter->EmitAt(0, {7.0f, 8.0f, 0.0f, 1.0f}, 0);
    ASSERT_EQ(emitter->layers[0].particles.size(), 1u);
    EXPECT_EQ(emitter->layers[0].particles[0].origin, (Vec4{7.0f, 8.0f, 0.0f, 1.0f}));
    EXPECT_EQ(emitter->layers[0].particles[0].position, (Vec4{7.0f, 8.0f, 0.0f, 1.0f}));
}

TEST(ParticleEmitterEmitAt, StopsAtTheHardCap)
{
    auto emitter = ReadEmitter(EmitterDocument(1, With(DeterministicLayer(), {{"ParticleLimit", "100000"}})));
    for (std::size_t i = 0; i < EmitterLayer::kHardCap + 50; ++i) {
        emitter->EmitAt(0, {0, 0, 0, 1}, 0);
    }
    EXPECT_EQ(emitter->layers[0].particles.size(), EmitterLayer::kHardCap);
}

TEST(ParticleEmitterEmitAt, LayerNumbersOutsideTheEmitterAreIgnored)
{
    auto emitter = ReadEmitter(EmitterDocument(2, DeterministicLayer()));
    // 2 is the first number past the two layers. The negative ones must be caught before they are
    // used as an index.
    for (int n : {-1, 2, 3, 1000, -1000000}) {
        emitter->EmitAt(n, {1, 1, 0, 1}, 0);
        emitter->SetLayerToMouse(n);
    }
    EXPECT_TRUE(emitter->layers[0].particles.empty());
    EXPECT_TRUE(emitter->layers[1].particles.empty());
    // An unchanged location shows that a bad number was dropped and not clamped to layer 0.
    EXPECT_EQ(emitter->layers[0].location, (Vec4{0, 0, 0, 1}));
}
