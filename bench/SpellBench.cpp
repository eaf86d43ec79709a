// A busy fight: the player and about 200 live Fire, Lightning and Water
// spells, each replaced as it dies, trailing particles and bursting on a few
// targets. Measured three ways: the logic of one frame without a window; the
// whole frame in a real window against a bare GLFW/GL loop that draws the same
// sprite and particle quads; and the heap each removed spell keeps, since the
// object manager frees no record before exit. The window cases run under Xvfb
// with a 1920x1080 screen; vsync is off for the measurement.
#include <benchmark/benchmark.h>

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BareGL.h"
#include "Animation.h"
#include "Camera.h"
#include "CircleCollider.h"
#include "EmitterTestData.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "Mat4.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "PlayerBehavior.h"
#include "PngWriter.h"
#include "Random.h"
#include "Spell.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "TempGameTree.h"
#include "Transform.h"

// ---- Heap accounting --------------------------------------------------------
// Every allocation of this program through operator new is counted in usable
// bytes (what the allocator really hands out), so the bytes a removed spell
// keeps can be read as the difference across its life.

namespace {
std::atomic<long long> heapBytes{0};
std::atomic<long long> heapBlocks{0};

void* CountedAlloc(void* p)
{
    if (p) {
        heapBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
        heapBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}

// Not inlined into the operators, where the compiler would see free() given
// what operator new returned.
[[gnu::noinline]] void CountedFree(void* p)
{
    if (p) {
        heapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
        heapBlocks.fetch_sub(1, std::memory_order_relaxed);
        std::free(p);
    }
}

void* CountedNew(std::size_t size, std::size_t align, bool nothrow)
{
    size = std::max<std::size_t>(size, 1);
    void* p = align <= alignof(std::max_align_t) ? std::malloc(size)
                                                 : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (!CountedAlloc(p) && !nothrow) {
        throw std::bad_alloc();
    }
    return p;
}
}  // namespace

// Every form is replaced, not only the two that the library's defaults forward
// to: a sanitizer runtime brings its own of each, which must not meet ours.
void* operator new(std::size_t size)
{
    return CountedNew(size, 0, false);
}
void* operator new[](std::size_t size)
{
    return CountedNew(size, 0, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedNew(size, 0, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedNew(size, 0, true);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return CountedNew(size, static_cast<std::size_t>(align), false);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return CountedNew(size, static_cast<std::size_t>(align), false);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return CountedNew(size, static_cast<std::size_t>(align), true);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return CountedNew(size, static_cast<std::size_t>(align), true);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}

namespace {

using emitter_test::Keys;

constexpr float kDt = 1.0f / 60.0f;
constexpr std::size_t kLiveSpells = 200;
// At most this many casts a frame: the first 200 go out over 25 frames, so
// their deaths spread out instead of coming in waves of equal lifetimes.
constexpr std::size_t kMaxCastsPerFrame = 8;
constexpr int kWarmupFrames = 300;
constexpr unsigned int kSeed = 20240613;
constexpr int kCellSize = 32;

// Flight 1.2, 0.8 and 1.5 s: each spell crosses most of the 1080 x 720 view.
constexpr const char* kSpellStats = R"({
    "Light": {"Speed": 600, "Damage": 1, "LifeTimer": 1.5},
    "Fire": {"Speed": 520, "Damage": 2, "LifeTimer": 1.2,
             "FireFractals": {"Speed": 400, "Damage": 1, "LifeTimer": 0.6}},
    "Lightning": {"Speed": 760, "Damage": 1, "LifeTimer": 0.8,
                  "LightningFractals": {"Speed": 500, "Damage": 1, "LifeTimer": 0.6}},
    "Water": {"Speed": 420, "Damage": 2, "LifeTimer": 1.5,
              "WaterFractal": {"Speed": 300, "Damage": 1, "LifeTimer": 1},
              "WaterRipple": {"Speed": 350, "Damage": 1, "LifeTimer": 0.4},
              "WaterBurst": {"Speed": 450, "Damage": 1, "LifeTimer": 0.3}}})";

constexpr const char* kPlayerStats =
    R"({"StartHP": 3, "StartShield": 3, "MoveSpeed": 300, "CastSpeed": 0.08, "SpellHoldSpeed": 150})";

constexpr const char* kPlayerFile = R"({
    "Tag": "PLAYER",
    "Transform": {"x": 0, "y": 0, "scale-x": 80, "scale-y": 80, "PivotY": -60},
    "Sprite": {
        "SpriteSource": {"FileName": "player.png", "MaxRow": 6, "MaxCol": 11},
        "FrameIndex": 0,
        "Animation": {"FrameIndex": 0, "FrameStart": 0, "FrameEnd": 6, "FrameDuration": 0.1,
                      "FrameDelay": 0.1, "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle"},
    "Behavior": {"Type": "Player"}})";

constexpr const char* kSpellFile = R"({
    "Tag": "SPELL",
    "Transform": {"scale-x": 20, "scale-y": 20},
    "Sprite": {
        "SpriteSource": {"FileName": "spells.png", "MaxRow": 4, "MaxCol": 8},
        "FrameIndex": 3,
        "Animation": {"FrameIndex": 3, "FrameStart": 3, "FrameEnd": 6, "FrameDuration": 0.1,
                      "FrameDelay": 0.1, "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle"},
    "Behavior": {"Type": "Spell"}})";

