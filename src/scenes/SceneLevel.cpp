#include "SceneLevel.h"

SceneLevel::SceneLevel(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level.json";
}

void SceneLevel::Exit()
{
    UnloadSceneFile();
}
