#include "ButtonActions.h"

#include "AudioSystem.h"
#include "ButtonMenu.h"
#include "Engine.h"
#include "GraphicsSystem.h"
#include "PauseMenu.h"
#include "PlayerBehavior.h"
#include "SceneCredits.h"
#include "SceneManager.h"
#include "SceneReference.h"
#include "Spell.h"

std::unordered_map<std::string, ButtonAction> ButtonActions;

namespace {

// Scene indices the actions lead to.
constexpr int kMainMenuScene = 2;
// Level N is scene 7 + N, so the level after the current one is this far on.
constexpr int kNextLevelOffset = 8;

// Every action that needs a system checks its class first: a button's data
// may hand it any of the five.
template <class T>
T* As(ISystem* system)
{
    return dynamic_cast<T*>(system);
}

void TransScene(ISystem* system, int value)
{
    if (auto* scenes = As<SceneManager>(system)) {
        scenes->RequestScene(value);
    }
}

// The shop's upgrades raise first, so a raise stands when a switch already
// under way refuses the request.
void IncreaseShield(ISystem* system, int value)
{
    if (auto* scenes = As<SceneManager>(system)) {
        PlayerMaxShield += value;
        scenes->RequestScene(CurrentLevel + kNextLevelOffset);
    }
}

void IncreaseHealth(ISystem* system, int value)
{
    if (auto* scenes = As<SceneManager>(system)) {
        PlayerMaxHealth += value;
        scenes->RequestScene(CurrentLevel + kNextLevelOffset);
    }
}

void IncreaseDamage(ISystem* system, int)
{
    if (auto* scenes = As<SceneManager>(system)) {
        SpellDamageBonus += 1;  // one step per purchase, whatever the button passes
        scenes->RequestScene(CurrentLevel + kNextLevelOffset);
    }
}

void ResumeGame(ISystem* system, int)
{
    if (auto* pause = As<PauseMenu>(system)) {
        pause->Resume();
    }
}

// Opening one sub-menu leaves any other shown; the pause menu's own items
// are hidden even when the game is not paused (from the main menu), where
// they are hidden already.
void OpenSubMenu(ISystem* system, ButtonMenu* menu, bool& shown)
{
    auto* pause = As<PauseMenu>(system);
    if (!pause || !menu || shown) {
        return;
    }
    pause->Hide();
    menu->Show();
    shown = true;
}

void CloseSubMenu(ISystem* system, ButtonMenu* menu, bool& shown)
{
    auto* pause = As<PauseMenu>(system);
    if (!pause || !menu || !shown) {
        return;
    }
    menu->Hide();
    if (pause->paused) {
        pause->Show();
    }
    shown = false;
}

void PauseControlsMenu(ISystem* system, int)
{
    OpenSubMenu(system, ControlsMenu, ControlsMenuShown);
}

void PauseControlsMenuBack(ISystem* system, int)
{
    CloseSubMenu(system, ControlsMenu, ControlsMenuShown);
}

void PauseExitMenu(ISystem* system, int)
{
    OpenSubMenu(system, ExitMenu, ExitMenuShown);
}

void PauseExitMenuBack(ISystem* system, int)
{
    CloseSubMenu(system, ExitMenu, ExitMenuShown);
}

void QuitGame(ISystem*, int)
{
    Engine::GetInstance()->running = false;  // the loop ends after this frame
}

void PauseSettingsMenu(ISystem* system, int)
{
    OpenSubMenu(system, SettingsMenu, SettingsMenuShown);
}

void PauseSettingsMenuBack(ISystem* system, int)
{
    CloseSubMenu(system, SettingsMenu, SettingsMenuShown);
}

void PauseSettingsMenuToggleMute(ISystem* system, int)
{
    if (auto* audio = As<AudioSystem>(system)) {
        audio->ToggleMute();
    }
}

void PauseSettingsMenuToggleFull(ISystem* system, int)
{
    if (auto* graphics = As<GraphicsSystem>(system)) {
        graphics->ToggleFullscreen();
    }
}

void CreditsNext(ISystem*, int value)
{
    CreditsPage += value;
}

void RestartContinue(ISystem* system, int)
{
    auto* scenes = As<SceneManager>(system);
    if (!scenes) {
        return;
    }
    // Refused during a fade (a lose screen while the level fades out): the
    // end screen and its button stay, so the player can click again.
    if (!scenes->RequestScene(kMainMenuScene)) {
        return;
    }
    PauseMenu* pause = PauseMenu::GetInstance();
    if (EndMenu && EndMenuShown) {
        EndMenu->Hide();
        if (pause->paused) {
            pause->Show();
        }
        EndMenuShown = false;
    }
}

}  // namespace

void RegisterButtonActions()
{
    static constexpr struct {
        const char* name;
        ButtonAction action;
    } kActions[] = {
        {"TransScene", &TransScene},
        {"IncreaseShield", &IncreaseShield},
        {"IncreaseHealth", &IncreaseHealth},
        {"IncreaseDamage", &IncreaseDamage},
        {"ResumeGame", &ResumeGame},
        {"PauseControlsMenu", &PauseControlsMenu},
        {"PauseControlsMenuBack", &PauseControlsMenuBack},
        {"PauseExitMenu", &PauseExitMenu},
        {"PauseExitMenuBack", &PauseExitMenuBack},
        {"QuitGame", &QuitGame},
        {"PauseSettingsMenu", &PauseSettingsMenu},
        {"PauseSettingsMenuBack", &PauseSettingsMenuBack},
        {"PauseSettingsMenuToggleMute", &PauseSettingsMenuToggleMute},
        {"PauseSettingsMenuToggleFull", &PauseSettingsMenuToggleFull},
        {"CreditsNext", &CreditsNext},
        {"RestartContinue", &RestartContinue},
    };
    for (const auto& entry : kActions) {
        ButtonActions.emplace(entry.name, entry.action);  // a name already there keeps its function
    }
}
