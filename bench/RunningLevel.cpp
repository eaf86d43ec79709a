/*
 * Starts a copy of the shipped game, steps it on a simulated clock until the requested level has
 * faded in, then switches off its waves and spawners. The level pointer is set last, so Ready()
 * holds only if every step succeeded. Frames and the two counters use their pointers unchecked, so
 * callers must test Ready() first.
 */
#include "RunningLevel.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

#include "CircleCollider.h"
#include "EnemyWaves.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ObjectLayer.h"
#include "SceneManager.h"
#include "SceneReference.h"
#include "ShippedGame.h"
#include "Spawner.h"
#include "TempGameTree.h"

namespace {
// Integer division gives 16,666,666 ns, so 60 steps fall 40 ns short of a second.
constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
}

RunningLevel::RunningLevel(int sceneIndex)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return;
    }
    tree = std::make_unique<TempGameTree>();
    CopyShippedGame(*tree);
    Engine* game = Engine::GetInstance();
    game->Init();
    auto* manager = game->GetSystem<SceneManager>(SystemType::SceneManager);
    objects = game->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    if (!manager || !objects || !GraphicsSystem::GetInstance()->IsReady()) {
        game->Shutdown();
        return;
    }
    // Set only past the checks: the failure path above has already shut the game down, and the
    // destructor would do it again.
    engine = game;
    glfwSwapInterval(0);
    Frames(1);
    manager->RequestScene(sceneIndex);
    // Gives up after 600 frames, about ten seconds of game time.
    for (int i = 0; i < 60 * 10 && (!manager->current || manager->current->index != sceneIndex || manager->fadingIn);
         ++i) {
        Frames(1);
    }
    auto* scene = dynamic_cast<SceneReference*>(manager->current);
    if (!scene || !scene->waves) {
        std::printf("level scene %d did not start\n", sceneIndex);
        return;
    }
    // The waves stop where they are, so the count stays at what the benchmark places.
    scene->waves->active = false;
    for (Spawner* spawner : scene->waves->spawners) {
        spawner->active = false;
    }
    level = scene;
}

RunningLevel::~RunningLevel()
{
    if (engine) {
        engine->Shutdown();
    }
}

void RunningLevel::Frames(int n)
{
    FrameLoopOptions options;
    // Each reading advances the member, so time carries on across calls.
    options.clock = [this] { return now += kSixtiethOfASecond; };
    options.frameLimit = n;
    engine->RunLoop(options);
}

int RunningLevel::LiveEnemies() const
{
    int n = 0;
    for (const GameObject* object : objects->objects) {
        n += object->layer == ObjectLayer::Enemy && !object->destroyed ? 1 : 0;
    }
    return n;
}

int RunningLevel::Circles() const
{
    int n = 0;
    for (const GameObject* object : objects->objects) {
        // Unlike LiveEnemies, this also counts listed objects already marked destroyed.
        n += object->GetComponent<CircleCollider>(ComponentType::Collider) ? 1 : 0;
    }
    return n;
}
