#pragma once

#include "Canvas.h"

// The level borders: a strip of rocks along the bottom edge of the view and
// a strip of hanging canopy along the top. Each row of a sheet is one look:
// 0 green, 1 frosty blue, 2 purple dusk, as the scenery's themes.
//
// The strips are UI quads of scale 864 x 72 (rocks) and 864 x 80 (canopy),
// 1.2 views wide so their slow drift never shows an end; a cell has its
// quad's aspect and about three quarters of the pixels it covers on a
// 1920 x 1080 window.
namespace BorderArt {

inline constexpr int StripWidth = 1728;
inline constexpr int RockHeight = 144;  // 12 : 1
inline constexpr int TreeHeight = 160;  // 10.8 : 1

// 3 rows x 2 columns: two arrangements of boulders per look, resting on the
// cell's bottom edge, none reaching above 80 % of the height.
Canvas Rocks();
// 3 rows x 1 column: leaves hanging from the cell's top edge, a dense band
// with clumps and vines below it.
Canvas Canopy();

} // namespace BorderArt
