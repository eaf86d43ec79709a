#pragma once

#include <vector>

#include "Stats.h"

class GameObjectManager;
class Input;
class Spawner;
class UIMoveIndicator;

// Runs a level's fights: switches every spawner of the scene on for a wave and
// off again, waits until the last enemy is gone, and after a fixed number of
// waves clears the area so that the player may walk on. Waves are numbered
// across the whole level; wave k spawns for (k - 1) + timerReset seconds.
class EnemyWaves : public Stats {
public:
    static constexpr const char* kIndicatorName = "UI_MoveIndicator";

    // Creates the move indicator object; the object manager keeps it.
    EnemyWaves(GameObjectManager* objectManager, Input* input);
    EnemyWaves(const EnemyWaves&) = delete;
    EnemyWaves& operator=(const EnemyWaves&) = delete;

    // "TimerReset" above 0 and "WavesPerArea" of at least 1 are taken; other
    // values are refused, since they clear an area before its first wave or
    // divide by zero.
    void Read(const JsonValue& root) override;
    // Starts the rest pause and collects the scene's spawners. The list is
    // not emptied first: a second start holds every spawner twice.
    void Start();
    void Update(float dt);

    GameObjectManager* objectManager;
    Input* input;
    float timerReset = 3.0f;
    int wavesPerArea = 2;
    int wavesPerLevel = 4;
    float restTimer = 2.0f;
    bool active = false;
    bool areaCleared = false;
    float waveTimer = 3.0f;
    float restLeft = 2.0f;
    int waveCount = 0;
    std::vector<Spawner*> spawners;  // not owned
    UIMoveIndicator* moveIndicator = nullptr;  // not owned; null without the object or its behaviour

private:
    // The length of the wave to come, the value waveTimer is set to.
    float NextWaveLength() const;
    void SwitchSpawners(bool on) const;
    bool EnemyLeft() const;
};
