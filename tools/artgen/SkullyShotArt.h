#pragma once

#include "Canvas.h"

// The skully's shot: 4 columns by 3 rows of square cells, each shot flying
// left (the way it moves, drawn with positive scales), its head on the left
// and its trail streaming out to the right. Rows: a water orb trailing spray,
// a ball of lightning trailing sparks, a fireball trailing flame; in each
// row columns 1-3 are the flight loop and column 0 stays clear.
namespace SkullyShotArt {

inline constexpr int Cell = 128;
inline constexpr int Columns = 4;
inline constexpr int Rows = 3;

// The middle of the head, in cell pixels from the cell's top-left.
inline constexpr int HeadX = 40;
inline constexpr int HeadY = 64;

Canvas Sheet();

} // namespace SkullyShotArt
