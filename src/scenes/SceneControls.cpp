#include "SceneControls.h"

SceneControls::SceneControls(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Controls.json";
}
