#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

#include "Engine.h"
#include "ParticleEmitter.h"

namespace {

constexpr int kLayers = 31;

// 31 layers that each spawn one particle per update; lifetimes of 65 and 66
// units at one unit per update keep 16 x 65 + 15 x 64 = 2,000 particles live.
std::string EmitterText()
{
    std::string text = "{\"ParticleEmitter\": {\"LayerCount\": " + std::to_string(kLayers);
    for (int i = 0; i < kLayers; ++i) {
        const int lifetime = i < 16 ? 66 : 65;
        text += ", \"" + std::to_string(i) + "\": {";
        text += "\"ParticleLimit\": -1, \"ParticleRate\": 0, \"ParticleRateCounter\": 0, \"ParticlesPerUpdate\": 1, ";
        text += "\"SpawnRadius\": 20, \"Power\": " + std::to_string(i % 4) + ", ";
        text += "\"Lifetime\": " + std::to_string(lifetime) + ", \"LifetimeRand\": 1, ";
        text += "\"Speed\": 300, \"SpeedRand\": 200, \"Slope\": 40, \"SlopeRand\": 20, ";
        text += "\"Alpha\": 90, \"AlphaRand\": 10, \"AlphaDec\": 1000, \"Offset\": -20, \"OffsetRand\": 10, ";
        text += "\"Size\": 12, \"SizeRand\": 3, \"SizeDec\": 0, \"Rotation\": 0, \"RotationRand\": 180, ";
        text += "\"FullRand\": " + std::to_string(i % 3 == 0 ? 3 : 0) + ", ";
        text += "\"LocX\": " + std::to_string(i * 30) + ", \"LocY\": 0, \"IsActive\": true}";
    }
    return text + "}}";
}

std::size_t LiveParticles(const ParticleEmitter& emitter)
{
    std::size_t count = 0;
    for (const EmitterLayer& layer : emitter.layers) {
        count += layer.particles.size();
    }
    return count;
}

void BM_ParticleEmitterUpdate(benchmark::State& state)
{
    FrameDeltaTime = 0.02f;
    rapidjson::Document document;
    document.Parse(EmitterText().c_str());
    ParticleEmitter emitter;
    emitter.Read(document);
    for (int i = 0; i < 200; ++i) {
        emitter.Update(0.0f);  // reach the steady population
    }
    std::size_t minLive = LiveParticles(emitter);
    std::size_t maxLive = minLive;
    for (auto _ : state) {
        emitter.Update(0.0f);
        benchmark::ClobberMemory();
        const std::size_t live = LiveParticles(emitter);
        minLive = std::min(minLive, live);
        maxLive = std::max(maxLive, live);
    }
    state.counters["layers"] = static_cast<double>(emitter.layers.size());
    state.counters["live_min"] = static_cast<double>(minLive);
    state.counters["live_max"] = static_cast<double>(maxLive);
}

}  // namespace

BENCHMARK(BM_ParticleEmitterUpdate)->Unit(benchmark::kMicrosecond);
