#include "SceneGameOver.h"

SceneGameOver::SceneGameOver(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_GameOver.json";
}

void SceneGameOver::Init()
{
    Load();
}

void SceneGameOver::Exit()
{
    UnloadSceneFile();
}
