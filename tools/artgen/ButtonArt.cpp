#include "ButtonArt.h"

#include <algorithm>

#include "BitmapFont.h"
#include "PaintOps.h"

namespace ButtonArt {

namespace {

constexpr Color Ink{20, 12, 30};

// One cell, drawn into the sheet with its top-left at (x0, 0).
void DrawCell(Canvas& c, int x0, int w, int h, std::string_view label, const Style& style, int state)
{
    const int inset = std::max(2, h / 14);
    const int radius = std::max(3, h / 5);
    const int sink = state == 2 ? std::max(1, h / 24) : 0;  // pressed plates sit lower
    const Color face = state == 1   ? PaintOps::Mix(style.plate, style.glow, 0.28)
                       : state == 2 ? PaintOps::Mix(style.plate, Ink, 0.35)
                                    : style.plate;
    const Color rim = state == 1 ? PaintOps::Mix(style.rim, style.glow, 0.6) : style.rim;

    if (state == 1) {
        // Lit from within: a soft halo inside the cell's margin.
        c.RoundedRect(x0 + inset / 2, inset / 2, w - inset, h - inset, radius + inset / 2, style.glow.WithAlpha(90));
    }
    c.RoundedRect(x0 + inset, inset + sink, w - 2 * inset, h - 2 * inset, radius, Ink);
    const int rimWidth = std::max(2, h / 18);
    c.RoundedRect(x0 + inset + 1, inset + 1 + sink, w - 2 * inset - 2, h - 2 * inset - 2, radius - 1, rim);
    const int fx = x0 + inset + 1 + rimWidth;
    const int fy = inset + 1 + rimWidth + sink;
    const int fw = w - 2 * (inset + 1 + rimWidth);
    const int fh = h - 2 * (inset + 1 + rimWidth);
    c.VerticalGradient(fx, fy, fw, fh, PaintOps::Mix(face, Color{255, 255, 255}, 0.12),
                       PaintOps::Mix(face, Ink, 0.25), 6);
    // A bright line along the top of the face.
    c.Rect(fx + radius / 2, fy + 1, std::max(0, fw - radius), std::max(1, h / 40), PaintOps::Mix(face, Color{255, 255, 255}, 0.4));

    // The largest whole font scale that leaves a margin around the label.
    const int room = fw - 2 * std::max(4, fh / 6);
    int scale = std::max(1, (fh * 5 / 9) / BitmapFont::GlyphHeight);
    while (scale > 1 && BitmapFont::TextWidth(label, scale) > room) {
        --scale;
    }
    const int ty = fy + (fh - BitmapFont::GlyphHeight * scale) / 2;
    const Color labelColor = state == 1 ? Color{255, 250, 236} : style.label;
    c.TextShadowed(x0 + w / 2, ty, label, scale, labelColor, Ink);
}

} // namespace

Canvas Sheet(std::string_view label, int cellWidth, int cellHeight, const Style& style)
{
    Canvas c(3 * cellWidth, cellHeight);
    for (int state = 0; state < 3; ++state) {
        DrawCell(c, state * cellWidth, cellWidth, cellHeight, label, style, state);
    }
    return c;
}

} // namespace ButtonArt
