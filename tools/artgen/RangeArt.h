#pragma once

#include "Canvas.h"

// The shooting range: the practice yard behind the mage and the button back
// to the main menu.
namespace RangeArt {

// 3 : 2 and opaque, filling the view at scale 720 x 480, with the range's
// keys written along the top and the bottom.
inline constexpr int BackdropWidth = 960, BackdropHeight = 640;
// One row of three 5 : 2 cells, normal, hover and pressed ("BACK").
inline constexpr int BackCellWidth = 250, BackCellHeight = 100;

Canvas Backdrop();
Canvas BackButton();

} // namespace RangeArt
