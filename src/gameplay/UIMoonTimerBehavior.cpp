#include "UIMoonTimerBehavior.h"

bool MoonTimerExpired = false;
