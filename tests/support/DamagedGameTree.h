#pragma once

#include "TempGameTree.h"

// Fills `tree` with a copy of the shipped game (assets, data and sound banks)
// in which damaged files stand in for the cursor, both splash logos, three
// sounds and two opening panels, and the first logo's object also carries a
// damaged tilemap, so the first seconds of the game meet every kind at once.
void PlaceDamagedGameTree(const TempGameTree& tree);
