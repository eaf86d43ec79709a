#pragma once

#include <memory>
#include <optional>

#include "ButtonMenu.h"
#include "ISystem.h"

struct GLFWwindow;
class Input;
class SceneManager;

// The in-game pause menu, first in the engine's system list. While `paused`
// the frame loop hands every system a step of 0; the menu's own buttons
// keep working.
class PauseMenu : public ISystem, public ButtonMenu {
public:
    static PauseMenu* GetInstance();

    // Makes the four sub-menus and the menu's own objects; runs after every
    // other system's Init, before the first scene.
    void Init() override;
    // Escape, released in the previous frame, opens or closes the menu where
    // the current scene allows it; not while the key states may be frozen
    // by a missing focus.
    void Update(float dt) override;
    void Draw() override {}
    // Deletes the pause menu.
    void Shutdown() override;

    // Opens the menu in the level scenes; nothing elsewhere.
    void Pause();
    // Closes the menu and every shown Controls, Exit or Settings sub-menu.
    void Resume();

    // Called by the scene manager around every scene switch: before the old
    // scene's Exit, and after the new scene's Init. They work on the sub-menu
    // globals alone, so they also hold without a pause menu or sub-menus.
    static void BeforeSceneSwitch();
    static void AfterSceneInit();

    bool paused = false;
    Input* input = nullptr;
    SceneManager* sceneManager = nullptr;

private:
    PauseMenu() : ISystem(SystemType::PauseMenu) {}
    friend struct std::default_delete<PauseMenu>;

    // The current scene's index in the scene list (-1 for a name not in it),
    // or empty without a current scene.
    std::optional<int> CurrentSceneIndex() const;

    // Whether the window had focus at the previous Update: while it has none
    // every key state is frozen, and the first update after focus returns
    // still sees the frozen states (Input polls after this system).
    bool focusedAtLastUpdate = true;
    // A focus loss since the last gain that our own fullscreen switch did not
    // cause: only such a loss makes the gain after it leave fullscreen.
    bool leftByPlayer = false;
    friend void OnWindowFocus(GLFWwindow* window, int focused);
};

// The window-focus handler the graphics system registers with the window. A
// loss mutes, stops the keyboard polling and pauses a level; a gain lifts
// that mute and, after a loss the player made, leaves fullscreen.
void OnWindowFocus(GLFWwindow* window, int focused);
