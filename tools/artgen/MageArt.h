#pragma once

#include "Canvas.h"

// The player's mage sheet: 11 columns by 6 rows of square cells, numbered
// row by row from the top-left.
namespace MageArt {

inline constexpr int Cell = 128;
inline constexpr int Columns = 11;
inline constexpr int Rows = 6;

// The game draws the mage with both scales negative when it faces right,
// which turns a cell half a turn, so every cell holds the upright,
// right-facing mage turned 180 degrees; facing left (x scale positive) then
// mirrors it. Cells: idle sway 0-5, walk 11-17, charge 23-24, cast 23-27
// (the spell leaves on 27's flash), charged walk 33-37, hurt 44-48,
// collapse 55-65; the rest stay clear.
Canvas Sheet();

} // namespace MageArt
