/*
 * Runs particle effects as a set of independent layers. Update takes each active layer through the
 * same steps: a counter decides when a batch is spawned, the particles move, and the expired ones
 * are dropped. SpawnParticle turns the layer's whole-number tuning and random terms into a
 * particle that keeps its own copy of them. EmitAt spawns on demand and shares that counter with
 * Update, while SetLayerToMouse only moves a spawn point. Draw then renders the particles of
 * active layers that have a texture.
 */
#include "ParticleEmitter.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "Camera.h"
#include "Engine.h"
#include "GLErrorReport.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "QuadMesh.h"
#include "Random.h"
#include "ShaderUniforms.h"
#include "Transform.h"

// Not owned here. Any emitter's first Update may set it, through FindSceneEmitter.
ParticleEmitter* SceneEmitter = nullptr;

namespace {

// Far more layers than any effect file uses; a wild "LayerCount" cannot
// allocate without bound.
constexpr int kMaxLayers = 1024;

// Random term from -(n - 1) to n - 1. Both draws are made for any n so the
// sequence of draws does not depend on the values; n <= 0 (a missing key)
// gives 0 instead of dividing by zero.
int RandomTerm(int n)
{
    int r = Rand();
    if (Rand() % 2 != 0) {
        r = -r;
    }
    // The remainder keeps the sign of r: with n = 10, a draw of 37 made negative gives -7.
    return n > 0 ? r % n : 0;
}

// Where on the curve a particle starts, so that slope * x0^power + c = 0 and
// it leaves from its origin. A curve with no real start (slope 0, or a root
// of a negative number) starts at 0 rather than sending the particle to NaN.
float CurveStart(float c, float slope, int power)
{
    // CurveValue is 1 for power 0 whatever x is, so no start can be solved for; leaving here also
    // avoids 1 / 0 below.
    if (power == 0) {
        return -0.0f;
    }
    if (slope == 0.0f) {
        return 0.0f;
    }
    float x0 = std::pow(-c / slope, 1.0f / static_cast<float>(power));
    // An even power has two roots, and the left one is taken because x only grows from there with
    // positive speed. With c = -8, slope = 2 and power = 2 the start is -2, so the path dips to -8
    // and is back at 0 when x reaches 2.
    if (power % 2 == 0) {
        x0 = -x0;
    }
    return std::isfinite(x0) ? x0 : 0.0f;
}

// a + b without int overflow, however large the file's numbers are.
float Sum(int a, int b)
{
    return static_cast<float>(static_cast<long long>(a) + static_cast<long long>(b));
}

bool DrawReady(unsigned int program, const QuadMesh* quad)
{
    // Without a context the entry points are not loaded.
    return program != 0 && quad && GraphicsSystem::HasGLContext();
}

}  // namespace

// Appends to the layers already held. A zero or negative count adds none.
void ParticleEmitter::Read(const JsonValue& root)
{
    const JsonValue* block = JsonRead::FindObject(&root, "ParticleEmitter");
    const int count = std::min(JsonRead::TruncatedInt(block, "LayerCount"), kMaxLayers);
    for (int i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        layers.push_back(EmitterLayer::Read(JsonRead::Find(block, key.c_str())));
    }
    SeedRand(static_cast<unsigned int>(std::time(nullptr)));
}

std::unique_ptr<Component> ParticleEmitter::Clone() const
{
    std::unique_ptr<ParticleEmitter> copy(new ParticleEmitter(*this));
    // The copy belongs to no object yet; until it does, its locAtParent layers spawn at their own
    // location.
    copy->owner = nullptr;
    return copy;
}

void ParticleEmitter::Finalize()
{
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<EmitterLayer>().swap(layers);
}

