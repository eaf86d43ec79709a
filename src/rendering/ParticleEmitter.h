#pragma once

#include <memory>
#include <vector>

#include "Component.h"
#include "EmitterLayer.h"
#include "JsonRead.h"
#include "Vec4.h"

class Camera;
class GameObject;
class QuadMesh;

// Numbered layers of particles on a game object. One emitter per scene, the
// scene emitter, is fired and placed by scenes, menus and behaviours.
class ParticleEmitter : public Component {
public:
    // Names the scene's emitter object may have, in the order they are looked for.
    static constexpr const char* kSceneEmitterNames[] = {
        "particleEmitter_shop",        "particleEmitter_greenLevel", "particleEmitter_blueLevel",
        "particleEmitter_purpleLevel", "particleEmitter_finalLevel", "particleEmitter_menu",
    };

    ParticleEmitter() : Component(ComponentType::ParticleEmitter) {}

    // Layers "0" .. "LayerCount" - 1 of the root's "ParticleEmitter" block,
    // then reseeds the random generator from the clock.
    void Read(const JsonValue& root);

    // Copies every layer with its particles; textures are shared.
    std::unique_ptr<Component> Clone() const override;
    // Runs on the real frame time (FrameDeltaTime), so particles keep moving
    // while the game is paused; dt is ignored.
    void Update(float dt) override;
    // Leaves no layers: a removed emitter that is still the scene emitter
    // then ignores every call.
    void Finalize() override;

    // One new particle of layer n appended to `list`.
    void SpawnParticle(int n, std::vector<Particle>& list);
    // Draws every active layer with the textured program and the quad.
    void Draw(unsigned int program, const QuadMesh* quad) const;

    // Moves layer n to the mouse; nothing for a layer it does not have.
    void SetLayerToMouse(int layer);
    // Moves layer n to `position` and spawns at most one particle, at most
    // once every cooldown + 1 calls; nothing for a layer it does not have.
    void EmitAt(int layer, Vec4 position, int cooldown);
    // Points SceneEmitter at the emitter of the first scene emitter object
    // that is live; keeps it when there is none.
    static void FindSceneEmitter();

    bool HasLayer(int n) const { return n >= 0 && static_cast<std::size_t>(n) < layers.size(); }

    std::vector<EmitterLayer> layers;
    bool initialised = false;
    // Direction of new particles of layers 16 and 18 (set by the player).
    int playerDirection = 1;
    // Direction of new particles of layers 12 to 15 (set by spells).
    int trailDirection = 1;

private:
    ParticleEmitter(const ParticleEmitter&) = default;
};

// The current scene's emitter, or null before the first one. May point to the
// emitter of a removed object, which then holds no layers.
extern ParticleEmitter* SceneEmitter;

// Window client pixels (y down) to world units (y up) under the graphics
// system's camera and framebuffer; the camera position when there is no
// framebuffer (no window, or minimised).
Vec4 ScreenToWorld(Vec4 point);
// The same with an explicit framebuffer size and camera.
Vec4 ScreenToWorld(Vec4 point, int framebufferWidth, int framebufferHeight, const Camera& camera);

// With a "ParticleEmitter" block: a new emitter read from it, then owned by
// the object and appended to its components.
void ParseParticleEmitter(const JsonValue& root, GameObject& object);
