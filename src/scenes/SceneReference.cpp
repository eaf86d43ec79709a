#include "SceneReference.h"

SceneReference::~SceneReference() = default;

void SceneReference::Unload()
{
    UnloadSceneFile();
}

void SceneReference::Exit()
{
    Unload();
}
