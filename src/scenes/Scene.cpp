/*
 * Fills a scene with game objects and clears it again through the engine's object manager, which
 * is looked up on every call. Loading creates objects from the member names of a JSON file;
 * unloading only sets destroyed flags and removes nothing from the manager's list itself. Without
 * a manager, or with a file that does not parse, no object is created.
 */
#include "Scene.h"

#include <vector>

#include "Engine.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"

namespace {
GameObjectManager* ObjectManager()
{
    return Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
}
}  // namespace

void Scene::SetName(const std::string& s)
{
    name = "Scene" + s;
}

void Scene::LoadScene(const std::string& path)
{
    const JsonFile file = JsonFile::Read(path);
    if (!file.parsed) {
        return;
    }
    GameObjectManager* objects = ObjectManager();
    if (!objects) {
        return;
    }
    // A root that is not an object has no member names and creates nothing.
    for (const std::string& objectName : JsonRead::MemberNames(&file.document)) {
        objects->CreateObject(objectName);
    }
}

void Scene::UnloadScene(const std::string&)
{
    GameObjectManager* objects = ObjectManager();
    if (!objects) {
        return;
    }
    const std::vector<GameObject*> live = objects->objects;
    for (GameObject* object : live) {
        // Pause layer objects outlive the scene, so a menu holding pointers to them can still use
        // them in the next one.
        if (object && object->layer != ObjectLayer::Pause) {
            object->destroyed = true;
        }
    }
}

void Scene::DestroyObject(const std::string& objectName)
{
    GameObjectManager* objects = ObjectManager();
    if (!objects) {
        return;
    }
    if (GameObject* object = objects->FindObject(objectName)) {
        object->destroyed = true;
    }
}

void Scene::LoadAndPlaceEmitterLayers()
{
    LoadScene(sceneFile);
    // Still the previous scene's emitter: a new one registers at its first update.
    const Camera* camera = GraphicsSystem::GetInstance()->camera.get();
    if (!SceneEmitter || !camera) {
        return;
    }
    // The size test ends the loop early: with five layers, 3 and 4 are moved and index 5 is never
    // read.
    for (std::size_t layer = 3; layer <= 5 && layer < SceneEmitter->layers.size(); ++layer) {
        SceneEmitter->layers[layer].location = camera->position;
    }
}
