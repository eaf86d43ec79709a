#include "SceneLevel1.h"

SceneLevel1::SceneLevel1(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level1.json";
}
