#include "EnemyWaves.h"

#include <string_view>

#include "GameObject.h"
#include "GameObjectManager.h"
#include "ObjectLayer.h"
#include "Spawner.h"
#include "UIMoveIndicator.h"

EnemyWaves::EnemyWaves(GameObjectManager* objectManagerIn, Input* inputIn)
    : objectManager(objectManagerIn), input(inputIn)
{
    if (!objectManager) {
        return;
    }
    if (GameObject* indicator = objectManager->CreateObject(kIndicatorName)) {
        moveIndicator = indicator->GetComponent<UIMoveIndicator>(ComponentType::Behavior);
    }
}

void EnemyWaves::Read(const JsonValue& root)
{
    float reset = 0.0f;
    if (JsonRead::ReadFloat(&root, "TimerReset", reset) && reset > 0.0f) {
        timerReset = waveTimer = reset;
    }
    int perArea = 0;
    if (JsonRead::ReadInteger(&root, "WavesPerArea", perArea) && perArea >= 1) {
        wavesPerArea = perArea;
    }
    JsonRead::ReadInteger(&root, "WavesPerLevel", wavesPerLevel);
    if (JsonRead::ReadFloat(&root, "RestTimer", restTimer)) {
        restLeft = 0.0f;
    }
}

void EnemyWaves::Start()
{
    active = true;
    restLeft = restTimer;
    if (!objectManager) {
        return;
    }
    // A copy, in case a spawner's lookup ever creates objects.
    const std::vector<GameObject*> live = objectManager->objects;
    for (GameObject* object : live) {
        if (object->destroyed) {
            continue;
        }
        const std::string_view name = object->name;
        if (name.substr(0, name.find('_')) != Spawner::kNamePrefix) {
            continue;
        }
        if (auto* spawner = object->GetComponent<Spawner>(ComponentType::Behavior)) {
            spawners.push_back(spawner);
        }
    }
}

void EnemyWaves::Update(float dt)
{
    if (!active) {
        return;
    }
    if (restLeft > 0.0f) {
        restLeft -= dt;
        return;
    }
    if (waveTimer <= 0.0f) {
        SwitchSpawners(false);
        // A wave ends by time, but the next waits for the last enemy.
        if (EnemyLeft()) {
            return;
        }
        if (waveCount % wavesPerArea == 0) {
            active = false;
            areaCleared = true;
            if (moveIndicator) {
                moveIndicator->show = true;
            }
        }
        waveTimer = NextWaveLength();
        return;
    }
    // The timer holds the next wave's full length only on the first update
    // after it was set, before any dt is taken off: that is when a wave starts.
    const float waveLength = NextWaveLength();
    if (waveTimer == waveLength) {
        ++waveCount;
        SwitchSpawners(true);
    }
    waveTimer -= dt;
}

float EnemyWaves::NextWaveLength() const
{
    // Stored in a float first, so both sides of the start test are rounded alike.
    const float length = static_cast<float>(waveCount) + timerReset;
    return length;
}

void EnemyWaves::SwitchSpawners(bool on) const
{
    for (Spawner* spawner : spawners) {
        spawner->active = on;
    }
}

bool EnemyWaves::EnemyLeft() const
{
    if (!objectManager) {
        return false;
    }
    // Inactive enemies count too, and so do those the scene file placed.
    for (const GameObject* object : objectManager->objects) {
        if (!object->destroyed && object->layer == ObjectLayer::Enemy) {
            return true;
        }
    }
    return false;
}
