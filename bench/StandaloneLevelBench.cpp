// The stand-alone level of the shipped game after 30 and after 100 zones
// (480 and 1,600 trees, rocks and grass patches, none ever removed). Measured:
// the whole frame of the real engine loop against the 16.7 ms of a 60 Hz
// frame, and its two parts that grow with the pieces: the collision pass and
// the graphics system's draw (layers, swap and event pump). Runs under Xvfb
// with a 1920x1080 screen; vsync is off for the measurement. Report medians
// (--benchmark_repetitions=5 --benchmark_report_aggregates_only=true).
#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "SceneLevel.h"
#include "SceneManager.h"
#include "ShippedGame.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIMoonTimerBehavior.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kStandalone = 1;

// The shipped game in scene 1, walked on zone by zone: the player is put just
// past the walk-off every frame, so each frame moves the camera one zone and
// decorates it, as walking would every 3.6 seconds.
class StandaloneRun {
public:
    StandaloneRun()
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            return;
        }
        tree = std::make_unique<TempGameTree>();
        CopyShippedGame(*tree);
        Engine* game = Engine::GetInstance();
        game->Init();
        manager = game->GetSystem<SceneManager>(SystemType::SceneManager);
        objects = game->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
        if (!manager || !objects || !GraphicsSystem::GetInstance()->IsReady()) {
            game->Shutdown();
            return;
        }
        engine = game;
        glfwSwapInterval(0);
        Frames(1);
        manager->RequestScene(kStandalone);
        for (int i = 0; i < 60 * 10 && (!manager->current || manager->current->index != kStandalone || manager->fadingIn);
             ++i) {
            Frames(1);
        }
        if (!manager->current || manager->current->index != kStandalone || !objects->FindObject("player")) {
            std::printf("the stand-alone level did not start\n");
            return;
        }
        ready = true;
    }
    ~StandaloneRun()
    {
        if (engine) {
            engine->Shutdown();
        }
    }
    StandaloneRun(const StandaloneRun&) = delete;
    StandaloneRun& operator=(const StandaloneRun&) = delete;

    bool Ready() const { return ready; }

    void Frames(int n)
    {
        FrameLoopOptions options;
        options.clock = [this] { return now += kSixtiethOfASecond; };
        options.frameLimit = n;
        engine->RunLoop(options);
    }

    // Walks on until `zones` zones have been decorated (never back).
    void DecorateZones(int zones)
    {
        if (!ready || SceneLevelZone + 1 >= zones) {
            return;
        }
        while (ready && SceneLevelZone + 1 < zones) {
            Transform* player = PlayerTransform();
            const Camera& camera = *GraphicsSystem::GetInstance()->camera;
            if (!player) {
                ready = false;
                return;
            }
            const Vec4 at{camera.position.x + camera.width / 2.0f + 40.0f, player->position().y, 0.0f, 1.0f};
            player->SetPosition(at);
            player->previousPosition = at;
            Frames(1);
        }
        // The clocks are not what is measured: keep the moon from ending the run.
        SceneLevelMoonTime = 240.0f;
        MoonTimeLeft = MoonTimeMax;
        Frames(30);
        std::printf("%d zones: %d pieces, %zu live objects\n", SceneLevelZone + 1, Pieces(), objects->objects.size());
    }

    int Pieces() const
    {
        int n = 0;
        for (const GameObject* o : objects->objects) {
            n += !o->destroyed && (o->name == "tree" || o->name == "rock10" || o->name == "movinggrass1") ? 1 : 0;
        }
        return n;
    }

    Engine* engine = nullptr;
    SceneManager* manager = nullptr;
    GameObjectManager* objects = nullptr;

private:
    Transform* PlayerTransform() const
    {
        GameObject* player = objects->FindObject("player");
        return player ? player->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    }

    std::unique_ptr<TempGameTree> tree;
    std::int64_t now = 0;
    bool ready = false;
};

std::unique_ptr<StandaloneRun> run;

StandaloneRun* At(int zones, benchmark::State& state)
{
    if (!run) {
        run = std::make_unique<StandaloneRun>();
    }
    if (!run->Ready()) {
        state.SkipWithError("no window or no stand-alone level (needs a display and the shipped game)");
        return nullptr;
    }
    run->DecorateZones(zones);
    state.counters["pieces"] = run->Pieces();
    state.counters["budget_ms"] = 1000.0 / 60.0;
    return run.get();
}

void BM_StandaloneFrame(benchmark::State& state)
{
    StandaloneRun* level = At(static_cast<int>(state.range(0)), state);
    if (!level) {
        return;
    }
    for (auto _ : state) {
        level->Frames(1);
    }
    state.counters["objects"] = static_cast<double>(level->objects->objects.size());
}

void BM_StandaloneCollisionPass(benchmark::State& state)
{
    StandaloneRun* level = At(static_cast<int>(state.range(0)), state);
    if (!level) {
        return;
    }
    for (auto _ : state) {
        level->objects->CheckCollisions();
    }
}

void BM_StandaloneDraw(benchmark::State& state)
{
    StandaloneRun* level = At(static_cast<int>(state.range(0)), state);
    if (!level) {
        return;
    }
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    for (auto _ : state) {
        graphics->Draw();
    }
}

}  // namespace

// Our own main: every case at 30 zones runs before the pieces grow to 100,
// and the game shuts down its own way once the runs are done.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const int zones : {30, 100}) {
        benchmark::RegisterBenchmark("BM_StandaloneFrame", BM_StandaloneFrame)
            ->Arg(zones)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark("BM_StandaloneCollisionPass", BM_StandaloneCollisionPass)
            ->Arg(zones)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark("BM_StandaloneDraw", BM_StandaloneDraw)
            ->Arg(zones)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    run.reset();
    return 0;
}
