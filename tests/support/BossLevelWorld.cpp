/*
 * Runs enemy behaviours frame by frame against a small world built from JSON text. SetUp writes
 * the object and stats files, hangs an emitter on the global SceneEmitter and starts the sound
 * recorder last. A test then adds objects with Create, AddPlayer or CastAt, steps with Frame, and
 * reads the outcome from components, emitter layers and Cues. SceneEmitter and the recorder are
 * shared by the whole process, so TearDown resets both before the next test.
 */
#include "BossLevelWorld.h"

#include <algorithm>
#include <map>
#include <string>

#include "AkCallRecorder.h"
#include "Animation.h"
#include "GraphicsSystem.h"
#include "PlatformInput.h"
#include "Spell.h"
#include "Transform.h"

namespace boss_level {

namespace {

// A light orb that dies in two cells; every kind takes its frames and its
// element from the caster, its damage from the stats below.
constexpr const char* kSpellFile = R"({
    "Tag": "SPELL",
    "Transform": {"scale-x": 20, "scale-y": 20},
    "Physics": {},
    "Sprite": {
        "SpriteSource": {"FileName": "spells.png", "MaxRow": 4, "MaxCol": 8},
        "FrameIndex": 3,
        "Animation": {"FrameIndex": 3, "FrameStart": 3, "FrameEnd": 6, "FrameDuration": 0.125,
                      "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle"},
    "Behavior": {"Type": "Spell"}})";

// Each element deals a different damage, so a drop in health tells which one hit: from 10 to 7 is
// Fire, from 10 to 5 is Water.
constexpr const char* kSpellStats = R"({
    "Light": {"Speed": 100, "Damage": 2, "LifeTimer": 10},
    "Fire": {"Speed": 100, "Damage": 3, "LifeTimer": 10},
    "Lightning": {"Speed": 100, "Damage": 4, "LifeTimer": 10},
    "Water": {"Speed": 100, "Damage": 5, "LifeTimer": 10}})";

constexpr const char* kSkullyStats = R"({"Health": 10, "Speed": 64, "Damage": 2, "Firerate": 0.25,
                                        "FireDMG": 3, "FireTravelSpeed": 128})";

// An eye stand-in without a behaviour, and a wall.
constexpr const char* kEyeFile =
    R"({"Tag": "ENEMY", "Transform": {"x": -2000, "y": 0}, "Collider": {"Type": "Circle", "RadiusOveride": 10}})";
constexpr const char* kStaticFile =
    R"({"Tag": "OBSTACLE", "Transform": {"x": -2000, "y": 0}, "Collider": {"Type": "Circle", "RadiusOveride": 10}})";

}  // namespace

std::string SkullyFile(float x, float y, bool animated)
{
    // The fragment starts with its own comma, so leaving it empty still gives valid JSON between
    // Physics and Collider.
    const std::string sprite = animated ? R"(,
        "Sprite": {"SpriteSource": {"FileName": "skully.png", "MaxRow": 4, "MaxCol": 24}, "FrameIndex": 0,
                   "Animation": {"FrameIndex": 0, "FrameStart": 0, "FrameEnd": 6, "FrameDuration": 0.125,
                                 "IsRunning": true, "IsLooping": true}})"
                                        : "";
    return R"({"Tag": "ENEMY", "Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "scale-x": 100, "scale-y": 100}, "Physics": {"x": 0, "y": 0})" + sprite +
           R"(, "Collider": {"Type": "Circle", "RadiusOveride": 40}, "Behavior": {"Type": "skully"}})";
}

std::string ShotFile()
{
    return R"({"Tag": "ENEMY", "Transform": {"x": 0, "y": 0, "scale-x": 30, "scale-y": 30},
        "Physics": {"x": 0, "y": 8},
        "Sprite": {"SpriteSource": {"FileName": "shot.png", "MaxRow": 3, "MaxCol": 4}, "FrameIndex": 9,
                   "Animation": {"FrameIndex": 9, "FrameStart": 9, "FrameEnd": 12, "FrameDuration": 0.125,
                                 "IsRunning": true, "IsLooping": true}},
        "Collider": {"Type": "Circle", "RadiusOveride": 10},
        "Behavior": {"Type": "beam"}})";
}

std::string HoCFile(float x, float y)
{
    return R"({"Tag": "ENEMY", "Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "scale-x": 260, "scale-y": 260},
        "Sprite": {"SpriteSource": {"FileName": "HoC.png", "MaxRow": 1, "MaxCol": 5}, "FrameIndex": 0,
                   "Animation": {"FrameIndex": 0, "FrameStart": 0, "FrameEnd": 4, "FrameDuration": 0.15,
                                 "IsRunning": true, "IsLooping": true}},
        "Collider": {"Type": "Circle", "RadiusOveride": 100},
        "Behavior": {"Type": "HoC"}})";
}

