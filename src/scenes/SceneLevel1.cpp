/*
 * Sets up level 1 and drives it: each update moves the cursor trail, posts the music if it is
 * still pending, advances the enemy waves and runs the shared level update last.
 */
#include "SceneLevel1.h"

#include "EnemyWaves.h"
#include "AkSoundEngine.h"
#include "SoundIds.h"
#include "UIMoonTimerBehavior.h"

SceneLevel1::SceneLevel1(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level1.json";
}

void SceneLevel1::Init()
{
    // Raised at every entry, so a restarted level posts its music again.
    Level1MusicPending = true;
    EnterLevel(1, "./Stats/Stats_Level1Rules", 0, {4, 1, 2});
    // Level 1 always starts with the moon time of the timer's own file.
    MoonTimeRestored = true;
}

void SceneLevel1::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneLevel1::Update(float dt)
{
    TrailCursor();
    AK::SoundEngine::SetState(SoundIds::State::MusicGroup, SoundIds::State::MusicLevel);
    if (Level1MusicPending) {
        PostMusic();
        Level1MusicPending = false;
    }
    if (waves) {
        waves->Update(dt);
    }
    SceneReference::Update(dt);
}
