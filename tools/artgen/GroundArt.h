#pragma once

#include "Canvas.h"

// The level ground: one sheet of square tiles for the tile maps.
namespace GroundArt {

inline constexpr int Tile = 144;  // a tile object of scale 55 covers 82.5 world units, about 147 window pixels
inline constexpr int Columns = 4;
inline constexpr int Rows = 4;

// 4 rows by 4 columns. Row r is the ground of level r + 1: green meadow,
// frosty blue, purple dusk, dark final ground. The four tiles of a row share
// their edge pixels' pattern, so any of them may sit beside any other; only
// the middle of a tile differs.
Canvas Sheet();

} // namespace GroundArt
