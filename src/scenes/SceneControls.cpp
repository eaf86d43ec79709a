#include "SceneControls.h"

SceneControls::SceneControls(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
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

void SceneControls::Exit()
{
    UnloadSceneFile();
}
