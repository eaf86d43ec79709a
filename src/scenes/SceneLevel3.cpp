/*
 * Enters level 3 with its own rules file; each update runs the cursor trail, then the enemy waves,
 * then the shared level logic.
 */
#include "SceneLevel3.h"

#include "EnemyWaves.h"

SceneLevel3::SceneLevel3(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level3.json";
}

void SceneLevel3::Init()
{
    EnterLevel(3, "./Stats/Stats_Level3Rules", 2, {4, 1, 2});
}

void SceneLevel3::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneLevel3::Update(float dt)
{
    TrailCursor();
    if (waves) {
        waves->Update(dt);
    }
    SceneReference::Update(dt);
}
