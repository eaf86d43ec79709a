#pragma once

#include <cstdint>

#include "Canvas.h"
#include "Color.h"

// Layer helpers for the scenery and HUD art: clipping a detail layer to a
// shape, putting a layer under another, a fast ink outline for big sheets,
// and colour mixing.
namespace PaintOps {

// a moved toward b by t (0 .. 1), alpha included.
constexpr Color Mix(Color a, Color b, double t)
{
    const auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(x + (y - x) * t + 0.5);
    };
    return Color{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Blends the detail layer over the base only where the base is drawn, each
// detail pixel weighted by the base's coverage there: details stay inside
// the shape they decorate.
void ClipOver(Canvas& base, const Canvas& detail);

// The top layer over the bottom one (both the same size).
Canvas Over(const Canvas& top, const Canvas& bottom);

// Colours every clear pixel within `thickness` pixels of a solid one (alpha
// 128 or more): the picture Canvas::Outline makes, at a cost that follows
// the shapes' edges instead of the whole canvas (the tree sheet is outlined
// at twice its size).
void InkOutline(Canvas& c, double thickness, Color ink);

} // namespace PaintOps
