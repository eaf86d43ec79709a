#pragma once

#include "Canvas.h"

// The level ground: one sheet of square tiles for the tile maps.
namespace GroundArt {

inline constexpr int Tile = 144;  // a tile object of scale 55 covers 82.5 world units, about 147 window pixels
inline constexpr int Columns = 4;
inline constexpr int Levels = 4;

// One sheet per level, 1 row by 4 columns: green meadow, frosty blue, purple
// dusk, dark final ground. The four tiles of a sheet share their edge pixels'
// pattern, so any of them may sit beside any other; only the middle of a tile
// differs. The levels are separate images because a sampled tile edge may
// land one pixel into the sheet's neighbouring row, which must be the same
// ground (the texture mirrors at its own edges).
Canvas Level1Sheet();
Canvas Level2Sheet();
Canvas Level3Sheet();
Canvas Level4Sheet();

// The endless level's ground past its tile map: one picture stretched over
// about a hundred zones, so it changes only from top to bottom (rows of
// meadow in level 1's colours) and looks the same at any width.
inline constexpr int StripWidth = 8;
inline constexpr int StripHeight = 256;
Canvas Level1Strip();

} // namespace GroundArt
