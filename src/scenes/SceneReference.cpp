#include "SceneReference.h"

bool LevelComplete = false;

SceneReference::~SceneReference() = default;

void SceneReference::Unload()
{
    UnloadSceneFile();
}

void SceneReference::Exit()
{
    Unload();
}
