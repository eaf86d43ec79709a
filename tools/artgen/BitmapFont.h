#pragma once

#include <array>
#include <string_view>

// The placeholder art's lettering: 5x7 pixel glyphs for A-Z, 0-9, space and
// a few punctuation marks, drawn by the canvas scaled up to any size.
// Lower-case letters are drawn as capitals; unknown characters as a box.
class BitmapFont {
public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 7;
    // Glyph cells advance by one blank column.
    static constexpr int Advance = GlyphWidth + 1;

    using Rows = std::array<std::string_view, GlyphHeight>;

    // The glyph's rows, top first; '#' marks a set pixel.
    static const Rows& Glyph(char c);

    // Width in pixels of a line of text at the given scale (no trailing gap).
    static int TextWidth(std::string_view text, int scale);
};
