#pragma once

#include <string>
#include <vector>

#include "Vec4.h"

class Camera;
class GameObject;
class GameObjectManager;
class Transform;

// One object of a ButtonMenu. `placement` is where the object shows in the
// view, in clip units: x and y from -1 (left, bottom) to 1 (right, top).
struct ButtonMenuItem {
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    Vec4 placement{0, 0, 0, 1};
};

// A group of game objects shown and hidden together, placed in the current
// view on every show. The objects belong to the object manager.
class ButtonMenu {
public:
    // Creates the named objects, in order, and records them; a name already
    // live, or one whose object cannot be made or has no Transform, is skipped.
    void Init(const std::vector<std::string>& names);
    // Places every item in the current view and makes it active.
    void Show();
    // Makes every item inactive; positions stay.
    void Hide();

    std::vector<ButtonMenuItem> items;
    Camera* camera = nullptr;
    GameObjectManager* objectManager = nullptr;
};

// The program-wide sub-menus, made by the pause menu's Init and kept for the
// whole run, and whether each is on screen.
extern ButtonMenu* ControlsMenu;
extern ButtonMenu* ExitMenu;
extern ButtonMenu* SettingsMenu;
extern ButtonMenu* EndMenu;
extern bool ControlsMenuShown;
extern bool ExitMenuShown;
extern bool SettingsMenuShown;
extern bool EndMenuShown;
