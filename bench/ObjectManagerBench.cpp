#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Behavior.h"
#include "CircleCollider.h"
#include "GameObjectManager.h"
#include "Physics.h"
#include "Random.h"
#include "TempGameTree.h"
#include "Transform.h"

namespace {

class NullBehavior : public Behavior {
public:
    NullBehavior() : Behavior(0, 0) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<NullBehavior>(); }
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override { ++hits; }
    int hits = 0;
};

const char* kMover = R"({"Transform":{"scale-x":20,"scale-y":20},"Physics":{"x":10,"y":-5},
    "Collider":{"Type":"Circle","RadiusOveride":12}})";

// n objects with Transform, Physics, CircleCollider and a trivial behaviour,
// scattered over four areas of a level (4 x 1080 by 720).
void Populate(GameObjectManager& manager, int n)
{
    SeedRand(7);
    for (int i = 0; i < n; ++i) {
        GameObject* object = manager.CreateObject("mover");
        object->AddComponent(std::make_unique<NullBehavior>());
        auto* t = object->GetComponent<Transform>(ComponentType::Transform);
        t->position = {static_cast<float>(Rand() % 4320) - 540, static_cast<float>(Rand() % 720) - 360, 0, 1};
    }
}

void ObjectManagerUpdate(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    Populate(manager, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        manager.Update(0.0f);  // dt 0 keeps the scene still between iterations
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void CollisionPass(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    Populate(manager, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        manager.CheckCollisions();
    }
}

// The same circles as flat arrays: the floor for an all-pairs test.
void CollisionBaseline(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    const int n = static_cast<int>(state.range(0));
    Populate(manager, n);
    std::vector<float> xs, ys, rs;
    std::vector<NullBehavior*> behaviors;
    for (GameObject* o : manager.objects) {
        const auto* t = o->GetComponent<Transform>(ComponentType::Transform);
        const auto* c = o->GetComponent<CircleCollider>(ComponentType::Collider);
        xs.push_back(t->position.x + c->offset.x);
        ys.push_back(t->position.y + c->offset.y);
        rs.push_back(c->radius);
        behaviors.push_back(o->GetComponent<NullBehavior>(ComponentType::Behavior));
    }
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const float dx = xs[i] - xs[j];
                const float dy = ys[i] - ys[j];
                if (std::sqrt(dx * dx + dy * dy) <= rs[i] + rs[j]) {
                    behaviors[i]->OnCollision(manager.objects[j]);
                    behaviors[j]->OnCollision(manager.objects[i]);
                }
            }
        }
        benchmark::ClobberMemory();
    }
}

void CreateObjectFirstRead(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    for (auto _ : state) {
        GameObjectManager manager;  // a fresh cache: every request reads the file
        benchmark::DoNotOptimize(manager.CreateObject("mover"));
    }
}

void CreateObjectCached(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    manager.LoadArchetype("mover");
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.CreateObject("mover"));
        if (++made == 10000) {
            // Keep the live list from growing without bound across iterations.
            state.PauseTiming();
            manager.objects.clear();
            made = 0;
            state.ResumeTiming();
        }
    }
}

}  // namespace

BENCHMARK(ObjectManagerUpdate)->Arg(100)->Arg(1000);
BENCHMARK(CollisionPass)->Arg(100)->Arg(1000);
BENCHMARK(CollisionBaseline)->Arg(100)->Arg(1000);
BENCHMARK(CreateObjectFirstRead);
BENCHMARK(CreateObjectCached);
