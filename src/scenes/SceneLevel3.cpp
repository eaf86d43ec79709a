#include "SceneLevel3.h"

SceneLevel3::SceneLevel3(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level3.json";
}
