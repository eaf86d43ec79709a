#pragma once

#include "Canvas.h"

// The HoC boss's sheet: one row of five square cells. The boss faces the
// viewer, upright as stored (the game draws it with positive scales).
namespace HocArt {

inline constexpr int Cell = 640;
inline constexpr int Columns = 5;
inline constexpr int Rows = 1;

// Where the hooves stand and the middle of the body (the chest), in cell
// pixels from the cell's top-left.
inline constexpr int GroundY = 616;
inline constexpr int BodyX = 320;
inline constexpr int BodyY = 380;

// Cells: 0-3 idle (breathing, flames flickering), 4 hit (a white flash, the
// eyes screwed shut, the flames flaring).
Canvas Sheet();

} // namespace HocArt
