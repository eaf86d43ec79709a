#pragma once

#include <cstdint>
#include <memory>

class Engine;
class GameObjectManager;
class SceneReference;
class TempGameTree;

// The shipped game, started in a window under the test's fixed clock and
// left in one level scene with its waves held, so that what a benchmark
// places there stays. Vsync is off. Not ready without a display.
class RunningLevel {
public:
    explicit RunningLevel(int sceneIndex);
    ~RunningLevel();
    RunningLevel(const RunningLevel&) = delete;
    RunningLevel& operator=(const RunningLevel&) = delete;

    bool Ready() const { return level != nullptr; }
    // Whole frames of the real loop, each 1/60 s of game time.
    void Frames(int n);
    int LiveEnemies() const;
    int Circles() const;

    Engine* engine = nullptr;
    GameObjectManager* objects = nullptr;
    SceneReference* level = nullptr;

private:
    std::unique_ptr<TempGameTree> tree;
    std::int64_t now = 0;
};
