#pragma once

#include <string_view>

#include "Canvas.h"
#include "Color.h"

// Clickable buttons: one sheet of three cells side by side (one row, three
// columns), normal, hover and pressed, each a framed plate with a centred
// label in capitals.
namespace ButtonArt {

struct Style {
    Color plate{58, 40, 92};      // the plate's face
    Color rim{196, 160, 92};      // frame around the plate
    Color label{240, 232, 214};   // lettering
    Color glow{255, 214, 120};    // the hover's light
};

// The sheet for a label: 3 * cellWidth by cellHeight pixels. The label is
// drawn as large as fits with a margin; use only the bitmap font's glyphs.
Canvas Sheet(std::string_view label, int cellWidth, int cellHeight, const Style& style = {});

} // namespace ButtonArt