// Something for spells to burst on: an enemy-layer circle with no behaviour.
constexpr const char* kTargetFile = R"({
    "Tag": "ENEMY",
    "Transform": {"scale-x": 60, "scale-y": 60},
    "Sprite": {"SpriteSource": {"FileName": "target.png", "MaxRow": 1, "MaxCol": 1}},
    "Collider": {"Type": "Circle"}})";

constexpr float kTargetSpots[][2] = {{320, 0}, {-320, 0}, {0, 230}, {0, -230}};

// The scene emitter's 25 layers: placeholders 0-7, hit bursts 8-11, trails
// 12-15 and the player's own layers 16-24, as the level emitter sets them up.
std::string EmitterFile()
{
    const char* images[] = {"particle_light.png", "particle_fire.png", "particle_lightning.png",
                            "particle_water.png"};
    const Keys base = emitter_test::With(
        emitter_test::DeterministicLayer(),
        {{"SpawnRadius", "6"}, {"Power", "1"}, {"Slope", "20"}, {"SlopeRand", "10"}, {"Lifetime", "24"},
         {"LifetimeRand", "6"}, {"Speed", "150"}, {"SpeedRand", "5000"}, {"Size", "8"}, {"SizeRand", "3"},
         {"Alpha", "90"}, {"AlphaRand", "10"}, {"RotationRand", "180"}, {"Image", "\"particle_light.png\""}});
    const Keys fired = {{"ParticleRate", "-1"}, {"ParticleRateCounter", "-1"}};
    std::map<int, Keys> layers;
    for (int n = 0; n < 8; ++n) {
        layers[n] = emitter_test::With(fired, {{"IsActive", "false"}, {"ParticleLimit", "1"}});
    }
    for (int e = 0; e < 4; ++e) {
        const std::string image = std::string("\"") + images[e] + "\"";
        layers[8 + e] = emitter_test::With(fired, {{"ParticlesPerUpdate", "16"}, {"ParticleLimit", "48"},
                                                   {"Speed", "300"}, {"SpeedRand", "10000"}, {"Lifetime", "20"},
                                                   {"Size", "10"}, {"Image", image}});
        layers[12 + e] = {{"ParticlesPerUpdate", "0"}, {"ParticleLimit", "250"}, {"Image", image}};
    }
    for (const int n : {16, 19, 21, 22, 23, 24}) {
        layers[n] = emitter_test::With(fired, {{"ParticlesPerUpdate", "8"}, {"ParticleLimit", "16"}});
    }
    const Keys continuous = {{"ParticleRate", "2"}, {"ParticleRateCounter", "0"}, {"ParticleLimit", "40"}};
    layers[17] = emitter_test::With(continuous, {{"IsActive", "false"}});
    layers[18] = emitter_test::With(continuous, {{"IsActive", "false"}});
    layers[20] = emitter_test::With(continuous, {{"ParticleLimit", "30"}});
    const std::string document = emitter_test::EmitterDocument(25, base, layers);
    // The emitter object's own quad is drawn, but invisible.
    return R"({"Tag": "MASTER", "Transform": {"scale-x": 1, "scale-y": 1}, "Sprite": {"Alpha": 0}, )" +
           document.substr(1);
}

