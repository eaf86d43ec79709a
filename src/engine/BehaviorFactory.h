#pragma once

#include "JsonRead.h"

class GameObject;

// Reads the "Behavior" block: its "Type", compared exactly, chooses the
// behaviour class. Any other "Type", or none, gives no behaviour. The
// construction-time work runs here, once per reading of an object file;
// clones are made by the classes' own Clone and never come here.
void ParseBehavior(const JsonValue& root, GameObject& object);
