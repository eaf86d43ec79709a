#include "SceneLevel2.h"

SceneLevel2::SceneLevel2(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level2.json";
}
