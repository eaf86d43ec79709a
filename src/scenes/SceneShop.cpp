#include "SceneShop.h"

SceneShop::SceneShop(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Shop.json";
}

void SceneShop::Load()
{
    LoadAndPlaceEmitterLayers();
}
