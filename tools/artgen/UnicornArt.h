#pragma once

#include "Canvas.h"

// The unicorn's sheet: one row of four square cells, a gallop facing left as
// stored (the game draws it with positive scales while it runs left).
namespace UnicornArt {

inline constexpr int Cell = 256;
inline constexpr int Columns = 4;
inline constexpr int Rows = 1;

// Where the hooves land and the middle of the body, in cell pixels from the
// cell's top-left.
inline constexpr int GroundY = 238;
inline constexpr int BodyX = 134;
inline constexpr int BodyY = 134;

// Cells 0-3: stretched out in the air, the front hooves landing, gathered
// up, the hind legs pushing off.
Canvas Sheet();

} // namespace UnicornArt
