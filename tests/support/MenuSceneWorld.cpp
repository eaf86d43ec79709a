/*
 * Sets up a windowless stage around the process-wide platform input, graphics system and call
 * recorder, then lets a test find objects, feed keys and collect what the scenes asked for.
 * Construction and destruction both reset the input and empty the recorder, so one world does not
 * see what another left. The two Take methods clear what they hand over, so each answer covers the
 * time since the last one.
 */
#include "MenuSceneWorld.h"

#include <algorithm>

#include "AkCallRecorder.h"
#include "Camera.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "InteractableBehavior.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "Sprite.h"
#include "Transform.h"

MenuSceneWorld::MenuSceneWorld()
{
    PlatformInput::Get().Reset();
    GraphicsSystem::GetInstance()->InitWithoutWindow();
    input->Init();
    for (int i = 0; i < 15; ++i) {
        // The scene at position i also carries index i, from 0 to 14.
        manager.scenes.push_back(std::make_unique<Scene>(&manager, i));
    }
    AkCallRecorder::Start();
    AkCallRecorder::Clear();
}

MenuSceneWorld::~MenuSceneWorld()
{
    AkCallRecorder::Stop();
    AkCallRecorder::Clear();
    // Cleared so that no pointer set during this world outlives it.
    SceneEmitter = nullptr;
    PlatformInput::Get().Reset();
}

GameObject* MenuSceneWorld::Find(const std::string& name) const
{
    return objects->FindObject(name);
}

Sprite* MenuSceneWorld::SpriteOf(const std::string& name) const
{
    const GameObject* object = Find(name);
    return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
}

Transform* MenuSceneWorld::TransformOf(const std::string& name) const
{
    const GameObject* object = Find(name);
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

InteractableBehavior* MenuSceneWorld::ButtonOf(const std::string& name) const
{
    const GameObject* object = Find(name);
    return object ? object->GetComponent<InteractableBehavior>(ComponentType::Behavior) : nullptr;
}

InteractableBehavior* MenuSceneWorld::AttachButton(const std::string& name) const
{
    GameObject* object = Find(name);
    if (!object) {
        return nullptr;
    }
    // The object takes over the unique_ptr, so the pointer returned is looked up again and is not
    // the caller's to delete.
    object->AddComponent(std::make_unique<InteractableBehavior>("", 0, 0, 0));
    return ButtonOf(name);
}

int MenuSceneWorld::LiveCount(const std::string& name) const
{
    // An object marked destroyed can still be in the list, so the flag is checked as well as the
    // name.
    return static_cast<int>(std::count_if(objects->objects.begin(), objects->objects.end(),
                                          [&](const GameObject* o) { return o->name == name && !o->destroyed; }));
}

Camera& MenuSceneWorld::View() const
{
    return *GraphicsSystem::GetInstance()->camera;
}

int MenuSceneWorld::TakeRequest()
{
    // A request counts only while the manager is fading out. The assignments below then put it
    // back in its settled state directly, without playing the fade.
    const int asked = manager.fadingOut ? manager.requested : -1;
    manager.requested = -1;
    manager.fadingOut = false;
    manager.fadingIn = false;
    manager.sceneUpdates = true;
    manager.ready = true;
    return asked;
}

void MenuSceneWorld::StartFadeIn()
{
    manager.fadingIn = true;
    manager.ready = false;
}

void MenuSceneWorld::ReleaseKeys(const std::vector<int>& keys)
{
    // Down for one poll, then up: the second poll reads them released.
    for (const int key : keys) {
        PlatformInput::Get().KeyDown(key);
    }
    // All the keys share this poll and the next, so several keys are seen released together.
    input->Update(0.0f);
    for (const int key : keys) {
        PlatformInput::Get().KeyUp(key);
    }
    input->Update(0.0f);
}

std::vector<std::string> MenuSceneWorld::TakeMusicCalls()
{
    std::vector<std::string> taken;
    for (const std::string& call : AkCallRecorder::Calls()) {
        if (call.starts_with("SoundEngine::SetState(") || call.starts_with("SoundEngine::PostEvent(")) {
            taken.push_back(call);
        }
    }
    // Drops the calls that were filtered out too; a later look will not find them.
    AkCallRecorder::Clear();
    return taken;
}
