#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObjectManager.h"
#include "ObjectLayer.h"
#include "Vec4.h"

class EmitterLayer;
class GameObject;
class Spell;
class TempGameTree;

// A windowless level for enemy tests, run by the real object-manager update:
// a level emitter as the first object (the scene emitter from the first
// frame on), plain stand-ins for the player and what enemies touch, and real
// spells of damage 2 that crawl right at 8 units a second.
class EnemyTestWorld {
public:
    static constexpr float kDt = 0.125f;  // a power of two: timers and steps add up exactly

    // A level emitter as the shipped ones set up the enemy layers: 6 and 7
    // wait for a burst, the auras 25 to 27 spawn only when fed, up to 3
    // particles; the others stay idle.
    static std::string EmitterFile(int layerCount);

    // Writes the spell and emitter files into the tree, resets the spell
    // globals and starts the sound-call recorder.
    explicit EnemyTestWorld(const TempGameTree& tree);
    ~EnemyTestWorld();
    EnemyTestWorld(const EnemyTestWorld&) = delete;
    EnemyTestWorld& operator=(const EnemyTestWorld&) = delete;

    // A fresh manager, so cases of a table do not see each other. The old
    // one shuts down as at exit: its behaviours finalise.
    void Reset(bool withEmitter = true);

    GameObjectManager& Objects() { return **objects; }

    // A live object: a Transform at `at` and, when radius > 0, a circle.
    GameObject* Thing(const std::string& name, Vec4 at, int layer = ObjectLayer::Gameplay, float radius = 20.0f);
    GameObject* Player(Vec4 at, float radius = 0.0f) { return Thing("player", at, ObjectLayer::Player, radius); }
    // A live "player" with no components at all.
    GameObject* BarePlayer();
    // A clone of the named archetype at `at` (previous position too).
    GameObject* Create(const std::string& name, Vec4 at);
    // A real spell of that kind cast at `at`, flying right.
    Spell* CastAt(int kind, Vec4 at);

    void Frame(float dt = kDt) { Objects().Update(dt); }
    void Frames(int n, float dt = kDt);
    bool Live(const GameObject* object) const;

    static EmitterLayer& Layer(int n);
    // The PostEvent lines recorded since the last Reset.
    static std::vector<std::string> Posted();

private:
    std::vector<std::unique_ptr<GameObject>> things;
    std::optional<emitter_test::ScopedSystem<GameObjectManager>> objects;
};
