#include "BehaviorFactory.h"

void ParseBehavior(const JsonValue&, GameObject&) {}
