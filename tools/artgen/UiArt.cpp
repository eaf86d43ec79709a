#include "UiArt.h"

#include "BitmapFont.h"
#include "Lcg.h"

namespace {

constexpr Color Ink{26, 16, 36};
constexpr Color Moonlight{235, 240, 250};
constexpr Color Teal{90, 200, 190};

} // namespace

Canvas UiArt::MagicWandCursor()
{
    Canvas c(32, 32);
    // Dark outline first so the wand reads on light and dark scenes alike.
    c.Line({0, 0}, {26, 26}, 6.5, Ink);
    c.Line({4, 4}, {26, 26}, 3.5, Color{120, 70, 170});
    c.Line({6, 5}, {25, 24}, 1.0, Color{180, 140, 230});
    // Bright tip; its very first pixel is the hot spot.
    c.Line({0, 0}, {5, 5}, 4.0, Color{255, 236, 150});
    c.Set(0, 0, Color{255, 255, 230});
    c.Set(1, 1, Color{255, 255, 230});
    // Sparkles beside the tip.
    c.Sparkle(13, 4, 5.0, Ink);
    c.Sparkle(13, 4, 3.6, Color{255, 250, 200});
    c.Sparkle(4, 13, 3.5, Ink);
    c.Sparkle(4, 13, 2.4, Color{200, 230, 255});
    return c;
}

Canvas UiArt::TarnLogo()
{
    Canvas c(1094, 308);
    // Emblem: a mountain tarn inside a hexagon.
    const double ex = 180, ey = 154;
    c.Hexagon(ex, ey, 142, Color{150, 190, 220});
    c.Hexagon(ex, ey, 134, Color{36, 48, 70});
    c.Polygon({{ex - 105, ey + 50}, {ex - 35, ey - 65}, {ex + 2, ey - 12}, {ex + 35, ey - 50}, {ex + 105, ey + 50}},
              Color{110, 124, 150});
    c.Polygon({{ex - 35, ey - 65}, {ex - 54, ey - 34}, {ex - 40, ey - 40}, {ex - 28, ey - 30}, {ex - 16, ey - 38}},
              Moonlight);
    c.Polygon({{ex + 35, ey - 50}, {ex + 20, ey - 26}, {ex + 32, ey - 32}, {ex + 45, ey - 24}, {ex + 52, ey - 30}},
              Moonlight);
    c.Ellipse(ex, ey + 66, 92, 24, Color{60, 140, 200});
    c.Rect(static_cast<int>(ex) - 50, static_cast<int>(ey) + 60, 40, 4, Color{170, 220, 250});
    c.Rect(static_cast<int>(ex) + 10, static_cast<int>(ey) + 70, 56, 4, Color{170, 220, 250});

    // Studio name in big letters, a rule and a small subtitle.
    const int textLeft = 380;
    const int nameScale = 26;
    const int nameWidth = BitmapFont::TextWidth("TARN", nameScale);
    const int cx = textLeft + nameWidth / 2;
    c.TextShadowed(cx, 22, "TARN", nameScale, Moonlight, Color{20, 30, 50});
    c.Rect(textLeft, 222, nameWidth, 5, Color{150, 190, 220});
    c.TextCentered(cx, 240, "GAME STUDIO", 7, Color{150, 190, 220});
    return c;
}

Canvas UiArt::AudioLogo()
{
    // The splash draws this 810 x 753 units tall in a 720-unit view: the
    // rows 11 to 491 show, so the frame stays well inside them.
    Canvas c(540, 502);
    c.RoundedRect(10, 24, 520, 454, 44, Teal);
    c.RoundedRect(17, 31, 506, 440, 38, Color{28, 24, 48});
    c.TextCentered(270, 58, "SOUND BY", 6, Color{170, 180, 210});

    // A speaker sending out three waves.
    const double sx = 160, sy = 222;
    c.Rect(static_cast<int>(sx), static_cast<int>(sy) - 34, 40, 68, Teal);
    c.Polygon({{sx + 40, sy - 34}, {sx + 96, sy - 82}, {sx + 96, sy + 82}, {sx + 40, sy + 34}}, Teal);
    for (int i = 0; i < 3; ++i) {
        const double r = 40.0 + 36.0 * i;
        c.Ring(sx + 96, sy, r, r + 14, i == 1 ? Moonlight : Teal, -50.0, 50.0);
    }

    c.TextShadowed(270, 330, "TIDEBELL", 9, Moonlight, Color{10, 8, 20});
    c.TextCentered(270, 414, "AUDIO ENGINE", 4, Teal);
    return c;
}

Canvas UiArt::LoadingScreenBackground()
{
    Canvas c(960, 540);
    c.VerticalGradient(0, 0, 960, 540, Color{12, 12, 28}, Color{34, 24, 56}, 12);
    // Flat-topped hexagons: columns 1.5 r apart, every other one half a row lower.
    const double r = 36.0;
    const double rowStep = r * 1.7320508075688772;
    Lcg random(7);
    for (int col = -1; col * 1.5 * r < 960 + r; ++col) {
        for (int row = -1; row * rowStep < 540 + r; ++row) {
            const double cx = col * 1.5 * r;
            const double cy = row * rowStep + ((col & 1) != 0 ? rowStep / 2.0 : 0.0);
            if (random.Next(6) == 0) c.Hexagon(cx, cy, r - 3, Color{70, 80, 150, 40});
            c.HexagonOutline(cx, cy, r - 3, 2.0, Color{80, 90, 160, 90});
        }
    }
    return c;
}

Canvas UiArt::LoadingScreen()
{
    Canvas c(600, 150);
    c.RoundedRect(8, 8, 584, 134, 28, Color{120, 90, 200});
    c.RoundedRect(14, 14, 572, 122, 22, Color{20, 16, 40, 235});

    const int scale = 10;
    const int textWidth = BitmapFont::TextWidth("LOADING", scale);
    const int dotsWidth = 100;
    const int left = (600 - textWidth - dotsWidth) / 2;
    c.Text(left + 4, 44, "LOADING", scale, Color{10, 8, 20});
    c.Text(left, 40, "LOADING", scale, Moonlight);
    // Three dots, brighter to the right, standing on the text's baseline.
    for (int i = 0; i < 3; ++i) {
        const int x = left + textWidth + 28 + 30 * i;
        c.Circle(x, 102, 8, Color{200, 180, 255, static_cast<std::uint8_t>(110 + 70 * i)});
    }
    return c;
}
