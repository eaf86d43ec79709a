#include "ButtonMenu.h"

// Filled in with the pause menu.

ButtonMenu* ControlsMenu = nullptr;
ButtonMenu* ExitMenu = nullptr;
ButtonMenu* SettingsMenu = nullptr;
ButtonMenu* EndMenu = nullptr;
bool ControlsMenuShown = false;
bool ExitMenuShown = false;
bool SettingsMenuShown = false;
bool EndMenuShown = false;

void ButtonMenu::Init(const std::vector<std::string>&) {}

void ButtonMenu::Show() {}

void ButtonMenu::Hide() {}