void ParticleEmitter::Update(float)
{
    // Looked up once per emitter, so a scene object added after this first update is not noticed
    // here.
    if (!initialised) {
        FindSceneEmitter();
        initialised = true;
    }
    const float dt = FrameDeltaTime;
    for (std::size_t n = 0; n < layers.size(); ++n) {
        EmitterLayer& layer = layers[n];
        if (!layer.isActive) {
            continue;
        }
        if (layer.CanSpawn()) {
            // Counted in updates, not seconds: a rate of 3 gives one batch every 4 updates. The
            // count pauses while CanSpawn is false, and a negative counter matches neither branch,
            // so no batch comes from here.
            if (layer.particleRateCounter > 0) {
                --layer.particleRateCounter;
            } else if (layer.particleRateCounter == 0) {
                layer.particleRateCounter = layer.particleRate;
                // The batch ignores the limit (it may overshoot) but not the cap.
                for (int i = 0; i < layer.particlesPerUpdate && layer.particles.size() < EmitterLayer::kHardCap; ++i) {
                    SpawnParticle(static_cast<int>(n), layer.particles);
                }
            }
        }
        for (Particle& particle : layer.particles) {
            particle.Update(dt);
        }
        // Written as a negated test so that a NaN lifetime is removed too.
        std::erase_if(layer.particles, [](const Particle& p) { return !(p.lifetime > 0.0f); });
    }
}