std::string SourceFile(const char* name)
{
    std::ifstream in(std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary game tree: object and design files, generated sheets and
// particle images, and the game's shaders so a window can start in it.
class SpellTree {
public:
    SpellTree()
    {
        tree.Write("data/player.json", kPlayerFile);
        tree.Write("data/Spell.json", kSpellFile);
        tree.Write("data/target.json", kTargetFile);
        tree.Write("data/particleEmitter_greenLevel.json", EmitterFile());
        tree.Write("data/design/Stats/Stats_Player.json", kPlayerStats);
        tree.Write("data/design/Stats/Stats_Spells.json", kSpellStats);
        for (const char* shader : {"VertexShader.txt", "PixelShader.txt", "PixelShaderTex.txt"}) {
            tree.Write(std::string("assets/") + shader, SourceFile(shader));
        }
        tree.Write(std::string("assets/") + GraphicsSystem::kCursorImage, SourceFile(GraphicsSystem::kCursorImage));

        const std::filesystem::path assets = tree.Root() / "assets";
        WriteSheetPng((assets / "player.png").string(), 11, 6, kCellSize, Cells(66, {200, 120, 255, 255}));
        // Rows Light, Fire, Water, Lightning.
        std::vector<Rgba> spells;
        for (const Rgba tint : {Rgba{255, 250, 200, 255}, Rgba{255, 110, 30, 255}, Rgba{60, 140, 255, 255},
                                Rgba{240, 240, 80, 255}}) {
            const std::vector<Rgba> row = Cells(8, tint);
            spells.insert(spells.end(), row.begin(), row.end());
        }
        WriteSheetPng((assets / "spells.png").string(), 8, 4, kCellSize, spells);
        WriteSheetPng((assets / "target.png").string(), 1, 1, kCellSize, Cells(1, {90, 200, 90, 255}));
        const Rgba elements[] = {{255, 250, 200, 255}, {255, 110, 30, 255}, {240, 240, 80, 255}, {60, 140, 255, 255}};
        const char* names[] = {"particle_light.png", "particle_fire.png", "particle_lightning.png",
                               "particle_water.png"};
        for (int e = 0; e < 4; ++e) {
            WriteSheetPng((assets / names[e]).string(), 1, 1, 16, {elements[e]});
        }
    }

private:
    // Cells of one hue with some shading, so no two neighbours are alike.
    static std::vector<Rgba> Cells(int count, Rgba tint)
    {
        std::vector<Rgba> cells;
        for (int i = 0; i < count; ++i) {
            const auto shade = [i](std::uint8_t c) { return static_cast<std::uint8_t>(c * (8 + i % 8) / 16); };
            cells.push_back({shade(tint.r), shade(tint.g), shade(tint.b), tint.a});
        }
        return cells;
    }

    TempGameTree tree;
};

// The objects of the fight in their own manager, which the engine's lookups
// find while it lives. `windowed` puts them in the render layers.
class SpellScene {
public:
    SpellScene(bool windowed, bool withSpells) : populated(withSpells)
    {
        Engine* engine = Engine::GetInstance();
        engine->systems.push_back(&input);
        engine->systems.push_back(&manager);
        if (!windowed) {
            manager.graphics = nullptr;
        }
        input.Init();
        FrameDeltaTime = kDt;
        SpellStatsRead = false;
        WaterRippleTimer = 0.0f;

        player = manager.CreateObject("player");
        playerBehavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
        if (withSpells) {
            for (const auto& spot : kTargetSpots) {
                if (GameObject* target = manager.CreateObject("target")) {
                    target->GetComponent<Transform>(ComponentType::Transform)->SetPosition({spot[0], spot[1], 0, 1});
                }
            }
        }
        manager.CreateObject("particleEmitter_greenLevel");
        SeedRand(kSeed);  // the emitter's read seeded from the clock
        manager.Update(kDt);  // the emitter becomes the scene emitter; the player's casters are set
        if (withSpells) {
            for (int i = 0; i < kWarmupFrames; ++i) {
                Step();
            }
        }
    }
    ~SpellScene()
    {
        SceneEmitter = nullptr;
        auto& systems = Engine::GetInstance()->systems;
        std::erase(systems, static_cast<ISystem*>(&manager));
        std::erase(systems, static_cast<ISystem*>(&input));
    }
    SpellScene(const SpellScene&) = delete;
    SpellScene& operator=(const SpellScene&) = delete;

    // The player can cast and the emitter took over; with spells, they fly.
    bool Ready() const { return playerBehavior && SceneEmitter && (!populated || !flying.empty()); }

    // One frame of logic: every object, the collision pass, then the casts
    // that replace the spells that began dying.
    void Step()
    {
        manager.Update(kDt);
        TopUp();
    }

    void TopUp()
    {
        std::erase_if(flying, [](const Spell* s) { return s->type == SpellType::Dying || s->owner->destroyed; });
        std::erase_if(live, [](const Spell* s) { return s->owner->destroyed; });
        for (std::size_t n = 0; flying.size() < kLiveSpells && n < kMaxCastsPerFrame; ++n) {
            if (Spell* spell = CastNext()) {
                flying.push_back(spell);
                live.push_back(spell);
            }
        }
    }

    // The next kind of Fire, Lightning, Water, launched from the player by its
    // caster record, aimed a golden angle on from the last so the spells fan
    // out all around.
    Spell* CastNext()
    {
        constexpr int kKinds[] = {SpellType::Fire, SpellType::Lightning, SpellType::Water};
        auto* transform = player->GetComponent<Transform>(ComponentType::Transform);
        const Vec4 facing = transform->facing;
        aim = std::fmod(aim + 137.50776f, 360.0f);
        transform->facing = {std::cos(aim * 0.017453292f), std::sin(aim * 0.017453292f), 0.0f, 0.0f};
        Spell* spell = playerBehavior->casters[static_cast<std::size_t>(kKinds[nextKind])].Cast();
        transform->facing = facing;
        nextKind = (nextKind + 1) % 3;
        ++casts;
        return spell;
    }

    std::size_t Particles() const
    {
        std::size_t count = 0;
        if (SceneEmitter) {
            for (const EmitterLayer& layer : SceneEmitter->layers) {
                count += layer.particles.size();
            }
        }
        return count;
    }

    // Pairs of circles that touch now, as the collision pass finds them.
    std::size_t TouchingPairs() const
    {
        std::vector<std::array<float, 3>> circles;
        for (const GameObject* object : manager.objects) {
            const auto* c = object->GetComponent<CircleCollider>(ComponentType::Collider);
            const auto* t = object->GetComponent<Transform>(ComponentType::Transform);
            if (c && t) {
                circles.push_back({t->position().x + c->offset().x, t->position().y + c->offset().y, c->radius()});
            }
        }
        std::size_t pairs = 0;
        for (std::size_t i = 0; i < circles.size(); ++i) {
            for (std::size_t j = i + 1; j < circles.size(); ++j) {
                pairs += CirclesTouch(circles[i][0], circles[i][1], circles[i][2], circles[j][0], circles[j][1],
                                      circles[j][2]);
            }
        }
        return pairs;
    }

    Input input;
    GameObjectManager manager;
    GameObject* player = nullptr;
    PlayerBehavior* playerBehavior = nullptr;
    // Spells still flying, and all not yet destroyed (flying or dying).
    std::vector<Spell*> flying;
    std::vector<Spell*> live;
    long long casts = 0;

private:
    bool populated;
    float aim = 0.0f;
    int nextKind = 0;
};

// Averages of per-iteration samples, as counters.
struct Mean {
    double sum = 0.0;
    double count = 0.0;
    void Add(double v)
    {
        sum += v;
        ++count;
    }
    double Value() const { return count > 0.0 ? sum / count : 0.0; }
};

// ---- (a) Logic without a window ----------------------------------------------

void BM_SpellFrameLogic(benchmark::State& state)
{
    SpellTree tree;
    SpellScene scene(false, true);
    if (!scene.Ready()) {
        state.SkipWithError("fixture scene did not start");
        return;
    }
    Mean flying;
    Mean live;
    Mean particles;
    const long long castsBefore = scene.casts;
    for (auto _ : state) {
        scene.Step();
        flying.Add(static_cast<double>(scene.flying.size()));
        live.Add(static_cast<double>(scene.live.size()));
        particles.Add(static_cast<double>(scene.Particles()));
    }
    state.counters["flying"] = flying.Value();
    state.counters["live_spells"] = live.Value();
    state.counters["particles"] = particles.Value();
    state.counters["objects"] = static_cast<double>(scene.manager.objects.size());
    state.counters["touching_pairs"] = static_cast<double>(scene.TouchingPairs());
    state.counters["casts_per_frame"] =
        static_cast<double>(scene.casts - castsBefore) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// ---- (b) The whole frame in a window, against a bare GL loop ------------------

// One step of the bare loop: a sprite quad, the start of a particle layer, a
// particle quad, or the end of a sprite and its particles.
struct QuadDraw {
    enum class Kind : unsigned char { Sprite, ParticleLayer, Particle, SpriteEnd };
    Kind kind = Kind::Sprite;
    GLuint texture = 0;
    int cols = 1;
    int rows = 1;
    int frame = 0;
    float opacity = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float degrees = 0.0f;
};

struct FrameCounts {
    std::size_t sprites = 0;
    std::size_t particles = 0;
};

// The quads the engine's draw of this frame issued, in its order.
FrameCounts CaptureFrame(const GraphicsSystem& graphics, std::vector<QuadDraw>& out)
{
    FrameCounts counts;
    for (const RenderLayer& layer : graphics.layers) {
        for (const GameObject* object : layer.objects) {
            if (!object || object->destroyed || !object->active) {
                continue;
            }
            const auto* sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
            const auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
            if (!sprite || !transform || (sprite->source && !sprite->source->HasCells())) {
                continue;
            }
            QuadDraw quad;
            if (const SpriteSource* source = sprite->source) {
                quad.texture = source->texture;
                quad.cols = source->cols;
                quad.rows = source->rows;
            }
            quad.frame = sprite->frame;
            quad.opacity = sprite->alpha;
            quad.x = transform->position().x;
            quad.y = transform->position().y;
            quad.scaleX = transform->scale.x;
            quad.scaleY = transform->scale.y;
            quad.degrees = transform->rotation;
            out.push_back(quad);
            ++counts.sprites;
            if (const auto* emitter = object->GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter)) {
                for (const EmitterLayer& particles : emitter->layers) {
                    if (!particles.isActive || particles.texture == 0) {
                        continue;
                    }
                    QuadDraw start;
                    start.kind = QuadDraw::Kind::ParticleLayer;
                    start.texture = particles.texture;
                    out.push_back(start);
                    for (const Particle& p : particles.particles) {
                        QuadDraw q;
                        q.kind = QuadDraw::Kind::Particle;
                        q.opacity = p.opacity;
                        q.x = p.position.x;
                        q.y = p.position.y;
                        q.scaleX = p.size.x;
                        q.scaleY = p.size.y;
                        q.degrees = static_cast<float>(p.rotation);
                        out.push_back(q);
                        ++counts.particles;
                    }
                }
            }
            QuadDraw end;
            end.kind = QuadDraw::Kind::SpriteEnd;
            out.push_back(end);
        }
    }
    return counts;
}

GraphicsSystem* openedGraphics = nullptr;

// One window and one fight in it, shared by both loops of the run; the fight
// goes on across benchmarks, always at its steady state.
struct WindowedFight {
    std::unique_ptr<SpellTree> tree;
    std::unique_ptr<SpellScene> scene;
    GraphicsSystem* graphics = nullptr;

    WindowedFight()
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            return;
        }
        tree = std::make_unique<SpellTree>();  // the shaders are read from its assets folder
        GraphicsSystem* system = GraphicsSystem::GetInstance();
        system->Init();
        if (!system->IsReady()) {
            return;
        }
        openedGraphics = system;
        glfwSwapInterval(0);
        for (int i = 0; i < 50; ++i) {
            glfwWaitEventsTimeout(0.02);
            int w = 0;
            int h = 0;
            glfwGetFramebufferSize(system->window, &w, &h);
            if (w == 1920 && h == 1080) {
                break;
            }
        }
        int w = 0;
        int h = 0;
        glfwGetFramebufferSize(system->window, &w, &h);
        system->OnResize(w, h);
        std::printf("framebuffer %dx%d\n", w, h);
        scene = std::make_unique<SpellScene>(true, true);
        if (!scene->Ready()) {
            scene.reset();
            return;
        }
        system->Draw();  // drops the objects removed during the warm-up from the layers
        glFinish();
        graphics = system;
    }
};

