#include "GameObjectManager.h"

#include "Behavior.h"
#include "Collider.h"
#include "GraphicsSystem.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "ObjectReader.h"

GameObjectManager::GameObjectManager() : ISystem(SystemType::GameObjectManager), graphics(GraphicsSystem::GetInstance())
{
}

GameObjectManager::~GameObjectManager() = default;

GameObject* GameObjectManager::Own(std::unique_ptr<GameObject> object)
{
    store.push_back(std::move(object));
    return store.back().get();
}

void GameObjectManager::Update(float dt)
{
    for (std::size_t i = 0; i < objects.size();) {
        GameObject* object = objects[i];
        if (object->destroyed && object->active) {
            object->FinalizeComponents();
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Components added during this turn wait for the next frame.
        const std::size_t count = object->components.size();
        for (std::size_t c = 0; c < count && c < object->components.size(); ++c) {
            object->components[c]->Update(dt);
        }
        ++i;
    }
    CheckCollisions();
}

void GameObjectManager::CheckCollisions()
{
    const std::size_t n = objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* ci = objects[i]->GetComponent<Collider>(ComponentType::Collider);
        if (!ci) {
            continue;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            auto* cj = objects[j]->GetComponent<Collider>(ComponentType::Collider);
            if (!cj || !ci->IsColliding(cj) || !ci->owner || !cj->owner) {
                continue;
            }
            // Both fetched before either handler can change anything.
            auto* bi = ci->owner->GetComponent<Behavior>(ComponentType::Behavior);
            auto* bj = cj->owner->GetComponent<Behavior>(ComponentType::Behavior);
            if (bi) {
                bi->OnCollision(objects[j]);
            }
            if (bj) {
                bj->OnCollision(objects[i]);
            }
        }
    }
}

void GameObjectManager::Shutdown()
{
    for (GameObject* object : objects) {
        object->FinalizeComponents();
    }
}

GameObject* GameObjectManager::FindObject(std::string name) const
{
    for (GameObject* object : objects) {
        if (!object->destroyed && object->name == name) {
            return object;
        }
    }
    return nullptr;
}

GameObject* GameObjectManager::FindArchetype(std::string name) const
{
    for (GameObject* archetype : archetypes) {
        if (archetype->name == name) {
            return archetype;
        }
    }
    return nullptr;
}

void GameObjectManager::AddObject(GameObject* object)
{
    if (!object) {
        return;
    }
    const int layer = (object->layer >= 0 && object->layer <= 4) ? object->layer : 1;
    // Before (or without) a working graphics start-up there are no layers.
    if (graphics && static_cast<std::size_t>(layer) < graphics->layers.size()) {
        graphics->layers[static_cast<std::size_t>(layer)].objects.push_back(object);
    }
    objects.push_back(object);
}

GameObject* GameObjectManager::ReadAndCache(const std::string& name)
{
    JsonFile file = JsonFile::Read("../data/" + name + ".json");
    if (!file.opened) {
        return nullptr;  // nothing cached: the next request tries again
    }
    GameObject* object = Own(std::make_unique<GameObject>(name));
    if (file.parsed) {
        ReadObject(file.document, *object);
    }
    archetypes.push_back(Own(std::make_unique<GameObject>(*object)));
    return object;
}

GameObject* GameObjectManager::CreateObject(std::string name)
{
    GameObject* object = nullptr;
    if (GameObject* archetype = FindArchetype(name)) {
        object = Own(std::make_unique<GameObject>(*archetype));
    } else {
        object = ReadAndCache(name);
        if (!object) {
            return nullptr;
        }
    }
    AddObject(object);
    return object;
}

void GameObjectManager::LoadArchetype(std::string name)
{
    if (!FindArchetype(name)) {
        ReadAndCache(name);
    }
}

void GameObjectManager::PreloadList(std::string group)
{
    for (const std::string& name : ReadNameList("../data/" + group + ".json")) {
        LoadArchetype(name);
    }
}

std::vector<std::string> ReadNameList(std::string path)
{
    const JsonFile file = JsonFile::Read(path);
    if (!file.parsed) {
        return {};
    }
    return JsonRead::MemberNames(&file.document);
}
