/*
 * Enters level 2 with its own rules file, then updates the cursor trail, the enemy waves and the
 * shared level logic in that order.
 */
#include "SceneLevel2.h"

#include "EnemyWaves.h"

SceneLevel2::SceneLevel2(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level2.json";
}

void SceneLevel2::Init()
{
    EnterLevel(2, "./Stats/Stats_Level2Rules", 1, {4, 1, 2});
}

void SceneLevel2::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneLevel2::Update(float dt)
{
    TrailCursor();
    if (waves) {
        waves->Update(dt);
    }
    SceneReference::Update(dt);
}
