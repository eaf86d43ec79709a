#pragma once

// The moon timer's program-wide state. The behaviour that counts it down
// comes with the level clock; the player already reads the flag.

// The level's time ran out; the player dies on the next update.
extern bool MoonTimerExpired;
