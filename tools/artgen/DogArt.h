#pragma once

#include "Canvas.h"

// The dog enemy's sheet: 10 columns by 7 rows of square cells, numbered row
// by row from the top-left. The dog faces right as stored; the game mirrors
// it with a negative x scale to face left.
namespace DogArt {

inline constexpr int Cell = 256;
inline constexpr int Columns = 10;
inline constexpr int Rows = 7;

// Where the paws stand and the middle of the body, in cell pixels from the
// cell's top-left; the gallop holds the body within a few pixels of BodyY
// and lifts the paws off the ground in its stretched-out cell.
inline constexpr int GroundY = 232;
inline constexpr int BodyX = 128;
inline constexpr int BodyY = 150;

// Cells: gallop 0-3, hit flash 34-38 (a recoil under a white and red flash),
// death 54-67 (collapses, lies still, then dissolves to a last few motes).
// Every other cell is left clear.
Canvas Sheet();

} // namespace DogArt
