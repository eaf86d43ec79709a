#include "SceneCredits.h"

int CreditsPage = 0;

SceneCredits::SceneCredits(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Credits.json";
}

void SceneCredits::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneCredits::Exit()
{
    UnloadSceneFile();
}
