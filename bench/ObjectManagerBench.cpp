#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <type_traits>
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

// Nudges its own object on every hit, alternately right and left, so each
// handler writes a position the rest of the pass must see while the scene
// keeps its touching pairs from one iteration to the next.
class NudgeBehavior : public NullBehavior {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<NudgeBehavior>(); }
    void OnCollision(GameObject*) override
    {
        auto* t = owner->GetComponent<Transform>(ComponentType::Transform);
        t->SetPosition(t->position() + Vec4{step, 0, 0, 0});
        step = -step;
        ++hits;
    }
    float step = 0.01f;
};

const char* kMover = R"({"Transform":{"scale-x":20,"scale-y":20},"Physics":{"x":10,"y":-5},
    "Collider":{"Type":"Circle","RadiusOveride":12}})";

// n objects with Transform, Physics, CircleCollider and a behaviour of type B,
// scattered over four areas of a level (4 x 1080 by 720): 5,000 of them touch
// in about 7,000 pairs, as a screen full of spells, trails and bursts does.
template <class B = NullBehavior>
void Populate(GameObjectManager& manager, int n)
{
    SeedRand(7);
    for (int i = 0; i < n; ++i) {
        GameObject* object = manager.CreateObject("mover");
        object->AddComponent(std::make_unique<B>());
        auto* t = object->GetComponent<Transform>(ComponentType::Transform);
        t->SetPosition({static_cast<float>(Rand() % 4320) - 540, static_cast<float>(Rand() % 720) - 360, 0, 1});
    }
}

int Hits(const GameObjectManager& manager)
{
    int hits = 0;
    for (const GameObject* o : manager.objects) {
        hits += o->GetComponent<NullBehavior>(ComponentType::Behavior)->hits;
    }
    return hits;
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

template <class B>
void CollisionPass(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    Populate<B>(manager, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        manager.CheckCollisions();
    }
    // Each touching pair tells both sides.
    state.counters["pairs"] = static_cast<double>(Hits(manager)) / 2.0 / static_cast<double>(state.iterations());
}

// The same circles as flat arrays: the floor for an all-pairs test. With
// moving handlers the floor knows who moved (the two sides of the pair) and
// re-reads just those two.
template <class B>
void CollisionBaseline(benchmark::State& state)
{
    TempGameTree tree;
    tree.Write("data/mover.json", kMover);
    GameObjectManager manager;
    const int n = static_cast<int>(state.range(0));
    Populate<B>(manager, n);
    std::vector<float> xs, ys, rs;
    std::vector<const Transform*> transforms;
    std::vector<const CircleCollider*> circles;
    std::vector<B*> behaviors;
    for (GameObject* o : manager.objects) {
        transforms.push_back(o->GetComponent<Transform>(ComponentType::Transform));
        circles.push_back(o->GetComponent<CircleCollider>(ComponentType::Collider));
        xs.push_back(transforms.back()->position().x + circles.back()->offset().x);
        ys.push_back(transforms.back()->position().y + circles.back()->offset().y);
        rs.push_back(circles.back()->radius());
        behaviors.push_back(o->GetComponent<B>(ComponentType::Behavior));
    }
    const auto reread = [&](int k) {
        xs[k] = transforms[k]->position().x + circles[k]->offset().x;
        ys[k] = transforms[k]->position().y + circles[k]->offset().y;
    };
    constexpr bool moving = !std::is_same_v<B, NullBehavior>;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const float dx = xs[i] - xs[j];
                const float dy = ys[i] - ys[j];
                if (std::sqrt(dx * dx + dy * dy) <= rs[i] + rs[j]) {
                    behaviors[i]->OnCollision(manager.objects[j]);
                    behaviors[j]->OnCollision(manager.objects[i]);
                    if constexpr (moving) {
                        reread(i);
                        reread(j);
                    }
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = static_cast<double>(Hits(manager)) / 2.0 / static_cast<double>(state.iterations());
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

BENCHMARK(ObjectManagerUpdate)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(CollisionPass<NullBehavior>)->Name("CollisionPass")->Arg(56)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(CollisionBaseline<NullBehavior>)->Name("CollisionBaseline")->Arg(56)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(CollisionPass<NudgeBehavior>)->Name("CollisionPassMoving")->Arg(1000)->Arg(5000);
BENCHMARK(CollisionBaseline<NudgeBehavior>)->Name("CollisionBaselineMoving")->Arg(1000)->Arg(5000);
BENCHMARK(CreateObjectFirstRead);
BENCHMARK(CreateObjectCached);
