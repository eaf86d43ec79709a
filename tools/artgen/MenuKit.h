#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "Canvas.h"
#include "Color.h"

// Pieces shared by the menu art: the panel frame and its title, key caps and
// the controls list, and the moonlit hollow behind the full-view pictures.
namespace MenuKit {

inline constexpr Color Ink{20, 12, 30};
inline constexpr Color Gold{226, 184, 96};
inline constexpr Color Cream{246, 236, 212};
inline constexpr Color Lavender{176, 160, 220};
inline constexpr Color Night{10, 10, 32};

// A framed panel over the whole canvas: dark banded face, gold rim, round
// corners, transparent outside them, a sparkle in each corner.
void PanelFrame(Canvas& c);
// A shadowed title in gold centred on the canvas, with a rule below it;
// returns the first row below the rule.
int Title(Canvas& c, int top, std::string_view text, int scale);

// A keyboard key, top-left (x, y), with its label centred.
void KeyCap(Canvas& c, int x, int y, int w, int h, std::string_view label, int scale, Color accent);

// The four rows of the game's keys and what they do, from (left, top), one
// row every rowStep pixels. With `spellNames` the spells' keys are captioned
// with their elements.
struct ControlsLayout {
    int left = 0;
    int top = 0;
    int rowStep = 76;
    int capSize = 52;    // height of a key, and width of a letter key
    int capScale = 4;    // font scale on the keys
    int textLeft = 300;  // where the descriptions start, from `left`
    int textScale = 4;
    bool spellNames = false;
};
void ControlsList(Canvas& c, const ControlsLayout& layout);

// Night sky in bands with stars above horizonY.
void NightSky(Canvas& c, int horizonY, std::uint32_t seed);
// A full moon with a soft halo.
void Moon(Canvas& c, double cx, double cy, double radius);
// A pine standing on groundY.
void Pine(Canvas& c, double x, double groundY, double height, Color color);
// Rolling hills: a polygon from the left edge to the right through the
// given heights, evenly spaced, filled down to the bottom.
void Hills(Canvas& c, std::initializer_list<double> heights, Color color);

} // namespace MenuKit
