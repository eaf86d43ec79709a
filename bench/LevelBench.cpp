// Level 1 of the shipped game under load: its first area decorated, the
// waves held, and 50 live enemies in view. Measured: the whole frame of the
// real engine loop (logic, drawing and the buffer swap), and the collision
// pass alone against a flat all-pairs loop over the same circles. Runs under
// Xvfb with a 1920x1080 screen; vsync is off for the measurement.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Behavior.h"
#include "Camera.h"
#include "CircleCollider.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "RunningLevel.h"
#include "Transform.h"

namespace {

constexpr int kLevel1 = 8;
constexpr int kEnemies = 50;

// Level 1 under load, made once for all cases.
struct LoadedLevel : RunningLevel {
    LoadedLevel() : RunningLevel(kLevel1)
    {
        if (!Ready()) {
            return;
        }
        Frames(2);
        // Dogs and eyes in a grid over the right three quarters of the view.
        const Camera& camera = *GraphicsSystem::GetInstance()->camera;
        for (int i = 0; i < kEnemies; ++i) {
            GameObject* enemy = objects->CreateObject(i % 2 ? "eye_object" : "ENEMY_Dog");
            auto* transform = enemy ? enemy->GetComponent<Transform>(ComponentType::Transform) : nullptr;
            if (!transform) {
                continue;
            }
            const float x = camera.position.x - camera.width / 4.0f + static_cast<float>(i % 10) * camera.width * 0.07f;
            const float y = camera.position.y - camera.height * 0.4f + static_cast<float>(i / 10) * camera.height * 0.18f;
            transform->SetPosition({x, y, 0.0f, 1.0f});
        }
        Frames(30);
        colliders = Circles();
        std::printf("%zu live objects, %d circles, %d enemies\n", objects->objects.size(), colliders, LiveEnemies());
    }

    int colliders = 0;
};

std::unique_ptr<LoadedLevel> level;

LoadedLevel* GetLevel()
{
    if (!level) {
        level = std::make_unique<LoadedLevel>();
    }
    return level->Ready() ? level.get() : nullptr;
}

void BM_LevelFrame(benchmark::State& state)
{
    LoadedLevel* run = GetLevel();
    if (!run) {
        state.SkipWithError("no window or no level (needs a display and the shipped game)");
        return;
    }
    for (auto _ : state) {
        run->Frames(1);
    }
    state.counters["enemies"] = run->LiveEnemies();
    state.counters["objects"] = static_cast<double>(run->objects->objects.size());
    state.counters["budget_ms"] = 1000.0 / 60.0;
}

void BM_LevelCollisionPass(benchmark::State& state)
{
    LoadedLevel* run = GetLevel();
    if (!run) {
        state.SkipWithError("no window or no level (needs a display and the shipped game)");
        return;
    }
    for (auto _ : state) {
        run->objects->CheckCollisions();
    }
    state.counters["circles"] = run->colliders;
}

// The same circles as flat arrays, every pair tested: the floor the pass is
// held against. Touching pairs are counted, not handled.
void BM_LevelCollisionFlat(benchmark::State& state)
{
    LoadedLevel* run = GetLevel();
    if (!run) {
        state.SkipWithError("no window or no level (needs a display and the shipped game)");
        return;
    }
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> rs;
    std::vector<GameObject*> owners;
    for (GameObject* object : run->objects->objects) {
        const auto* circle = object->GetComponent<CircleCollider>(ComponentType::Collider);
        const auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
        if (circle && transform) {
            xs.push_back(transform->position().x + circle->offset().x);
            ys.push_back(transform->position().y + circle->offset().y);
            rs.push_back(circle->radius());
            owners.push_back(object);
        }
    }
    const std::size_t n = xs.size();
    long touching = 0;
    for (auto _ : state) {
        touching = 0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const float dx = xs[i] - xs[j];
                const float dy = ys[i] - ys[j];
                if (std::sqrt(dx * dx + dy * dy) <= rs[i] + rs[j]) {
                    // What any pass must do for a touching pair: find the two
                    // behaviours and tell them.
                    ++touching;
                    if (auto* b = owners[i]->GetComponent<Behavior>(ComponentType::Behavior)) {
                        b->OnCollision(owners[j]);
                    }
                    if (auto* b = owners[j]->GetComponent<Behavior>(ComponentType::Behavior)) {
                        b->OnCollision(owners[i]);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(touching);
    }
    state.counters["circles"] = static_cast<double>(n);
    state.counters["touching"] = static_cast<double>(touching);
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LevelCollisionPass)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LevelCollisionFlat)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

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
    return 0;
}
