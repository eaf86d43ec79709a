/*
 * Works through a list of preload groups while the loading picture stays in front of the camera.
 * Init reads the group names, and each update takes one off the end and preloads it, so the screen
 * can be drawn between groups. Once the list is empty, the opening scene is requested.
 */
#include "SceneLoading.h"

#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "SceneManager.h"
#include "Transform.h"

SceneLoading::SceneLoading(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      objectManager(Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Loading.json";
}

void SceneLoading::Init()
{
    Load();
    groups = ReadNameList(kPreloadListPath);
}

void SceneLoading::Load()
{
    LoadScene(sceneFile);
}

void SceneLoading::Update(float)
{
    camera = GraphicsSystem::GetInstance()->camera.get();
    if (objectManager && camera) {
        for (const char* objectName : {"LoadingScreenBackground", "LoadingScreen"}) {
            GameObject* object = objectManager->FindObject(objectName);
            if (auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr) {
                transform->SetPosition(camera->position);
            }
        }
    }
    // Nothing is read while the screen is still fading in.
    if (!manager || !manager->ready || !manager->sceneUpdates) {
        // Returning before the pop keeps the group in the list for a later frame.
        return;
    }
    if (groups.empty()) {
        manager->RequestScene(kOpeningScene);
        return;
    }
    // Copied, because pop_back destroys the string that back() refers to.
    const std::string group = groups.back();
    groups.pop_back();
    if (objectManager) {
        objectManager->PreloadList(group);
    }
}

void SceneLoading::Unload()
{
    UnloadScene(sceneFile);
}

void SceneLoading::Exit()
{
    Unload();
}
