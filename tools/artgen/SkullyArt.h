#pragma once

#include "Canvas.h"

// The skully's sheet: 24 columns by 4 rows of square cells, numbered row by
// row from the top-left. A floating skull in profile facing left, as stored
// (the game draws it with positive scales), its crown burning and a short
// tail of vertebrae hanging behind it.
namespace SkullyArt {

// 24 cells of 170 pixels is as wide as the game's image reader takes (4096).
inline constexpr int Cell = 170;
inline constexpr int Columns = 24;
inline constexpr int Rows = 4;

// Each cell is laid out on a square of Design pixels and shrunk to Cell.
// The middle of the cranium while it floats, and the floor a dead skull
// drops to, in design pixels from the cell's top-left.
inline constexpr int Design = 256;
inline constexpr int SkullX = 134;
inline constexpr int SkullY = 118;
inline constexpr int GroundY = 238;

// Cells: hover 0-5 (the jaw chattering open and shut, the flames
// flickering), hit 48-51 (knocked back under a white and red flash), death
// 72-94 (the jaw breaks off, the flames go out, the skull drops to the floor
// and crumbles away). Every other cell is left clear.
Canvas Sheet();

} // namespace SkullyArt
