#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "SceneManager.h"
#include "TempGameTree.h"

class Camera;
class GameObject;
class InteractableBehavior;
class Sprite;
class Transform;

// A windowless stage for the menu-style scenes: the camera without a window,
// Input and the object manager in the engine's list (scenes made after it
// find them), a scene manager with fifteen plain scenes for requests to land
// in, and a throw-away game tree for the scene and object files.
class MenuSceneWorld {
public:
    MenuSceneWorld();
    ~MenuSceneWorld();
    MenuSceneWorld(const MenuSceneWorld&) = delete;
    MenuSceneWorld& operator=(const MenuSceneWorld&) = delete;

    // The first live object of that name and its parts, or null.
    GameObject* Find(const std::string& name) const;
    Sprite* SpriteOf(const std::string& name) const;
    Transform* TransformOf(const std::string& name) const;
    InteractableBehavior* ButtonOf(const std::string& name) const;
    // Gives the live object of that name a button behaviour (object files
    // here have none) and returns it; null when no such object is live.
    InteractableBehavior* AttachButton(const std::string& name) const;
    int LiveCount(const std::string& name) const;

    Camera& View() const;
    // The index the manager took a request for since the last look, or -1;
    // the manager is ready for the next one afterwards.
    int TakeRequest();
    // Puts the manager in a fade-in, during which every request is refused.
    void StartFadeIn();
    // A key released since the last poll, as the platform reports it, then polled.
    void ReleaseKeys(const std::vector<int>& keys);
    // The sound-engine calls of the music since the last look, as recorded
    // ("SoundEngine::SetState(0x..., 0x...)", "SoundEngine::PostEvent(0x..., 0)").
    static std::vector<std::string> TakeMusicCalls();

    TempGameTree tree;
    emitter_test::ScopedSystem<Input> input;
    emitter_test::ScopedSystem<GameObjectManager> objects;
    SceneManager manager{nullptr};
};
