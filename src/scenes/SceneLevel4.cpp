#include "SceneLevel4.h"

SceneLevel4::SceneLevel4(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level4.json";
}
