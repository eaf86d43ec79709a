#include "Scene.h"

#include <vector>

#include "Engine.h"
#include "GameObjectManager.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectLayer.h"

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
