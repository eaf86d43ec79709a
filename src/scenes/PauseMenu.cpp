#include "PauseMenu.h"

#include <array>
#include <string>
#include <vector>

#include "AudioSystem.h"
#include "Engine.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ParticleEmitter.h"
#include "SceneManager.h"
#include "VirtualKeys.h"

namespace {
std::unique_ptr<PauseMenu> instance;

// The four sub-menus, made once and kept for the whole run; the globals point
// into this storage.
std::array<std::unique_ptr<ButtonMenu>, 4> subMenuStorage;

enum class EscapeRule { Ignored, Toggles, ResumesOnly };

bool IsLevel(int index)
{
    return index == 1 || (index >= 8 && index <= 11);
}

EscapeRule EscapeRuleFor(int index)
{
    switch (index) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 12:
        return EscapeRule::Ignored;
    default:
        return IsLevel(index) ? EscapeRule::Toggles : EscapeRule::ResumesOnly;
    }
}

// The winning slideshow is played with the cursor hidden, like the levels.
bool ResumeHidesCursor(int index)
{
    return IsLevel(index) || index == 14;
}

// Layers 0 and 1 of the scene emitter are the cursor trail, shown over the menu.
void SetTrailActive(bool on)
{
    if (!SceneEmitter) {
        return;
    }
    for (int layer : {0, 1}) {
        if (SceneEmitter->HasLayer(layer)) {
            EmitterLayer& trail = SceneEmitter->layers[static_cast<std::size_t>(layer)];
            trail.isActive = on;
            if (!on) {
                trail.particles.clear();
            }
        }
    }
}

struct SubMenu {
    ButtonMenu*& menu;
    bool& shown;
};

// The sub-menus the pause menu closes; the end screen is not one of them.
std::array<SubMenu, 3> PauseSubMenus()
{
    return {{{ControlsMenu, ControlsMenuShown}, {ExitMenu, ExitMenuShown}, {SettingsMenu, SettingsMenuShown}}};
}

void HideShownPauseSubMenus()
{
    for (const SubMenu& sub : PauseSubMenus()) {
        if (sub.menu && sub.shown) {
            sub.menu->Hide();
            sub.shown = false;
        }
    }
}
}  // namespace

PauseMenu* PauseMenu::GetInstance()
{
    if (!instance) {
        instance.reset(new PauseMenu());
    }
    return instance.get();
}

void PauseMenu::Init()
{
    paused = false;
    Engine* engine = Engine::GetInstance();
    input = engine->GetSystem<Input>(SystemType::Input);
    sceneManager = engine->GetSystem<SceneManager>(SystemType::SceneManager);

    struct Made {
        ButtonMenu*& global;
        std::vector<std::string> names;
    };
    const Made subMenus[] = {
        {ControlsMenu, {"ControlsScreen", "controlsbackbutton"}},
        {ExitMenu, {"ExitScreen", "exitconfirmbutton", "exitbackbutton"}},
        {SettingsMenu, {"SettingScreen", "settingsmutebutton", "settingswindowbutton", "settingsbackbutton"}},
        {EndMenu, {"blackfade", "winscreen", "restartcontinuebutton"}},
    };
    for (std::size_t i = 0; i < std::size(subMenus); ++i) {
        if (subMenus[i].global) {
            continue;
        }
        subMenuStorage[i] = std::make_unique<ButtonMenu>();
        subMenus[i].global = subMenuStorage[i].get();
        subMenus[i].global->Init(subMenus[i].names);
    }
    ButtonMenu::Init({"PauseScreen", "resumebutton", "quitbutton", "settingsbutton", "controlsbutton"});
}

std::optional<int> PauseMenu::CurrentSceneIndex() const
{
    if (!sceneManager || !sceneManager->current) {
        return std::nullopt;
    }
    return sceneManager->GetSceneIndex(sceneManager->current->name);
}

void PauseMenu::Update(float)
{
    const bool focusedBefore = focusedAtLastUpdate;
    focusedAtLastUpdate = WindowHasFocus;
    const std::optional<int> index = CurrentSceneIndex();
    if (!input || !index) {
        return;
    }
    const EscapeRule rule = EscapeRuleFor(*index);
    if (rule == EscapeRule::Ignored) {
        return;
    }
    // A key state seen without focus, now or at the last poll, is frozen: an
    // Escape released just before the focus went would act on every frame.
    if (!WindowHasFocus || !focusedBefore) {
        return;
    }
    if (input->GetKey(platform::VK_ESCAPE) != KeyState::Released) {
        return;
    }
    if (paused) {
        Resume();
    } else if (rule == EscapeRule::Toggles) {
        Pause();
    }
}

void PauseMenu::Shutdown()
{
    Engine::GetInstance()->ReleaseSystem(this);
    instance.reset();
}

void PauseMenu::Pause()
{
    const std::optional<int> index = CurrentSceneIndex();
    if (!index || !IsLevel(*index) || paused) {
        return;
    }
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Normal);
    paused = true;
    Show();
    SetTrailActive(true);
}

void PauseMenu::Resume()
{
    if (!paused) {
        return;
    }
    const std::optional<int> index = CurrentSceneIndex();
    if (!index) {
        return;
    }
    // The end screen's button needs the cursor.
    if (ResumeHidesCursor(*index) && !EndMenuShown) {
        GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);
    }
    paused = false;
    HideShownPauseSubMenus();
    Hide();
    SetTrailActive(false);
}

void PauseMenu::BeforeSceneSwitch()
{
    // A sub-menu opened from a scene's button during its fade-out would
    // otherwise stay on the PAUSE layer into the next scene.
    HideShownPauseSubMenus();
}

void PauseMenu::AfterSceneInit()
{
    // The new scene may have moved the camera; the end screen's button must
    // stay in the view.
    if (EndMenu && EndMenuShown) {
        EndMenu->Show();
    }
}

void OnWindowFocus(GLFWwindow*, int focused)
{
    PauseMenu* menu = PauseMenu::GetInstance();
    AudioSystem* audio = AudioSystem::GetInstance();
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    if (focused) {
        // The gain the window gets when first mapped follows no loss, and
        // the one after our own switch follows a loss the switch caused:
        // neither may leave fullscreen.
        if (graphics->fullscreen && !WindowHasFocus && menu->leftByPlayer) {
            graphics->ToggleFullscreen();
        }
        menu->leftByPlayer = false;
        audio->OnFocusGained();
        WindowHasFocus = true;
    } else {
        if (!graphics->RecentlySwitchedMode()) {
            menu->leftByPlayer = true;
        }
        audio->OnFocusLost();
        menu->Pause();
        WindowHasFocus = false;
    }
}
