#include "SceneShootingRange.h"

#include "Engine.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "KeyState.h"
#include "SceneManager.h"

SceneShootingRange::SceneShootingRange(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_ShootingRange.json";
}

void SceneShootingRange::Init()
{
    Load();
    engine = Engine::GetInstance();
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    input = engine->GetSystem<Input>(SystemType::Input);
}

void SceneShootingRange::Load()
{
    LoadFromSceneFile();
}

void SceneShootingRange::Update(float)
{
    if (!input) {
        return;
    }
    // All three keys count in the same frame, in this order.
    if (objectManager && input->GetKey(kEyeKey) == KeyState::Released) {
        objectManager->CreateObject("eye_object");
    }
    if (objectManager && input->GetKey(kDogKey) == KeyState::Released) {
        objectManager->CreateObject("ENEMY_Dog");
    }
    // The range asks for itself: after the fade it exits, taking the spawned
    // enemies with it, and loads afresh. Refused while a fade runs.
    if (input->GetKey(kRestartKey) == KeyState::Released && manager) {
        manager->RequestScene(kRangeScene);
    }
}

void SceneShootingRange::Exit()
{
    UnloadSceneFile();
}
