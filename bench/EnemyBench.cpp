// Level 4 of the shipped game crowded: 200 live enemies of every kind (dogs,
// eyes, skullies firing their shots, the boss), spells in flight and the
// shipped auras. Measured: the whole frame of the real engine loop; the
// object manager's step (behaviours, physics and the collision pass, without
// drawing) and the collision pass alone. The crowd is topped up outside the
// timed part whenever the spells or the mage's touch thin it out. Runs under
// Xvfb with a 1920x1080 screen; vsync is off for the measurement.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "Camera.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectLayer.h"
#include "PlatformInput.h"
#include "RunningLevel.h"
#include "Transform.h"
#include "VirtualKeys.h"

namespace {

constexpr int kLevel4 = 11;
constexpr int kEnemies = 200;
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kCrowd[] = {"ENEMY_Dog", "eye_object", "ENEMY_Skully", "ENEMY_Dog", "eye_object"};

struct CrowdedLevel : RunningLevel {
    CrowdedLevel() : RunningLevel(kLevel4)
    {
        if (!Ready()) {
            return;
        }
        // The mage takes no damage (F5) and keeps casting Light to the right.
        PlatformInput::Get().KeyDown(platform::VK_F1 + 4);
        Frames(1);
        PlatformInput::Get().KeyUp(platform::VK_F1 + 4);
        Frames(1);
        TopUp();
        Frames(60);
        TopUp();
        std::printf("%zu live objects, %d circles, %d enemies and shots\n", objects->objects.size(), Circles(), LiveEnemies());
    }

    // Live enemies, their shots not counted.
    int Crowd() const
    {
        int n = 0;
        for (const GameObject* object : objects->objects) {
            n += object->layer == ObjectLayer::Enemy && !object->destroyed && object->name != "ENEMY_SkullyShot" ? 1 : 0;
        }
        return n;
    }

    // Brings the crowd back to its size, spread over the view's right part.
    void TopUp()
    {
        const Camera& camera = *GraphicsSystem::GetInstance()->camera;
        for (int i = Crowd(); i < kEnemies; ++i) {
            GameObject* enemy = objects->CreateObject(kCrowd[made % std::size(kCrowd)]);
            auto* transform = enemy ? enemy->GetComponent<Transform>(ComponentType::Transform) : nullptr;
            if (transform) {
                const float x = camera.position.x - camera.width * 0.2f + static_cast<float>(made % 20) * camera.width * 0.035f;
                const float y = camera.position.y - camera.height * 0.4f + static_cast<float>(made / 20 % 10) * camera.height * 0.08f;
                transform->SetPosition({x, y, 0.0f, 1.0f});
            }
            ++made;
        }
    }

    // A spell every half second: U held for a few frames, then released.
    void Cast()
    {
        const int phase = frame++ % 30;
        if (phase == 0) {
            PlatformInput::Get().KeyDown('U');
        } else if (phase == 6) {
            PlatformInput::Get().KeyUp('U');
        }
    }

    int made = 0;
    int frame = 0;
};

std::unique_ptr<CrowdedLevel> level;

CrowdedLevel* GetLevel()
{
    if (!level) {
        level = std::make_unique<CrowdedLevel>();
    }
    return level->Ready() ? level.get() : nullptr;
}

template <class Step>
void Crowded(benchmark::State& state, Step step)
{
    CrowdedLevel* run = GetLevel();
    if (!run) {
        state.SkipWithError("no window or no level (needs a display and the shipped game)");
        return;
    }
    double enemies = 0.0;
    for (auto _ : state) {
        step(*run);
        state.PauseTiming();
        enemies += run->Crowd();
        run->Cast();
        run->TopUp();
        state.ResumeTiming();
    }
    state.counters["enemies"] = enemies / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(run->objects->objects.size());
}

void BM_EnemyFrame(benchmark::State& state)
{
    Crowded(state, [](CrowdedLevel& run) { run.Frames(1); });
    state.counters["budget_ms"] = 1000.0 / 60.0;
}

void BM_EnemyObjectStep(benchmark::State& state)
{
    Crowded(state, [](CrowdedLevel& run) { run.objects->Update(kDt); });
}

void BM_EnemyCollisionPass(benchmark::State& state)
{
    Crowded(state, [](CrowdedLevel& run) { run.objects->CheckCollisions(); });
}

}  // namespace

BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_EnemyObjectStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_EnemyCollisionPass)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Our own main: the game shuts down its own way once the runs are done.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    level.reset();
    PlatformInput::Get().Reset();
    return 0;
}
