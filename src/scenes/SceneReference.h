#pragma once

#include <memory>
#include <string>

#include "Scene.h"

class AudioSystem;
class Camera;
class GameObject;
class GameObjectManager;
class Input;
class PlayerBehavior;
class EnemyWaves;
struct AreaDecor;

// The level being played; the shop, the decoration and the borders read it.
extern int CurrentLevel;
// CurrentLevel as it was at the end of the last level frame.
extern int LastUpdatedLevel;
// The level's last wave is done: the moon clock stops and keeps its time.
// Cleared by the next moon timer that starts.
extern bool LevelComplete;
// Level 1 posts its music on the first frame after each entry.
extern bool Level1MusicPending;
// Level 4's music starts once per run; nothing sets this again.
extern bool Level4MusicPending;

// The shared base of the four levels. It is never a scene of the list itself:
// its own Init and Load do nothing.
class SceneReference : public Scene {
public:
    SceneReference(SceneManager* owner, int sceneIndex);
    ~SceneReference() override;
    void Unload() override;
    void Exit() override;

    // Per-area counts of the scenery.
    struct DecorCounts {
        int trees = 0;
        int rocks = 0;
        int grass = 0;
    };

    // New waves from the rules file, the first area's decoration, the banner,
    // the spell icons and the moon.
    void SetupLevel(const std::string& rulesFile, int theme, DecorCounts counts);
    // The common frame step; each level's Update ends with it.
    void Update(float dt) override;
    // Moves the camera to the next area once the player walks off a cleared one.
    void AdvanceArea();

    Input* input = nullptr;
    GameObjectManager* objectManager = nullptr;
    AudioSystem* audioSystem = nullptr;
    GameObject* player = nullptr;       // not owned
    std::unique_ptr<AreaDecor> areaDecor;
    std::unique_ptr<EnemyWaves> waves;
    bool shopSlide = false;
    GameObject* shopBanner = nullptr;  // not owned

protected:
    // Shared by the four levels' Init: load, camera reset, player, set-up.
    void EnterLevel(int level, const std::string& rulesFile, int theme, DecorCounts counts);
    // The cursor trail on the emitter's layers 0 and 1.
    static void TrailCursor();
    void PostMusic() const;
    // The camera as it is now: never kept, since the graphics system goes
    // before the scenes at shutdown.
    static Camera* CurrentCamera();

private:
    void KeepPlayerInView() const;
    void SlideBanner(float dt);
};
