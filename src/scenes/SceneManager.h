#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ISystem.h"
#include "Scene.h"

// Owns every scene of the scene list and performs every scene change: the
// first one at once, every later one as a fade out (one second), the switch,
// and a fade in (one second).
class SceneManager : public ISystem {
public:
    static constexpr const char* kSceneListPath = "../data/scenemanager.json";

    explicit SceneManager(float* fadeValue);
    ~SceneManager() override;

    // Reads the scene list and arms the immediate switch to scene 0.
    void Init() override;
    void Update(float dt) override;
    void Draw() override {}
    // Exits the current scene; the scenes are deleted with the manager.
    void Shutdown() override;

    // Asks for a faded switch; refused during a switch or when the index
    // names no scene. True when the request was taken.
    bool RequestScene(int n);
    // False when the scene list gave no scene: the game has nothing to show.
    bool HasScenes() const { return !scenes.empty(); }
    // Position of the first scene bearing the name, or -1.
    int GetSceneIndex(std::string sceneName) const;

    // The scene class of a scene-list member name, or null for an unknown
    // name (and for "Scene_Win", which takes no index).
    std::unique_ptr<Scene> CreateScene(const std::string& memberName, int sceneIndex);

    Scene* current = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    int currentIndex = 0;
    float* fade;
    int requested = -1;
    bool fadingOut = false;
    bool sceneUpdates = true;
    bool fadingIn = false;
    bool ready = true;
    bool switchNow = false;

    // Keeps the fade value in the manager itself, for when the renderer that
    // owned it is gone (at shutdown).
    void DetachFade()
    {
        ownFade = *fade;
        fade = &ownFade;
    }

private:
    // Stands in for the renderer's fade value when none was given or it is gone.
    float ownFade = 1.0f;
    bool IsSceneIndex(int n) const;
    // Exits the current scene and enters scene `requested`; an index that
    // names no scene leaves no current scene.
    void SwitchToRequested();
};
