#pragma once

#include "JsonRead.h"

class GameObject;

// Reads the "Behavior" block: its "Type", compared exactly, chooses the
// behaviour class. Any other "Type", or none, gives the object no behaviour.
void ParseBehavior(const JsonValue& root, GameObject& object);