std::unique_ptr<WindowedFight> fight;

WindowedFight* GetFight()
{
    if (!fight) {
        fight = std::make_unique<WindowedFight>();
    }
    return fight->graphics ? fight.get() : nullptr;
}

// The engine's quads, replayed frame after frame with the same uniforms and
// draw calls and nothing else: no objects, no sorting, no error checks.
void BM_BareSpellFrame(benchmark::State& state)
{
    WindowedFight* run = GetFight();
    if (!run) {
        state.SkipWithError("no window (needs a display)");
        return;
    }
    GraphicsSystem* graphics = run->graphics;
    // Two seconds of the fight as the engine drew it.
    constexpr int kTraceFrames = 120;
    std::vector<std::vector<QuadDraw>> trace(kTraceFrames);
    Mean sprites;
    Mean particles;
    for (std::vector<QuadDraw>& frame : trace) {
        run->scene->Step();
        graphics->Draw();
        const FrameCounts counts = CaptureFrame(*graphics, frame);
        sprites.Add(static_cast<double>(counts.sprites));
        particles.Add(static_cast<double>(counts.particles));
    }
    glFinish();

    GLFWwindow* window = graphics->window;
    const GLuint plain = BuildProgram("PixelShader.txt");
    const GLuint textured = BuildProgram("PixelShaderTex.txt");
    const BareQuad quad;

    const Mat4 view = graphics->camera->ViewMatrix();
    const Mat4 projection = graphics->camera->ProjectionMatrix();
    auto world = [](const QuadDraw& q, float out[16]) {
        const float a = q.degrees * 0.017453292f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        const float m[16] = {c * q.scaleX, s * q.scaleX, 0, 0, -s * q.scaleY, c * q.scaleY, 0, 0,
                             0,            0,            1, 0, q.x,           q.y,          0, 1};
        std::copy(std::begin(m), std::end(m), out);
    };
    std::size_t next = 0;
    for (auto _ : state) {
        glClearColor(0.1f, 0.1f, 0.21568628f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const GLuint p : {plain, textured}) {
            glUseProgram(p);
            glUniformMatrix4fv(glGetUniformLocation(p, "projection"), 1, GL_FALSE, projection.Data());
            glUniformMatrix4fv(glGetUniformLocation(p, "view"), 1, GL_FALSE, view.Data());
        }
        float m[16];
        for (const QuadDraw& q : trace[next]) {
            switch (q.kind) {
            case QuadDraw::Kind::Sprite: {
                const GLuint p = q.texture ? textured : plain;
                glBindTexture(GL_TEXTURE_2D, q.texture);
                glUseProgram(p);
                if (q.texture) {
                    const auto cell = static_cast<unsigned>(q.frame);
                    const auto cols = static_cast<unsigned>(q.cols);
                    glUniform2f(glGetUniformLocation(p, "sheetSize"), static_cast<float>(q.cols),
                                static_cast<float>(q.rows));
                    glUniform2f(glGetUniformLocation(p, "sheetLocation"),
                                static_cast<float>(cell % cols) / static_cast<float>(q.cols),
                                static_cast<float>(cell / cols) / static_cast<float>(q.rows));
                }
                glBindVertexArray(quad.vao);
                world(q, m);
                glUniform1i(glGetUniformLocation(p, "ui_element"), 0);
                glUniform1f(glGetUniformLocation(p, "OPACITY"), q.opacity);
                glUniformMatrix4fv(glGetUniformLocation(p, "world"), 1, GL_FALSE, m);
                glUniform1f(glGetUniformLocation(p, "fade"), 1.0f);
                glDrawArrays(GL_TRIANGLES, 0, 6);
                break;
            }
            case QuadDraw::Kind::ParticleLayer:
                glBindTexture(GL_TEXTURE_2D, q.texture);
                glUseProgram(textured);
                glUniform2f(glGetUniformLocation(textured, "sheetSize"), 1.0f, 1.0f);
                glUniform2f(glGetUniformLocation(textured, "sheetLocation"), 0.0f, 0.0f);
                glBindVertexArray(quad.vao);
                glUniform1i(glGetUniformLocation(textured, "ui_element"), 0);
                break;
            case QuadDraw::Kind::Particle:
                world(q, m);
                glUniform1f(glGetUniformLocation(textured, "OPACITY"), q.opacity);
                glUniformMatrix4fv(glGetUniformLocation(textured, "world"), 1, GL_FALSE, m);
                glDrawArrays(GL_TRIANGLES, 0, 6);
                break;
            case QuadDraw::Kind::SpriteEnd:
                glBindVertexArray(0);
                glBindTexture(GL_TEXTURE_2D, 0);
                glUseProgram(0);
                break;
            }
        }
        glfwPollEvents();
        glfwSwapBuffers(window);
        glFinish();
        next = (next + 1) % trace.size();
    }
    glDeleteProgram(plain);
    glDeleteProgram(textured);
    state.counters["sprites"] = sprites.Value();
    state.counters["particles"] = particles.Value();
}

