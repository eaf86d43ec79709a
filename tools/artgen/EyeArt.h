#pragma once

#include "Canvas.h"

// The flying eye's sheet: 15 columns by 4 rows of square cells, numbered
// row by row from the top-left. The eye faces left, and every cell is stored
// upside down: the game draws the eye with a negative y scale, which turns
// it right way up (and a negative x scale as well to face right).
namespace EyeArt {

inline constexpr int Cell = 256;
inline constexpr int Columns = 15;
inline constexpr int Rows = 4;

// The middle of the eyeball, in cell pixels from the top-left of the cell as
// the game shows it (right way up). As stored, the row is Cell - 1 - BallY.
inline constexpr int BallX = 118;
inline constexpr int BallY = 150;
inline constexpr int BallRadius = 50;

// Cells: flight 0-6 (wings beating, the eye pulsing), hit 30-34 (squinting
// under a white and red flash), death 45-58 (swells, cracks, bursts and its
// pieces fall away to nothing). Every other cell is left clear.
Canvas Sheet();

} // namespace EyeArt
