/*
 * Runs a screen with no logic of its own beyond the cursor trail: entering it loads the scene file
 * and its emitter layers, each update moves the trail, and leaving unloads the file.
 */
#include "SceneControls.h"

#include "CursorTrail.h"
#include "Engine.h"
#include "GameObjectManager.h"
#include "Input.h"

SceneControls::SceneControls(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Controls.json";
}

void SceneControls::Init()
{
    Load();
}

void SceneControls::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneControls::Update(float)
{
    TrailCursor();
}

void SceneControls::Exit()
{
    UnloadSceneFile();
}
