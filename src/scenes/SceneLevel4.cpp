/*
 * Runs level 4, which is won when no live enemy object is left. Each update posts pending music,
 * advances the waves and the shared level logic, and only then searches the object list, so
 * enemies created or destroyed in those steps are counted correctly.
 */
#include "SceneLevel4.h"

#include "EnemyWaves.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "ObjectLayer.h"
#include "SceneManager.h"
#include "AkSoundEngine.h"
#include "SoundIds.h"

namespace {
constexpr int kWinningScene = 14;
constexpr int kKeyRestartWaves = '7';
constexpr int kReleased = 3;
}  // namespace

SceneLevel4::SceneLevel4(SceneManager* owner, int sceneIndex) : SceneReference(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level4.json";
}

void SceneLevel4::Init()
{
    EnterLevel(4, "./Stats/Stats_Level4Rules", 2, {0, 0, 0});
}

void SceneLevel4::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneLevel4::Update(float dt)
{
    TrailCursor();
    if (Level4MusicPending) {
        AK::SoundEngine::SetState(SoundIds::State::MusicGroup, SoundIds::State::MusicLevel);
        PostMusic();
        Level4MusicPending = false;
    }
    if (waves && input && input->GetKey(kKeyRestartWaves) == kReleased) {
        // Restarted before the waves' update, so the new run already advances in this frame.
        waves->Start();
    }
    if (waves) {
        waves->Update(dt);
    }
    SceneReference::Update(dt);

    // Asked every frame, so a request refused during a switch comes again.
    bool enemyLeft = false;
    if (objectManager) {
        for (const GameObject* object : objectManager->objects) {
            // Objects marked destroyed may still be in the list and must not hold up the win.
            if (object && object->layer == ObjectLayer::Enemy && !object->destroyed) {
                enemyLeft = true;
                break;
            }
        }
    }
    if (!enemyLeft && manager) {
        manager->RequestScene(kWinningScene);
    }
}
