#include "SceneWinning.h"

SceneWinning::SceneWinning(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Winning.json";
}
