/*
 * Runs the main menu. Entry arms the music, centres the camera and loads the scene file. Each
 * update then moves the cursor trail, posts the music if it is still armed, and compares the pause
 * and sub-menu flags with the current lock to decide whether the buttons must be switched. The two
 * flags are globals, so they outlive a change of scene.
 */
#include "SceneMenu.h"

#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "ButtonMenu.h"
#include "Camera.h"
#include "CursorTrail.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "InteractableBehavior.h"
#include "PauseMenu.h"
#include "SceneShop.h"
#include "SoundIds.h"

bool MenuMusicPending = true;
bool MenuButtonsLocked = false;

SceneMenu::SceneMenu(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Menu.json";
}

void SceneMenu::Init()
{
    MenuMusicPending = true;
    // Reset before loading, so the emitter layers land in the menu's view.
    if (Camera* camera = GraphicsSystem::GetInstance()->camera.get()) {
        camera->position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    }
    Load();
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Normal);
}

void SceneMenu::Load()
{
    LoadAndPlaceEmitterLayers();
    // Every game started from the menu begins with the first shop visit.
    ShopVisit = 1;
}

void SceneMenu::Update(float)
{
    TrailCursor();

    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    if (MenuMusicPending) {
        // The state goes first, so the event posted next starts with the menu's music already
        // selected.
        AK::SoundEngine::SetState(SoundIds::State::MusicGroup, SoundIds::State::MusicMenu);
        AK::SoundEngine::PostEvent(SoundIds::Event::MusicStart, audioSystem ? audioSystem->listener
                                                                            : SoundIds::kListener);
        MenuMusicPending = false;
    }

    const auto* pauseMenu = Engine::GetInstance()->GetSystem<PauseMenu>(SystemType::PauseMenu);
    const bool paused = pauseMenu && pauseMenu->paused;
    const bool covered = ControlsMenuShown || ExitMenuShown || SettingsMenuShown || EndMenuShown;
    // Switched once per change, so a button is never fought over every frame.
    if (!paused && covered) {
        // Being paused counts as uncovered: if the pause flag rises while a sub-menu is still
        // shown, the branch below releases the lock.
        if (!MenuButtonsLocked) {
            SetButtonsEnabled(false);
            MenuButtonsLocked = true;
        }
    } else if (MenuButtonsLocked) {
        SetButtonsEnabled(true);
        MenuButtonsLocked = false;
    }
}

void SceneMenu::SetButtonsEnabled(bool enabled) const
{
    if (!objectManager) {
        return;
    }
    for (const char* name : kButtons) {
        // Looked up by name at each switch, so no pointer outlives its object; a button that is
        // missing or has no behaviour is skipped.
        const GameObject* object = objectManager->FindObject(name);
        auto* button = object ? object->GetComponent<InteractableBehavior>(ComponentType::Behavior) : nullptr;
        if (button) {
            button->enabled = enabled;
        }
    }
}

void SceneMenu::Exit()
{
    UnloadSceneFile();
}