// The game's frame: the logic of (a), then the graphics system's draw with
// its buffer swap.
void BM_EngineSpellFrame(benchmark::State& state)
{
    WindowedFight* run = GetFight();
    if (!run) {
        state.SkipWithError("no window (needs a display)");
        return;
    }
    GraphicsSystem* graphics = run->graphics;
    SpellScene& scene = *run->scene;
    Mean sprites;
    Mean particles;
    Mean flying;
    for (auto _ : state) {
        scene.Step();
        graphics->Draw();
        glFinish();
        std::size_t drawn = 0;
        for (const RenderLayer& layer : graphics->layers) {
            drawn += layer.objects.size();  // every object here has a sprite and is drawn
        }
        std::size_t quads = 0;
        for (const EmitterLayer& layer : SceneEmitter->layers) {
            quads += layer.isActive && layer.texture ? layer.particles.size() : 0;
        }
        sprites.Add(static_cast<double>(drawn));
        particles.Add(static_cast<double>(quads));
        flying.Add(static_cast<double>(scene.flying.size()));
    }
    state.counters["sprites"] = sprites.Value();
    state.counters["particles"] = particles.Value();
    state.counters["flying"] = flying.Value();
}

// ---- (c) What each removed spell keeps ---------------------------------------

// One spell at a time in an otherwise quiet scene: the heap before its cast
// against the heap once the manager has removed it. The median is the spell's
// own records; the mean adds the manager's store of owned objects, whose
// growth by doubling comes in rare large steps.
void BM_RemovedSpellBytes(benchmark::State& state)
{
    SpellTree tree;
    SpellScene scene(false, false);
    if (!scene.Ready()) {
        state.SkipWithError("fixture scene did not start");
        return;
    }
    // Every kind once, and the trail layers at their limit, before measuring.
    for (int i = 0; i < 300; ++i) {
        if (!scene.CastNext()) {
            state.SkipWithError("no spell cast");
            return;
        }
        scene.manager.Update(kDt);
    }
    for (int i = 0; i < 600; ++i) {
        scene.manager.Update(kDt);
    }
    std::vector<long long> bytes;
    std::vector<long long> blocks;
    bytes.reserve(static_cast<std::size_t>(state.max_iterations));
    blocks.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const long long bytesBefore = heapBytes.load();
        const long long blocksBefore = heapBlocks.load();
        Spell* spell = scene.CastNext();
        if (!spell) {
            state.SkipWithError("no spell cast");
            return;
        }
        GameObject* object = spell->owner;
        // Dead, and then one more walk that takes it off the live list.
        for (int frame = 0; !object->destroyed && frame < 100000; ++frame) {
            scene.manager.Update(kDt);
        }
        scene.manager.Update(kDt);
        bytes.push_back(heapBytes.load() - bytesBefore);
        blocks.push_back(heapBlocks.load() - blocksBefore);
    }
    auto median = [](std::vector<long long> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return static_cast<double>(v[v.size() / 2]);
    };
    double mean = 0.0;
    for (const long long b : bytes) {
        mean += static_cast<double>(b);
    }
    mean /= static_cast<double>(bytes.size());
    state.counters["kept_bytes"] = median(bytes);
    state.counters["kept_blocks"] = median(blocks);
    state.counters["kept_bytes_mean"] = mean;
    // glibc puts an 8-byte header before each block.
    state.counters["heap_bytes"] = median(bytes) + 8.0 * median(blocks);
    // The records alone, by their sizes: the object, its six components and
    // the list that owns them.
    state.counters["record_sizes"] = static_cast<double>(
        sizeof(GameObject) + sizeof(Transform) + sizeof(Physics) + sizeof(Animation) + sizeof(Sprite) +
        sizeof(CircleCollider) + sizeof(Spell) + 6 * sizeof(std::unique_ptr<Component>));
}

}  // namespace

BENCHMARK(BM_SpellFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RemovedSpellBytes)->Iterations(1000)->Unit(benchmark::kMicrosecond);
// Interleaved, so that a change in machine load shows in both.
BENCHMARK(BM_BareSpellFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_EngineSpellFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Our own main: the fight ends and the window closes the game's way once the
// runs are done.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (fight) {
        fight->scene.reset();
    }
    if (openedGraphics) {
        GraphicsSystem::DeleteTextureList();
        openedGraphics->Shutdown();
    }
    fight.reset();
    return 0;
}
