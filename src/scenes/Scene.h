#pragma once

#include <string>

class SceneManager;

// A stage of the game that the SceneManager makes current. Scenes fill the
// game with the objects named by their scene file and mark them for removal
// when they are left; they never own game objects.
class Scene {
public:
    Scene(SceneManager* owner, int sceneIndex) : index(sceneIndex), manager(owner) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    virtual void Init() {}
    virtual void Load() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void Unload() {}
    virtual void Exit() {}

    // The name is "Scene" + s; it only serves to find a scene's index by name.
    void SetName(const std::string& s);
    // Creates one object per member name of the scene file, in file order.
    void LoadScene(const std::string& path);
    // Marks every live object outside the PAUSE layer destroyed; the path is
    // not used, so objects the file did not name go as well.
    void UnloadScene(const std::string& path);
    // Marks the first live, not yet destroyed object of that name destroyed.
    void DestroyObject(const std::string& objectName);

protected:
    // The bodies most scene classes share unchanged.
    void LoadFromSceneFile() { LoadScene(sceneFile); }
    // Loads the scene file, then puts the scene emitter's layers 3, 4 and 5
    // (those that exist) at the camera's current position.
    void LoadAndPlaceEmitterLayers();
    void UnloadSceneFile() { UnloadScene(sceneFile); }

public:
    std::string name;
    std::string sceneFile;
    int index;
    SceneManager* manager;
};