void ParticleEmitter::SpawnParticle(int n, std::vector<Particle>& list)
{
    if (!HasLayer(n)) {
        return;
    }
    const EmitterLayer& layer = layers[static_cast<std::size_t>(n)];
    Particle p;
    p.opacity = Sum(layer.alpha, -RandomTerm(layer.alphaRand)) / 100.0f;
    // Multiplies the opacity on each update: 990 keeps 99 %, while 0 makes the particle vanish on
    // its first update.
    p.alphaFactor = static_cast<float>(layer.alphaDec) / 1000.0f;
    const float s = Sum(layer.size, RandomTerm(layer.sizeRand));
    p.size = {s, s, 0.0f, 1.0f};
    p.sizeDec = static_cast<float>(layer.sizeDec) / 100.0f;
    p.lifetime = Sum(layer.lifetime, RandomTerm(layer.lifetimeRand));
    p.rotation = static_cast<int>(std::clamp<long long>(static_cast<long long>(layer.rotation) + RandomTerm(layer.rotationRand),
                                                        std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    p.slope = Sum(layer.slope, RandomTerm(layer.slopeRand)) / 100.0f;
    // Whole-number division: a speedRand of 250 gives -2 to 2, which is -0.02 to 0.02 in speed,
    // and 100 or less gives no variation.
    const int q = RandomTerm(layer.speedRand) / 100;
    p.speed = Sum(layer.speed, q) / 100.0f;
    const float c = Sum(layer.offset, RandomTerm(layer.offsetRand));

    // Drawn even for layers that ignore it, so the sequence of draws is the same for every layer.
    // Directions below are tied to layer indices, so reordering layers in an effect file changes
    // how they move.
    const bool coin = Rand() % 2 != 0;
    if (n >= 3 && n <= 5) {
        p.movesRight = true;
    } else if (n == 16) {
        p.movesRight = playerDirection != 0;
    } else if (n == 18) {
        p.movesRight = playerDirection != 1;
    } else if (n >= 12 && n <= 15) {
        p.movesRight = trailDirection != 0;
    } else {
        p.movesRight = coin;
    }

    // Read once at spawn: live particles do not follow the owner or a moved location.
    Vec4 base = layer.location;
    if (layer.locAtParent && owner) {
        if (const auto* transform = owner->GetComponent<Transform>(ComponentType::Transform)) {
            base = transform->position();
        }
    }
    const float dx = static_cast<float>(RandomTerm(layer.spawnRadius));
    const float dy = static_cast<float>(RandomTerm(layer.spawnRadius));
    p.origin = base + Vec4{dx, dy, 0.0f, 0.0f};
    p.position = p.origin;

    p.power = layer.power;
    // Starting at the root makes the path's y begin near 0 instead of jumping by c on the first
    // update.
    p.curve = {CurveStart(c, p.slope, p.power), c, 0.0f, 1.0f};
    p.path = {0.0f, 0.0f, 0.0f, 1.0f};
    p.fullRand = layer.fullRand;
    list.push_back(p);
}

void ParticleEmitter::Draw(unsigned int program, const QuadMesh* quad) const
{
    if (!DrawReady(program, quad)) {
        return;
    }
    // If no layer is drawn these bindings stay at 0; otherwise the last drawn layer's remain, so
    // later drawing must bind its own.
    glBindVertexArray(0);
    ReportGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    ReportGLError();
    glUseProgram(0);
    ReportGLError();

    for (const EmitterLayer& layer : layers) {
        // A layer without an image has nothing to show.
        if (!layer.isActive || layer.texture == 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        glUseProgram(program);
        ReportGLError();
        ShaderUniforms::UploadVec2(program, "sheetSize", 1.0f, 1.0f);
        ShaderUniforms::UploadVec2(program, "sheetLocation", 0.0f, 0.0f);
        glBindVertexArray(quad->vao);
        ReportGLError();
        ShaderUniforms::UploadInt(program, "ui_element", 0);
        for (const Particle& particle : layer.particles) {
            particle.Draw(program, quad);
        }
    }
}

// Has no visible effect on a locAtParent layer whose owner has a Transform, since that position
// replaces location.
void ParticleEmitter::SetLayerToMouse(int layer)
{
    if (!HasLayer(layer)) {
        return;
    }
    const auto* input = Engine::GetInstance()->GetSystem<Input>(SystemType::Input);
    if (!input) {
        return;  // no mouse to follow
    }
    const Vec2 mouse = input->mousePosition;
    layers[static_cast<std::size_t>(layer)].location = ScreenToWorld({mouse.x, mouse.y, 0.0f, 1.0f});
}

// The cooldown is counted in calls: with 3, one call spawns and the next three only move the
// location. Update also counts it down if the layer is active.
void ParticleEmitter::EmitAt(int layer, Vec4 position, int cooldown)
{
    if (!HasLayer(layer)) {
        return;
    }
    EmitterLayer& target = layers[static_cast<std::size_t>(layer)];
    target.location = position;
    if (target.particleRateCounter > 0) {
        --target.particleRateCounter;
        return;
    }
    if (target.CanSpawn()) {
        SpawnParticle(layer, target.particles);
    }
    // Restarts even when the layer was full and nothing spawned.
    target.particleRateCounter = cooldown;
}

void ParticleEmitter::FindSceneEmitter()
{
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    if (!objects) {
        return;
    }
    // The first name found wins, even if that object has no emitter. With no match SceneEmitter
    // keeps its value.
    for (const char* name : kSceneEmitterNames) {
        if (const GameObject* object = objects->FindObject(name)) {
            SceneEmitter = object->GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter);
            return;
        }
    }
}

Vec4 ScreenToWorld(Vec4 point, int framebufferWidth, int framebufferHeight, const Camera& camera)
{
    if (framebufferWidth <= 0 || framebufferHeight <= 0) {
        // A minimised window has no pixels to map from.
        Vec4 result = camera.position;
        result.w = 1.0f;
        return result;
    }
    const float w = static_cast<float>(framebufferWidth);
    const float h = static_cast<float>(framebufferHeight);
    // Offset from the window's centre, scaled to world units: at x = 1366 in a 1366-pixel
    // framebuffer, a camera width of 1080 gives 540.
    const float alongRight = (point.x - w / 2.0f) * camera.width / w;
    // Subtracted the other way round because window y grows downwards.
    const float alongUp = (h / 2.0f - point.y) * camera.height / h;
    Vec4 result = camera.position + camera.right * alongRight + camera.up * alongUp;
    result.w = 1.0f;
    return result;
}

Vec4 ScreenToWorld(Vec4 point)
{
    const GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    int width = 0;
    int height = 0;
    if (graphics->window) {
        glfwGetFramebufferSize(graphics->window, &width, &height);
    }
    // Stands in when there is no camera. Without a window both sizes stay 0, so the result is the
    // camera's position.
    const Camera fallback;
    return ScreenToWorld(point, width, height, graphics->camera ? *graphics->camera : fallback);
}

void ParseParticleEmitter(const JsonValue& root, GameObject& object)
{
    if (!JsonRead::Has(&root, "ParticleEmitter")) {
        return;
    }
    auto emitter = std::make_unique<ParticleEmitter>();
    // Takes the whole root, since Read looks up the block itself.
    emitter->Read(root);
    object.AddComponent(std::move(emitter));
}
