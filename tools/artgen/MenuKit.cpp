/*
 * Paints the shared parts of the menu pictures straight onto a canvas the caller owns, keeping no
 * state between calls. Later shapes cover earlier ones, so order matters: PanelFrame fills the
 * whole panel and has to come before the Title and ControlsList laid over it, and a landscape goes
 * from NightSky to Moon to Hills, back to front. Title hands back a row from which a page can
 * place its next item, so that content moves down when the title's scale grows.
 */
#include "MenuKit.h"

#include <algorithm>
#include <vector>

#include "BitmapFont.h"
#include "Lcg.h"
#include "PaintOps.h"

namespace MenuKit {

void PanelFrame(Canvas& c)
{
    const int w = c.Width();
    const int h = c.Height();
    // The floor of 12 keeps the innermost radius, radius - 10, at 2 or more on small panels.
    const int radius = std::max(12, std::min(w, h) / 14);
    c.RoundedRect(0, 0, w, h, radius, Ink);
    c.RoundedRect(4, 4, w - 8, h - 8, radius - 4, Gold);
    c.RoundedRect(9, 9, w - 18, h - 18, radius - 8, Ink);
    c.RoundedRect(11, 11, w - 22, h - 22, radius - 10, Color{30, 22, 52});
    // The banded face stays inside the rounded one: its corners lie within
    // the corner arcs.
    const int inset = 11 + (radius - 10) / 3;
    // A square corner set in by a third of the arc's radius R lies about 2/3 x 1.414 = 0.94 R from
    // the arc's centre, just inside it. On a 480 x 600 panel radius is 34 and R is 24, so the face
    // starts at 11 + 8 = 19.
    c.VerticalGradient(inset, inset, w - 2 * inset, h - 2 * inset, Color{46, 34, 78}, Color{22, 16, 40}, 8);
    // A thin inner line of the rim's colour, and a sparkle in each corner.
    const int line = inset + 8;
    c.RectOutline(line, line, w - 2 * line, h - 2 * line, 2, Gold.WithAlpha(110));
    for (const Point p : {Point{1.0 * line, 1.0 * line}, Point{1.0 * (w - line), 1.0 * line},
                          Point{1.0 * line, 1.0 * (h - line)}, Point{1.0 * (w - line), 1.0 * (h - line)}}) {
        c.Sparkle(p.x, p.y, 9, Gold);
        c.Circle(p.x, p.y, 2, Cream);
    }
}

int Title(Canvas& c, int top, std::string_view text, int scale)
{
    const int w = c.Width();
    c.TextShadowed(w / 2, top, text, scale, Gold, Ink);
    const int ruleY = top + BitmapFont::GlyphHeight * scale + std::max(8, scale * 2);
    // The rule reaches 40 pixels past the text on each side but stops 60 short of the canvas
    // edges: on a 480 wide panel half is at most 180.
    const int half = std::min(w / 2 - 60, BitmapFont::TextWidth(text, scale) / 2 + 40);
    c.Rect(w / 2 - half, ruleY, 2 * half, 3, Gold.WithAlpha(200));
    c.Hexagon(w / 2, ruleY + 1, 8, Ink);
    c.Hexagon(w / 2, ruleY + 1, 6, Gold);
    // The hexagon ends near ruleY + 9, so 12 rows clear it as well as the rule.
    return ruleY + 12;
}

void KeyCap(Canvas& c, int x, int y, int w, int h, std::string_view label, int scale, Color accent)
{
    const int r = std::max(4, h / 6);
    c.RoundedRect(x, y, w, h, r, Ink);
    c.RoundedRect(x + 2, y + 2, w - 4, h - 4, r - 1, PaintOps::Mix(accent, Ink, 0.55));
    // The key's top face, lighter, with the bottom edge left as its side.
    c.RoundedRect(x + 4, y + 4, w - 8, h - 12, r - 2, PaintOps::Mix(accent, Color{60, 52, 84}, 0.7));
    c.Rect(x + r, y + 6, w - 2 * r, 2, Color{255, 255, 255, 50});
    // Centred on the top face, which is h - 12 high from y + 4; centring on the whole key would
    // set the label too low.
    const int textY = y + 4 + (h - 12 - BitmapFont::GlyphHeight * scale) / 2;
    c.TextCentered(x + w / 2, textY, label, scale, Cream);
}

void ControlsList(Canvas& c, const ControlsLayout& l)
{
    const int gap = l.capSize / 6;
    const int letter = l.capSize;
    // As wide as four letter keys with their gaps, so the space bar lines up with the WASD row:
    // capSize 54 gives 4 x 54 + 3 x 9 = 243. textLeft has to be larger than this, or the
    // descriptions run into the bar.
    const int wide = 4 * letter + 3 * gap;
    const Color keyGrey{150, 140, 180};
    const int textX = l.left + l.textLeft;
    const auto describe = [&](int row, std::string_view text) {
        const int y = l.top + row * l.rowStep + (l.capSize - BitmapFont::GlyphHeight * l.textScale) / 2;
        c.Text(textX + 2, y + 2, text, l.textScale, Ink);
        c.Text(textX, y, text, l.textScale, Cream);
    };
    // `accents` is null for grey keys, or holds one colour for each letter of `keys`.
    const auto letters = [&](int row, std::string_view keys, const Color* accents) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            KeyCap(c, l.left + static_cast<int>(i) * (letter + gap), l.top + row * l.rowStep, letter, l.capSize,
                   keys.substr(i, 1), l.capScale, accents ? accents[i] : keyGrey);
        }
    };

    letters(0, "WASD", nullptr);
    describe(0, "MOVE");

    KeyCap(c, l.left, l.top + l.rowStep, wide, l.capSize, "SPACE", l.capScale, keyGrey);
    describe(1, "DASH");

    // Light, lightning, fire and water, in the colours of their icons.
    const Color elements[4] = {{255, 214, 96}, {170, 150, 255}, {255, 128, 48}, {80, 160, 255}};
    letters(2, "UJIK", elements);
    if (l.spellNames) {
        describe(2, "CAST SPELLS");
        const int small = std::max(2, l.textScale / 2 + 1);
        int x = textX;
        // The captions use the space between two rows, so rowStep must exceed capSize by at least
        // 4 plus the small text's height.
        const int y = l.top + 2 * l.rowStep + l.capSize + 4;
        const std::string_view names[4] = {"LIGHT", "LIGHTNING", "FIRE", "WATER"};
        for (int i = 0; i < 4; ++i) {
            c.Text(x, y, names[i], small, elements[i]);
            x += BitmapFont::TextWidth(names[i], small) + BitmapFont::Advance * small * 2;
        }
    } else {
        describe(2, "FOUR SPELLS");
    }

    KeyCap(c, l.left, l.top + 3 * l.rowStep, letter * 2, l.capSize, "ESC", l.capScale, keyGrey);
    describe(3, "PAUSE");
}

