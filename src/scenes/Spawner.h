#pragma once

#include <memory>
#include <string>

#include "Behavior.h"
#include "Stats.h"
#include "Vec4.h"

class Camera;
class GameObjectManager;
class Input;

// Creates one kind of enemy at a fixed point of the view while it is switched
// on. The point is in view-relative clip units, so spawners follow the camera
// from area to area.
class Spawner : public Behavior, public Stats {
public:
    static constexpr const char* kNamePrefix = "./design/Objects/Spawner";
    static constexpr int kOff = 0;
    static constexpr int kOn = 1;
    static constexpr int kSwitchKey = '8';

    Spawner() : Behavior(-1, kOff) {}

    std::unique_ptr<Component> Clone() const override;
    // Entering "off" looks the systems up again and re-reads the stats file,
    // so a spawner picks up its file anew after every wave.
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
    // "Location" (at least two numbers), "Type" (a string) and "SpawnRate";
    // anything else in their place reads as missing.
    void Read(const JsonValue& root) override;

    // The object name a "Type" spawns, or null for a kind outside the table.
    static const char* ArchetypeFor(const std::string& type);

    Vec4 location{0, 0, 0, 0};
    const char* archetype = nullptr;  // one of the table's constant names
    GameObjectManager* objectManager = nullptr;
    float spawnRate = 0.0f;
    float timer = -1.0f;  // runs only while on; below zero the next update spawns
    bool active = false;
    Camera* camera = nullptr;
    Input* input = nullptr;

private:
    void Spawn() const;
};
