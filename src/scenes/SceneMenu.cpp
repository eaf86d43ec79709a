#include "SceneMenu.h"

SceneMenu::SceneMenu(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Menu.json";
}

void SceneMenu::Exit()
{
    UnloadSceneFile();
}
