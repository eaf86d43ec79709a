#include "ButtonActions.h"

// Filled in with the buttons.

std::unordered_map<std::string, ButtonAction> ButtonActions;

void RegisterButtonActions() {}