void World::SetUp()
{
    PlatformInput::Get().Reset();
    WindowHasFocus = true;
    GraphicsSystem::GetInstance()->InitWithoutWindow();
    input->Init();
    tree.Write("data/ENEMY_Skully.json", SkullyFile(300, -400));
    tree.Write("data/ENEMY_SkullyShot.json", ShotFile());
    tree.Write("data/ENEMY_HoC.json", HoCFile(600, -380));
    tree.Write("data/Spell.json", kSpellFile);
    tree.Write("data/eye_object.json", kEyeFile);
    tree.Write("data/static.json", kStaticFile);
    tree.Write("data/design/Stats/Stats_Spells.json", kSpellStats);
    tree.Write("data/design/Stats/Stats_Skully.json", kSkullyStats);
    // 31 layers are numbered 0 to 30, just enough for the highest one that UseEmitter overrides.
    UseEmitter(31);
    // Started last, so calls made by the setup above do not show up in Cues.
    AkCallRecorder::Start();
}

void World::TearDown()
{
    AkCallRecorder::Stop();
    AkCallRecorder::Clear();
    // SceneEmitter is a plain pointer into the fixture's emitter, which is destroyed after
    // TearDown, so it must be cleared here.
    SceneEmitter = nullptr;
    GraphicsSystem::InjectFramebufferWidth(std::nullopt);
    PlatformInput::Get().Reset();
}

void World::Frame(float dt)
{
    // Input goes first, so that objects updated in the same frame see its new state.
    input->Update(dt);
    objects->Update(dt);
}

void World::Frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) {
        Frame(dt);
    }
}

GameObject* World::AddPlayer(bool transform)
{
    // Every object read from a file has a Transform; one that does not parse
    // has no components at all.
    tree.Write("data/player.json",
               transform ? R"({"Tag": "PLAYER", "Transform": {"x": -3000, "y": 3000}})" : R"({"Tag": "PLAYER", )");
    return Create("player");
}

Spell* World::CastAt(int kind, Vec4 where)
{
    auto caster = std::make_unique<GameObject>("caster");
    auto transform = std::make_unique<Transform>();
    transform->SetPosition(where);
    caster->AddComponent(std::move(transform));
    // The fixture keeps the caster alive because the spell is given a plain pointer to it. Growing
    // the vector moves only the unique_ptrs, so earlier casters keep their addresses. Casters are
    // not added to the object manager, so Live does not list them.
    casters.push_back(std::move(caster));
    return Spell(casters.back().get(), kind).Cast();
}

// May be called again in a test to swap the emitter. The old one is destroyed by the assignment,
// so references taken from Layer before the call are no longer valid.
void World::UseEmitter(int layerCount)
{
    using emitter_test::Keys;
    std::map<int, Keys> overrides;
    // Overrides numbered layerCount or higher are ignored, because EmitterDocument only looks up
    // the layers it writes. With 28 layers, for example, number 28 and the two boss layers simply
    // do not exist.
    for (const int burst : {6, 7, 8, 9, 10, 11, 28}) {
        overrides[burst] = {{"ParticleRateCounter", "-1"}, {"ParticleRate", "-1"}};
    }
    for (const int boss : {29, 30}) {
        overrides[boss] = {{"IsActive", "false"}};
    }
    emitter = emitter_test::ReadEmitter(
        emitter_test::EmitterDocument(layerCount, emitter_test::DeterministicLayer(), overrides));
    // Must follow the assignment at once, since SceneEmitter would otherwise still point at the
    // destroyed emitter.
    SceneEmitter = emitter.get();
}

std::vector<std::string> World::Cues()
{
    std::vector<std::string> cues;
    for (const std::string& call : AkCallRecorder::Calls()) {
        if (call.starts_with("SoundEngine::PostEvent") || call.starts_with("SoundEngine::SetSwitch")) {
            cues.push_back(call);
        }
    }
    return cues;
}

int World::Count(const std::string& cue)
{
    // The whole recorded line has to match, arguments included, so the same event posted with
    // another argument is not counted.
    const std::vector<std::string> cues = Cues();
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

void World::ClearCues()
{
    AkCallRecorder::Clear();
}

std::vector<GameObject*> World::Live(const std::string& name) const
{
    // A snapshot in the manager's order. The pointers are not owned and may go stale once a later
    // frame removes an object.
    std::vector<GameObject*> found;
    for (GameObject* object : objects->objects) {
        if (object->name == name) {
            found.push_back(object);
        }
    }
    return found;
}

Transform& World::TransformOf(const GameObject* object)
{
    // There is no null check: the object must exist and have a Transform, which also holds for X
    // and Y. A player made with AddPlayer(false) must not be passed here.
    return *object->GetComponent<Transform>(ComponentType::Transform);
}

Animation* World::AnimationOf(const GameObject* object)
{
    return object->GetComponent<Animation>(ComponentType::Animation);
}

float World::Y(const GameObject* object)
{
    return TransformOf(object).position().y;
}

float World::X(const GameObject* object)
{
    return TransformOf(object).position().x;
}

}  // namespace boss_level
