#pragma once

#include "Scene.h"

// The level's last wave is done: the moon clock stops and keeps its time.
// Cleared by the next moon timer that starts.
extern bool LevelComplete;

// The shared base of the four levels. It is never a scene of the list itself;
// the level logic comes later.
class SceneReference : public Scene {
public:
    SceneReference(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex) {}
    ~SceneReference() override;
    void Unload() override;
    void Exit() override;
};
