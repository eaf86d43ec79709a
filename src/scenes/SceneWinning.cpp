#include "SceneWinning.h"

SceneWinning::SceneWinning(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Winning.json";
}

void SceneWinning::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneWinning::Exit()
{
    UnloadSceneFile();
}
