#pragma once

#include <string>
#include <unordered_map>

class ISystem;

// What a button does, named by its "FunctionToCall": called with the system
// its "ISystemNeeded" selects and its "Val2Pass".
using ButtonAction = void (*)(ISystem* system, int value);

// Name (exact case) to action; filled once, by the first button made.
extern std::unordered_map<std::string, ButtonAction> ButtonActions;

// Inserts the sixteen actions; a name already present keeps its function.
void RegisterButtonActions();
