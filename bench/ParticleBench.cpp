/*
 * Measures a ParticleEmitter at a steady population, first updating alone, then updating and
 * drawing in a real window. Each case builds its emitter from generated JSON and runs 200 untimed
 * updates before the timed loop starts. The window opens at the first drawing case and is shared
 * by the later ones, while the update-only case needs no display. Once the runs are done, main
 * closes the window if one was opened.
 */
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine.h"
#include "GraphicsSystem.h"
#include "ParticleEmitter.h"

namespace {

constexpr int kLayers = 31;

// 31 layers that each spawn one particle per update; lifetimes of 65 and 66
// units at one unit per update keep 16 x 65 + 15 x 64 = 2,000 particles live.
std::string EmitterText(const std::string& image = {})
{
    std::string text = "{\"ParticleEmitter\": {\"LayerCount\": " + std::to_string(kLayers);
    for (int i = 0; i < kLayers; ++i) {
        const int lifetime = i < 16 ? 66 : 65;
        // Layers are keyed by index, "0" to "30". Each brings its own leading comma after
        // LayerCount, so none is left trailing at the end.
        text += ", \"" + std::to_string(i) + "\": {";
        text += "\"ParticleLimit\": -1, \"ParticleRate\": 0, \"ParticleRateCounter\": 0, \"ParticlesPerUpdate\": 1, ";
        // Power cycles through 0 to 3 over the layers, so one run mixes all four values.
        text += "\"SpawnRadius\": 20, \"Power\": " + std::to_string(i % 4) + ", ";
        text += "\"Lifetime\": " + std::to_string(lifetime) + ", \"LifetimeRand\": 1, ";
        text += "\"Speed\": 300, \"SpeedRand\": 200, \"Slope\": 40, \"SlopeRand\": 20, ";
        text += "\"Alpha\": 90, \"AlphaRand\": 10, \"AlphaDec\": 1000, \"Offset\": -20, \"OffsetRand\": 10, ";
        text += "\"Size\": 12, \"SizeRand\": 3, \"SizeDec\": 0, \"Rotation\": 0, \"RotationRand\": 180, ";
        // Every third layer, 11 of the 31, gets 3 here; the other 20 get 0.
        text += "\"FullRand\": " + std::to_string(i % 3 == 0 ? 3 : 0) + ", ";
        // The update-only case passes no image, and then the key is left out altogether.
        if (!image.empty()) {
            text += "\"Image\": \"" + image + "\", ";
        }
        // Layers stand 30 apart, from -450 for layer 0 to 450 for layer 30, centred on 0.
        text += "\"LocX\": " + std::to_string(i * 30 - 450) + ", \"LocY\": 0, \"IsActive\": true}";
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
    // Update gets 0.0f as its argument throughout; this global is fixed so that every run starts
    // from the same frame time.
    FrameDeltaTime = 0.02f;
    rapidjson::Document document;
    document.Parse(EmitterText().c_str());
    ParticleEmitter emitter;
    emitter.Read(document);
    // 200 updates are about three times the longest lifetime, 66, so by then deaths balance
    // births.
    for (int i = 0; i < 200; ++i) {
        emitter.Update(0.0f);  // reach the steady population
    }
    // The lowest and highest counts are reported so that a drift in the population during the
    // timed loop shows up. The counting is inside that loop and reads one size per layer.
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

// The game's shader files live in game/assets of the source tree, above the
// build folder that holds this program.
bool EnterGameAssets()
{
    std::error_code error;
    // If the link cannot be read, error is set, the loop is never entered and the result is false.
    // Otherwise the search climbs from the program's folder and stops short of the root.
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (; !error && !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        const std::filesystem::path assets = dir / "game" / "assets";
        if (std::filesystem::exists(assets / "VertexShader.txt")) {
            // This changes the folder for the whole process, so shader files can be opened by
            // their bare names.
            std::filesystem::current_path(assets, error);
            return !error;
        }
    }
    return false;
}

// Set only once the window is ready, so null tells main there is nothing to close.
GraphicsSystem* openedGraphics = nullptr;

GraphicsSystem* OpenWindow()
{
    // The lambda runs once and its result is kept, null included: a failed opening is not tried
    // again by later cases.
    static GraphicsSystem* graphics = [] {
        const char* display = std::getenv("DISPLAY");
        // The display is checked first, so without one the working directory stays as it was.
        if (!display || !*display || !EnterGameAssets()) {
            return static_cast<GraphicsSystem*>(nullptr);
        }
        GraphicsSystem* system = GraphicsSystem::GetInstance();
        system->Init();
        if (!system->IsReady()) {
            return static_cast<GraphicsSystem*>(nullptr);
        }
        // Lets the new window's pending events be handled before anything is timed.
        for (int i = 0; i < 20; ++i) {
            glfwPollEvents();
        }
        glfwSwapBuffers(system->window);
        openedGraphics = system;
        return system;
    }();
    return graphics;
}

// Update and Draw of the same 31 layers and 2,000 particles in a real window
// (software GL under Xvfb on CI). `finish` waits for the rasteriser too.
void UpdateAndDraw(benchmark::State& state, bool finish)
{
    GraphicsSystem* graphics = OpenWindow();
    if (!graphics) {
        state.SkipWithError("no window (needs a display)");
        return;
    }
    FrameDeltaTime = 0.02f;
    rapidjson::Document document;
    document.Parse(EmitterText(GraphicsSystem::kCursorImage).c_str());
    ParticleEmitter emitter;
    emitter.Read(document);
    for (int i = 0; i < 200; ++i) {
        emitter.Update(0.0f);
    }
    graphics->DrawFrame();
    // glUniform1f acts on the program in use, so the program is selected first, and only after
    // DrawFrame, which may leave another one bound.
    glUseProgram(graphics->programTextured);
    glUniform1f(glGetUniformLocation(graphics->programTextured, "fade"), 1.0f);
    for (auto _ : state) {
        emitter.Update(0.0f);
        emitter.Draw(graphics->programTextured, graphics->mesh);
        // GL may queue commands and return early. Without this wait the loop measures mainly the
        // updates and the issuing of draws.
        if (finish) {
            glFinish();
        }
    }
    // Drains what is still queued, so that it does not run into the next benchmark's time.
    glFinish();
    state.counters["live"] = static_cast<double>(LiveParticles(emitter));
}

void BM_ParticleEmitterUpdateDraw(benchmark::State& state)
{
    UpdateAndDraw(state, false);
}

void BM_ParticleEmitterUpdateDrawFinish(benchmark::State& state)
{
    UpdateAndDraw(state, true);
}

}  // namespace

BENCHMARK(BM_ParticleEmitterUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleEmitterUpdateDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleEmitterUpdateDrawFinish)->Unit(benchmark::kMicrosecond);

// Our own main: the window is closed the game's way once the runs are done.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the program before any window is opened.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (openedGraphics) {
        // Textures belong to the GL context, so they are deleted before Shutdown closes the
        // window.
        GraphicsSystem::DeleteTextureList();
        openedGraphics->Shutdown();
    }
    return 0;
}
