/*
 * Loads its scene file and then puts the camera at a fixed position with unit axes, so a view
 * moved by an earlier scene does not carry over; it adds no update of its own.
 */
#include "SceneGameOver.h"

#include "Camera.h"
#include "GraphicsSystem.h"

SceneGameOver::SceneGameOver(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_GameOver.json";
}

void SceneGameOver::Init()
{
    Load();
}

void SceneGameOver::Load()
{
    LoadScene(sceneFile);
    // The same reset as the level scenes, after the objects are made.
    if (Camera* camera = GraphicsSystem::GetInstance()->camera.get()) {
        camera->position = Vec4{352.0f, -380.0f, 0.0f, 1.0f};
        camera->right = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
        camera->up = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    }
}

void SceneGameOver::Exit()
{
    UnloadSceneFile();
}
