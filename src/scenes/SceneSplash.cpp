/*
 * Shows two logos in turn, centred on the camera and sized from its width, then asks the manager
 * for the next scene. Init loads the scene file before it looks up the first logo. Update then
 * works from one running timer and a step number, and points logoTransform at the second logo when
 * the first has had its time. A held key or button cuts this short at either step.
 */
#include "SceneSplash.h"

#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "SceneManager.h"
#include "Transform.h"
#include "VirtualKeys.h"

namespace {
Transform* TransformOf(GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}
}  // namespace

SceneSplash::SceneSplash(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex) {}

void SceneSplash::Init()
{
    nextScene = 12;
    sceneFile = "../data/Scene_Splash.json";
    Load();
    Engine* engine = Engine::GetInstance();
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    tarnLogo = objectManager ? objectManager->FindObject("TarnLogo") : nullptr;
    logoTransform = TransformOf(tarnLogo);
    input = engine->GetSystem<Input>(SystemType::Input);
}

void SceneSplash::Load()
{
    LoadScene(sceneFile);
}

bool SceneSplash::SkipHeld() const
{
    if (!input) {
        return false;
    }
    // Only a key held over two polls counts, so a tap between frames does not skip.
    for (const int key : {platform::VK_SPACE, platform::VK_RETURN, platform::VK_LBUTTON, platform::VK_RBUTTON,
                          platform::VK_ESCAPE}) {
        if (input->GetKey(key) == KeyState::Held) {
            return true;
        }
    }
    return false;
}

void SceneSplash::Update(float dt)
{
    if (SkipHeld()) {
        if (manager) {
            manager->RequestScene(nextScene);
        }
        return;
    }
    timer += dt;
    if (timer >= duration) {
        if (step >= 2) {
            if (manager) {
                manager->RequestScene(nextScene);
            }
            return;
        }
        // The makers' logo ends; the timer runs on through the audio logo.
        step = 2;
        // The timer is not reset: with the starting duration of 3.5 the first logo ends at 3.5
        // seconds and the second at 7, so both get the same time.
        duration = 2.0f * duration;
        if (logoTransform) {
            logoTransform->scale.x = 0.0f;
            logoTransform->scale.y = 0.0f;
            logoTransform->SetPosition({0.0f, 0.0f, logoTransform->position().z, 1.0f});
        }
        DestroyObject("TarnLogo");
        wwiseLogo = objectManager ? objectManager->FindObject("WwiseLogo") : nullptr;
        logoTransform = TransformOf(wwiseLogo);
        return;
    }
    // Camera and size are read afresh on each update that gets this far, so the logo follows a
    // moved or resized view.
    camera = GraphicsSystem::GetInstance()->camera.get();
    if (!camera || !logoTransform) {
        return;
    }
    logoTransform->SetPosition(camera->position);
    const float half = camera->width * 0.5f;
    // The owner's name picks the ratio. For a camera width of 1000, half is 500 and the y scale
    // about 141 for TarnLogo, 465 otherwise.
    const bool tarn = logoTransform->owner && logoTransform->owner->name == "TarnLogo";
    logoTransform->scale.x = half;
    logoTransform->scale.y = half * (tarn ? kTarnLogoRatio : kAudioLogoRatio);
}

void SceneSplash::Exit()
{
    // The audio logo stays live into the loading scene, whose exit removes it.
    DestroyObject("TarnLogo");
}
