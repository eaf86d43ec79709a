#pragma once

#include "JsonRead.h"

class GameObject;

// Reads the "Behavior" block: its "Type" chooses the behaviour class.
// No behaviour class exists yet, so every block reads as absent.
void ParseBehavior(const JsonValue& root, GameObject& object);
