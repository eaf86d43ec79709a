#include "SceneShootingRange.h"

SceneShootingRange::SceneShootingRange(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_ShootingRange.json";
}

void SceneShootingRange::Init()
{
    Load();
}

void SceneShootingRange::Load()
{
    LoadFromSceneFile();
}

void SceneShootingRange::Exit()
{
    UnloadSceneFile();
}