void NightSky(Canvas& c, int horizonY, std::uint32_t seed)
{
    c.VerticalGradient(0, 0, c.Width(), horizonY, Color{8, 8, 28}, Color{44, 34, 84}, 10);
    Lcg random(seed);
    const int count = c.Width() * horizonY / 2600;
    for (int i = 0; i < count; ++i) {
        // The draws share one generator, so adding, dropping or reordering any of them changes the
        // whole sky that a seed gives.
        const int x = random.Next(c.Width());
        const int y = random.Next(std::max(1, horizonY - 20));
        const auto alpha = static_cast<std::uint8_t>(110 + random.Next(146));
        if (random.Next(9) == 0) {
            c.Sparkle(x, y, 6, Color{230, 230, 255, alpha});
        } else {
            c.Rect(x, y, 2, 2, Color{230, 230, 255, alpha});
        }
    }
}

void Moon(Canvas& c, double cx, double cy, double radius)
{
    // Five faint discs, from radius + 80 in to radius + 16, pile up towards the moon, so the halo
    // is strongest at its edge and fades outwards.
    for (int i = 5; i >= 1; --i) {
        c.Circle(cx, cy, radius + 16.0 * i, Color{200, 200, 240, 12});
    }
    c.Circle(cx, cy, radius, Color{236, 232, 200});
    c.Circle(cx - radius * 0.35, cy - radius * 0.2, radius * 0.18, Color{206, 202, 172});
    c.Circle(cx + radius * 0.2, cy + radius * 0.3, radius * 0.14, Color{206, 202, 172});
    c.Circle(cx + radius * 0.1, cy - radius * 0.45, radius * 0.08, Color{206, 202, 172});
}

void Pine(Canvas& c, double x, double groundY, double height, Color color)
{
    // The trunk starts at 0.2 of the height and the crown ends at 0.15, so they overlap without a
    // gap; the 4 extra rows sink the foot into the ground.
    c.Rect(static_cast<int>(x) - 3, static_cast<int>(groundY - height * 0.2), 6, static_cast<int>(height * 0.2) + 4, color);
    c.Polygon({{x, groundY - height}, {x + height * 0.28, groundY - height * 0.15}, {x - height * 0.28, groundY - height * 0.15}},
              color);
}

void Hills(Canvas& c, std::initializer_list<double> heights, Color color)
{
    std::vector<Point> corners;
    // Heights are canvas rows, so a smaller number is a higher hill. Six heights on a 1080 wide
    // canvas stand 1080 / 5 = 216 apart; with fewer than two there is no interval to divide by.
    const double step = heights.size() > 1 ? static_cast<double>(c.Width()) / static_cast<double>(heights.size() - 1) : 0.0;
    double x = 0.0;
    for (const double h : heights) {
        corners.push_back({x, h});
        x += step;
    }
    corners.push_back({static_cast<double>(c.Width()), static_cast<double>(c.Height())});
    corners.push_back({0.0, static_cast<double>(c.Height())});
    c.Polygon(corners, color);
}

} // namespace MenuKit
