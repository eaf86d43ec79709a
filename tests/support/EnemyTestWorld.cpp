/*
 * Gives enemy tests a real object manager that can be replaced between cases. The constructor only
 * prepares files, globals and the recorder, so Reset must run before anything that uses Objects.
 * Tests then place objects with Thing, Create or CastAt, advance with Frame, and check Live, Layer
 * and Posted. The manager holds plain pointers to the objects owned by things, so the manager is
 * always taken down before they are.
 */
#include "EnemyTestWorld.h"

#include <algorithm>
#include <map>

#include "AkCallRecorder.h"
#include "CircleCollider.h"
#include "Engine.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "ParticleEmitter.h"
#include "Spell.h"
#include "TempGameTree.h"
#include "Transform.h"

using namespace emitter_test;

namespace {

constexpr const char* kEmitterName = "particleEmitter_greenLevel";

constexpr const char* kSpellFile = R"({"Tag": "SPELL", "Transform": {"scale-x": 20, "scale-y": 20},
    "Physics": {"x": 0, "y": 0},
    "Sprite": {"SpriteSource": {"FileName": "spells.png", "MaxRow": 4, "MaxCol": 8},
               "Animation": {"FrameDuration": 0.125, "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle"}, "Behavior": {"Type": "Spell"}})";

constexpr const char* kSpellStats = R"({"Light": {"Speed": 8, "Damage": 2, "LifeTimer": 10},
    "Fire": {"Speed": 8, "Damage": 2, "LifeTimer": 10}, "Lightning": {"Speed": 8, "Damage": 2, "LifeTimer": 10},
    "Water": {"Speed": 8, "Damage": 2, "LifeTimer": 10}})";

}  // namespace

std::string EnemyTestWorld::EmitterFile(int layerCount)
{
    std::map<int, Keys> overrides;
    // These layers repeat IsActive because the idle base below switches it off.
    for (const int burst : {6, 7}) {
        overrides[burst] = {{"IsActive", "true"}, {"ParticleRate", "-1"}, {"ParticleRateCounter", "-1"}};
    }
    // Zero particles per update means an aura spawns nothing until something raises that number;
    // the limit then caps it at 3.
    for (const int aura : {25, 26, 27}) {
        overrides[aura] = {{"IsActive", "true"}, {"ParticlesPerUpdate", "0"}, {"ParticleLimit", "3"}};
    }
    const Keys idle = With(DeterministicLayer(), {{"IsActive", "false"}, {"ParticleRateCounter", "-1"}});
    return EmitterDocument(layerCount, idle, overrides);
}

EnemyTestWorld::EnemyTestWorld(const TempGameTree& tree)
{
    // These globals outlive a world, so without the reset an earlier test's stats or damage bonus
    // would carry over.
    SpellStatsRead = false;
    SpellStats = {};
    SpellDamageBonus = 0;
    // Particles move by the frame time, not the systems' step.
    FrameDeltaTime = kDt;
    tree.Write("data/Spell.json", kSpellFile);
    tree.Write("data/design/Stats/Stats_Spells.json", kSpellStats);
    // 28 layers are numbered 0 to 27, which just includes the last aura.
    tree.Write(std::string("data/") + kEmitterName + ".json", EmitterFile(28));
    AkCallRecorder::Start();
}

EnemyTestWorld::~EnemyTestWorld()
{
    // Recording stops before the shutdown below, so sounds posted by finalising behaviours are not
    // kept.
    AkCallRecorder::Stop();
    AkCallRecorder::Clear();
    SceneEmitter = nullptr;
    GraphicsSystem::InjectFramebufferWidth(std::nullopt);
    if (objects) {
        Objects().Shutdown();
    }
    objects.reset();
}

void EnemyTestWorld::Reset(bool withEmitter)
{
    // Cleared first so that it cannot point at an emitter that goes away with the old manager.
    SceneEmitter = nullptr;
    if (objects) {
        Objects().Shutdown();
    }
    objects.reset();
    things.clear();
    GraphicsSystem::GetInstance()->InitWithoutWindow();
    objects.emplace();
    if (withEmitter) {
        Objects().CreateObject(kEmitterName);
    }
    // Drops what the old manager's shutdown and the new setup recorded, so Posted starts empty.
    AkCallRecorder::Clear();
}

GameObject* EnemyTestWorld::Thing(const std::string& name, Vec4 at, int layer, float radius)
{
    auto object = std::make_unique<GameObject>(name);
    object->layer = layer;
    auto transform = std::make_unique<Transform>();
    transform->SetPosition(at);
    // Equal positions keep the first frame from seeing a jump from the origin to the starting
    // place.
    transform->previousPosition = at;
    object->AddComponent(std::move(transform));
    // A radius of 0 gives an object without a collider, which is the default for Player.
    if (radius > 0.0f) {
        auto circle = std::make_unique<CircleCollider>();
        circle->SetRadius(radius);
        object->AddComponent(std::move(circle));
    }
    things.push_back(std::move(object));
    Objects().AddObject(things.back().get());
    return things.back().get();
}

GameObject* EnemyTestWorld::BarePlayer()
{
    things.push_back(std::make_unique<GameObject>("player"));
    Objects().AddObject(things.back().get());
    return things.back().get();
}

GameObject* EnemyTestWorld::Create(const std::string& name, Vec4 at)
{
    GameObject* object = Objects().CreateObject(name);
    // Tolerates a null object and one without a Transform; the caller gets back whatever
    // CreateObject returned.
    if (auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr) {
        transform->SetPosition(at);
        transform->previousPosition = at;
    }
    return object;
}

Spell* EnemyTestWorld::CastAt(int kind, Vec4 at)
{
    auto origin = std::make_unique<GameObject>("origin");
    auto transform = std::make_unique<Transform>();
    transform->SetPosition(at);
    // Facing along positive x sends the spell right. At 8 units a second and 0.125 s a frame, it
    // moves 1 unit per frame.
    transform->facing = {1, 0, 0, 0};
    origin->AddComponent(std::move(transform));
    // Kept in things but not added to the manager, so the origin is neither updated nor found by
    // Live.
    things.push_back(std::move(origin));
    Spell caster(things.back().get(), kind);
    return caster.Cast();
}

void EnemyTestWorld::Frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) {
        Frame(dt);
    }
}

bool EnemyTestWorld::Live(const GameObject* object) const
{
    // Compares addresses without reading the object, so a pointer to one already removed may be
    // passed.
    const auto& list = (*objects)->objects;
    return std::find(list.begin(), list.end(), object) != list.end();
}

EmitterLayer& EnemyTestWorld::Layer(int n)
{
    // Needs a scene emitter, so it must not be called after Reset(false) or before the first
    // frame. The index is not checked.
    return SceneEmitter->layers[static_cast<std::size_t>(n)];
}

std::vector<std::string> EnemyTestWorld::Posted()
{
    std::vector<std::string> posted;
    for (const std::string& call : AkCallRecorder::Calls()) {
        if (call.starts_with("SoundEngine::PostEvent")) {
            posted.push_back(call);
        }
    }
    return posted;
}
