#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "ISystem.h"

class GraphicsSystem;

// Owns every game object: the live ones in creation order and one archetype
// per name. Nothing it creates is freed before the program ends, because
// render layers and behaviours keep plain pointers to removed objects.
class GameObjectManager : public ISystem {
public:
    GameObjectManager();
    ~GameObjectManager() override;

    void Init() override {}
    // Updates the live objects, removes destroyed active ones, then collides.
    void Update(float dt) override;
    void Draw() override {}
    // Finalises the components of every live object.
    void Shutdown() override;

    // A clone of the cached archetype, or the object read from
    // "../data/" + name + ".json"; null when that file cannot be opened.
    GameObject* CreateObject(std::string name);
    GameObject* FindObject(std::string name) const;
    GameObject* FindArchetype(std::string name) const;
    void AddObject(GameObject* object);
    void LoadArchetype(std::string name);
    void PreloadList(std::string group);
    void CheckCollisions();

    std::vector<GameObject*> objects;
    std::vector<GameObject*> archetypes;
    GraphicsSystem* graphics = nullptr;

private:
    // Reads the object file and caches its archetype; null when the file
    // cannot be opened. The object read is owned but not yet live.
    GameObject* ReadAndCache(const std::string& name);
    GameObject* Own(std::unique_ptr<GameObject> object);

    std::vector<std::unique_ptr<GameObject>> store;
};

// Member names of the JSON object in the file, in file order; empty on any failure.
std::vector<std::string> ReadNameList(std::string path);
