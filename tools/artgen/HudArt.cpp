/*
 * Paints the HUD images in memory and returns each as a finished canvas. Except for the plain bar
 * fills, a drawing is built on a canvas Scale times its final size: base shapes first, then a
 * detail layer clipped onto them, then usually an ink outline, and Shrink brings it down to size.
 * ScaledPen takes cell pixels, while direct Canvas calls take enlarged pixels and so multiply by
 * Scale; mixing the two puts a shape in the wrong place. Moon and SpellIcons paste finished cells
 * into a sheet, so the paste order fixes which frame sits where.
 */
#include "HudArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtMath.h"
#include "BitmapFont.h"
#include "PaintOps.h"
#include "ScaledPen.h"

namespace {

constexpr int Scale = 2;
// Counted in final pixels, because the border is cleared after shrinking. Art closer than this to
// a cell's edge is cut off.
constexpr int Margin = 2;
constexpr Color Ink{26, 16, 36};

using PaintOps::Mix;

// Pass false for clearBorder when the art has to reach the canvas edge, as the bar frame does to
// cover the corners of the bar beneath it.
Canvas Shrink(const Canvas& big, bool clearBorder = true)
{
    Canvas small = big.Downsampled(Scale);
    if (clearBorder) small.ClearBorder(Margin);
    return small;
}

// Clears every pixel that the mask covers, by the mask's coverage.
void Punch(Canvas& c, const Canvas& mask)
{
    // The mask is read at the coordinates of c, so both canvases need the same size.
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const int m = mask.At(x, y).a;
            if (m == 0) continue;
            const Color p = c.At(x, y);
            // Scaling the alpha instead of zeroing it keeps the hole's edge smooth: an opaque
            // pixel under a mask of 128 keeps 255 * 127 / 255 = 127.
            c.Set(x, y, p.WithAlpha(static_cast<std::uint8_t>(p.a * (255 - m) / 255)));
        }
    }
}

// --- Icons --------------------------------------------------------------

void HeartShape(const ScaledPen& pen, double cx, double cy, double s, Color col)
{
    pen.Circle(cx - 13 * s, cy - 9 * s, 15 * s, col);
    pen.Circle(cx + 13 * s, cy - 9 * s, 15 * s, col);
    // The lower sides pass about 14.9 * s from the centre of each circle, whose radius is 15 * s,
    // so the round lobes run into the point without a step.
    pen.Polygon({{cx - 27.4 * s, cy - 3 * s}, {cx, cy - 16 * s}, {cx + 27.4 * s, cy - 3 * s}, {cx, cy + 30 * s}}, col);
}

// Lists the corners clockwise on screen from the top left, about (cx, cy). Drawing it again with a
// smaller s gives an inner field with a rim around it.
std::vector<Point> ShieldShape(double cx, double cy, double s)
{
    return {{cx - 28 * s, cy - 32 * s}, {cx, cy - 27 * s}, {cx + 28 * s, cy - 32 * s}, {cx + 28 * s, cy - 4 * s},
            {cx + 21 * s, cy + 16 * s}, {cx, cy + 34 * s},      {cx - 21 * s, cy + 16 * s}, {cx - 28 * s, cy - 4 * s}};
}

} // namespace

Canvas HudArt::HealthIcon()
{
    Canvas big(IconCell * Scale, IconCell * Scale);
    const ScaledPen pen{big, Scale};
    HeartShape(pen, 48, 50, 1.3, Color{214, 36, 58});
    Canvas detail(big.Width(), big.Height());
    const ScaledPen dpen{detail, Scale};
    // The brighter heart is shifted 4 pixels up and left, so the darker one stays visible as shade
    // along the lower right. ClipOver drops the part that sticks out, and the outline comes last
    // so that no detail lands on the ink.
    HeartShape(dpen, 44, 46, 1.3, Color{236, 70, 84});
    dpen.Ellipse(30, 30, 9, 6.5, Color{255, 176, 180});
    dpen.Circle(26, 28, 3, Color{255, 240, 240});
    PaintOps::ClipOver(big, detail);
    PaintOps::InkOutline(big, 3.0 * Scale, Ink);
    return Shrink(big);
}

Canvas HudArt::ShieldIcon()
{
    Canvas big(IconCell * Scale, IconCell * Scale);
    const ScaledPen pen{big, Scale};
    pen.Polygon(ShieldShape(48, 46, 1.2), Color{206, 218, 232});
    pen.Polygon(ShieldShape(48, 46.5, 0.96), Color{52, 104, 196});
    Canvas detail(big.Width(), big.Height());
    const ScaledPen dpen{detail, Scale};
    // The right half in shade, a hexagon boss in the middle.
    dpen.Polygon({{48, 0}, {96, 0}, {96, 96}, {48, 96}}, Color{0, 20, 70, 70});
    dpen.Line(24, 22, 24, 52, 3, Color{255, 255, 255, 120});
    PaintOps::ClipOver(big, detail);
    // Painted straight onto the shield after the clip, so the shade over the right half does not
    // darken the boss.
    big.Hexagon(48 * Scale, 44 * Scale, 13 * Scale, Color{238, 198, 90});
    big.Hexagon(48 * Scale, 44 * Scale, 8.5 * Scale, Color{255, 232, 150});
    PaintOps::InkOutline(big, 3.0 * Scale, Ink);
    return Shrink(big);
}

namespace {

// Works at final size and skips Shrink, so each row keeps its exact colour and the fill reaches
// all four edges. The last five rows darken in steps: row 11 mixes in 1/5 of dark and row 15 is
// fully dark.
Canvas BarFill(Color light, Color mid, Color dark)
{
    using HudArt::BarHeight;
    Canvas c(HudArt::BarWidth, BarHeight);
    for (int y = 0; y < BarHeight; ++y) {
        Color col;
        if (y < 2) col = Mix(mid, light, 0.5);
        else if (y < 6) col = light;
        else if (y < 11) col = mid;
        else col = Mix(mid, dark, (y - 10) / 5.0);
        for (int x = 0; x < HudArt::BarWidth; ++x) c.Set(x, y, col);
    }
    return c;
}

struct Metal {
    Color light, mid, dark, gem, gemLight;
};

constexpr Metal Gold{{255, 230, 150}, {214, 166, 62}, {140, 96, 34}, {214, 30, 56}, {255, 150, 160}};
constexpr Metal Silver{{236, 242, 250}, {168, 182, 204}, {96, 108, 136}, {50, 130, 230}, {170, 220, 255}};

Canvas BarFrame(const Metal& m)
{
    using HudArt::FrameHeight;
    using HudArt::FrameWidth;
    const int w = FrameWidth * Scale, h = FrameHeight * Scale;
    Canvas big(w, h);
    // Nearly square ends: the bar under the frame is a plain rectangle of the
    // frame's width, and its corners must stay covered.
    big.RoundedRect(0, 0, w, h, 8 * Scale, Ink);
    // Inset by 3 pixels on every side, which leaves the ink beneath showing as the outline. That
    // is why no InkOutline call is needed here.
    big.RoundedRect(3 * Scale, 3 * Scale, w - 6 * Scale, h - 6 * Scale, 6 * Scale, m.mid);
    Canvas detail(w, h);
    detail.Rect(0, 0, w, h / 2, m.light.WithAlpha(110));
    detail.Rect(0, h - 10 * Scale, w, 10 * Scale, m.dark.WithAlpha(150));
    PaintOps::ClipOver(big, detail);
    // Rivets along both bands.
    for (int i = 1; i < 8; ++i) {
        // Seven rivets per band, at x = 64 to 448. The ends are left out because the gems sit
        // there.
        const double x = 64.0 * i * Scale;
        for (const double y : {5.5, 58.5}) {
            big.Circle(x, y * Scale, 2.6 * Scale, m.dark);
            big.Circle(x - 0.6 * Scale, (y - 0.6) * Scale, 1.3 * Scale, m.light);
        }
    }
    // A gem at each end cap.
    for (const double x : {6.5, FrameWidth - 6.5}) {
        // The gem spans x = 3.3 to 9.7, which just fits between the 3 pixel outer edge and the
        // window's ink starting at 10. A wider gem would be painted over by that ink.
        big.Ellipse(x * Scale, 32 * Scale, 3.2 * Scale, 9 * Scale, Ink);
        big.Ellipse(x * Scale, 32 * Scale, 2.2 * Scale, 7.5 * Scale, m.gem);
        big.Ellipse((x - 0.6) * Scale, 28 * Scale, 0.9 * Scale, 2.5 * Scale, m.gemLight);
    }
    // The window, edged with ink.
    big.RoundedRect(10 * Scale, 9 * Scale, w - 20 * Scale, 46 * Scale, 9 * Scale, Ink);
    // The hole starts 2 pixels inside the ink rectangle, leaving a 2 pixel edge. It has to be
    // punched after all painting, since drawing a transparent colour would not remove the metal.
    Canvas window(w, h);
    window.RoundedRect(12 * Scale, 11 * Scale, w - 24 * Scale, 42 * Scale, 7 * Scale, Color{0, 0, 0, 255});
    Punch(big, window);
    return Shrink(big, false);
}

Canvas Ornament(const Metal& m)
{
    const int size = HudArt::OrnamentCell * Scale;
    Canvas big(size, size);
    const ScaledPen pen{big, Scale};
    // In cell pixels: pen calls use it as it is, and direct Canvas calls multiply it by Scale.
    const double c = HudArt::OrnamentCell / 2.0;
    // Four points between the gems, then the ring over them.
    for (int i = 0; i < 4; ++i) {
        const double a = 45.0 + 90.0 * i;
        const double dx = ArtMath::CosDeg(a), dy = ArtMath::SinDeg(a);
        // The direction at right angles to the spike, used to spread its base to both sides. The
        // base lies 46 from the centre, so the disc of radius 54 drawn later hides it and only the
        // tip, reaching 61, stands out.
        const double nx = -dy, ny = dx;
        pen.Polygon({{c + dx * 46 + nx * 12, c + dy * 46 + ny * 12}, {c + dx * 61, c + dy * 61}, {c + dx * 46 - nx * 12, c + dy * 46 - ny * 12}},
                    Ink);
        pen.Polygon({{c + dx * 48 + nx * 8.5, c + dy * 48 + ny * 8.5}, {c + dx * 57.5, c + dy * 57.5}, {c + dx * 48 - nx * 8.5, c + dy * 48 - ny * 8.5}},
                    m.mid);
    }
    pen.Circle(c, c, 54, Ink);
    pen.Ring(c, c, 40, 51, m.mid);
    // Lit along the top, shaded along the bottom.
    big.Ring(c * Scale, c * Scale, 46 * Scale, 51 * Scale, m.light.WithAlpha(120), 180.0, 360.0);
    big.Ring(c * Scale, c * Scale, 40 * Scale, 44 * Scale, m.dark.WithAlpha(150), 0.0, 180.0);
    for (int i = 0; i < 4; ++i) {
        const double a = 90.0 * i;
        // Gems are centred in the metal band, and their ink spans radii 39 to 52. That stays clear
        // of the 38.4 hole punched below, which would otherwise cut into them.
        const double x = c + 45.5 * ArtMath::CosDeg(a), y = c + 45.5 * ArtMath::SinDeg(a);
        pen.Circle(x, y, 6.5, Ink);
        pen.Circle(x, y, 5, m.gem);
        pen.Circle(x - 1.5, y - 1.5, 1.8, m.gemLight);
    }
    Canvas hole(size, size);
    ScaledPen{hole, Scale}.Circle(c, c, 38.4, Color{0, 0, 0, 255});
    Punch(big, hole);
    return Shrink(big);
}

} // namespace

Canvas HudArt::HealthBar() { return BarFill(Color{255, 128, 128}, Color{214, 34, 54}, Color{116, 10, 30}); }
Canvas HudArt::ShieldBar() { return BarFill(Color{150, 224, 255}, Color{44, 132, 232}, Color{18, 54, 140}); }
Canvas HudArt::BarFrameHealth() { return BarFrame(Gold); }
Canvas HudArt::BarFrameShield() { return BarFrame(Silver); }
Canvas HudArt::BarOrnamentHealth() { return Ornament(Gold); }
Canvas HudArt::BarOrnamentShield() { return Ornament(Silver); }

// --- Moon ---------------------------------------------------------------

namespace {

// The lit share of the disc for each frame: full, then evenly less, down to
// a sliver.
constexpr double MoonLit[HudArt::MoonFrames] = {1.0, 0.86, 0.72, 0.58, 0.45, 0.32, 0.19, 0.07};

// The frame indexes MoonLit directly, so it must lie in 0 .. MoonFrames - 1.
Canvas DrawMoon(int frame)
{
    const int size = HudArt::MoonCell * Scale;
    const double c = HudArt::MoonCell / 2.0, r = 50.0;
    // The terminator is an ellipse: a point is lit when x >= -cos(phase) * the half chord.
    const double cosPhase = 2.0 * MoonLit[frame] - 1.0;
    Canvas lit(size, size), dark(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 samples the middle of each enlarged pixel, which keeps the disc symmetric
            // about the centre.
            const double px = (x + 0.5) / Scale - c, py = (y + 0.5) / Scale - c;
            const double chord2 = r * r - py * py;
            if (chord2 < 0.0 || px * px > chord2) continue;
            // This lights the same share of each row. At 0.07, cosPhase is -0.86, so the middle
            // row is lit from x = 43 to 50, which is 7 of its 100 pixels, and the sliver lies on
            // the right.
            if (px >= -cosPhase * std::sqrt(chord2)) lit.Set(x, y, Color{248, 242, 212});
            else dark.Set(x, y, Color{46, 54, 92, 215});
        }
    }
    Canvas craters(size, size);
    const ScaledPen cpen{craters, Scale};
    struct Crater {
        double x, y, r;
    };
    static constexpr Crater spots[] = {{-16, -14, 9}, {14, -22, 6}, {20, 8, 11}, {-6, 20, 7}, {-26, 10, 5}, {4, -2, 4}, {34, -6, 5}};
    for (const Crater& s : spots) {
        cpen.Circle(c + s.x, c + s.y, s.r, Color{222, 212, 172});
        // The lighter inner disc is shifted down and right but stays inside the crater (0.28 r +
        // 0.7 r), leaving a darker crescent at the upper left.
        cpen.Circle(c + s.x + s.r * 0.2, c + s.y + s.r * 0.2, s.r * 0.7, Color{232, 224, 188});
    }
    // Faint craters show on the dark side too.
    Canvas darkCraters = craters;
    darkCraters.FadeTo(12);
    // Each side is clipped with its own craters, so a crater crossing the terminator is strong on
    // the lit part and faint on the rest.
    PaintOps::ClipOver(lit, craters);
    PaintOps::ClipOver(dark, darkCraters);

    Canvas big(size, size);
    const ScaledPen pen{big, Scale};
    // The halo dims with the phase, from alpha 90 at full moon to 34 at the last frame. It reaches
    // 59 from the centre, inside the cleared border.
    pen.Glow(c, c, 59, Color{255, 246, 200, static_cast<std::uint8_t>(30 + 60 * MoonLit[frame])}, 6);
    big = PaintOps::Over(PaintOps::Over(lit, dark), big);
    pen.Ring(c, c, r, r + 2.5, Ink);
    return Shrink(big);
}

} // namespace

Canvas HudArt::Moon()
{
    Canvas sheet(MoonFrames * MoonCell, MoonCell);
    for (int f = 0; f < MoonFrames; ++f) sheet.Paste(DrawMoon(f), f * MoonCell, 0);
    return sheet;
}

// --- Banner and arrow -----------------------------------------------------

Canvas HudArt::ShopBanner()
{
    Canvas big(BannerWidth * Scale, BannerHeight * Scale);
    const ScaledPen pen{big, Scale};
    constexpr Color Cloth{150, 36, 62}, ClothDark{104, 22, 42}, ClothFold{70, 12, 28};
    constexpr Color Trim{236, 190, 80};
    // Swallow-tailed ends behind the plate, then their folds.
    for (const int side : {-1, 1}) {
        // Mirrors x about the banner's middle for the right side, so both tails come from one set
        // of numbers.
        const auto X = [side](double x) { return side < 0 ? x : BannerWidth - x; };
        pen.Polygon({{X(14), 100}, {X(96), 100}, {X(96), 196}, {X(14), 196}, {X(40), 148}}, ClothDark);
        pen.Polygon({{X(72), 196}, {X(96), 196}, {X(96), 214}}, ClothFold);
    }
    // Covers the tails from x = 64 inward and down to y = 200, so only the lower tips of the folds
    // show beneath the plate.
    big.RoundedRect(64 * Scale, 40 * Scale, 384 * Scale, 160 * Scale, 18 * Scale, Cloth);
    Canvas detail(big.Width(), big.Height());
    // The bands run the full width and depend on ClipOver to trim them. The upper one touches only
    // the plate, while the lower one shades the tails too, since those reach down to y = 196.
    detail.Rect(0, 40 * Scale, big.Width(), 22 * Scale, Color{255, 255, 255, 40});
    detail.Rect(0, 176 * Scale, big.Width(), 24 * Scale, Color{40, 0, 20, 60});
    detail.RectOutline(74 * Scale, 50 * Scale, 364 * Scale, 140 * Scale, 4 * Scale, Trim);
    PaintOps::ClipOver(big, detail);
    PaintOps::InkOutline(big, 3.0 * Scale, Ink);

    const int textScale = 14 * Scale;
    // Row 120 is the middle of the plate (40 + 160 / 2), and the text starts 49 pixels above it.
    // The offset goes with the text scale of 14, so change them together.
    const int textTop = (120 - 49) * Scale;
    big.TextCentered(BannerWidth / 2 * Scale + 4 * Scale, textTop + 4 * Scale, "SHOP", textScale, Color{60, 8, 24});
    big.TextCentered(BannerWidth / 2 * Scale, textTop, "SHOP", textScale, Color{255, 238, 196});
    for (const Point p : {Point{88, 64}, Point{424, 64}, Point{88, 176}, Point{424, 176}}) {
        pen.Sparkle(p.x, p.y, 7, Trim);
        pen.Circle(p.x, p.y, 1.5, Color{255, 250, 220});
    }
    return Shrink(big);
}

Canvas HudArt::Arrow()
{
    Canvas big(ArrowCell * Scale, ArrowCell * Scale);
    const ScaledPen pen{big, Scale};
    const std::vector<Point> arrow = {{14, 50}, {66, 50}, {66, 24}, {114, 64}, {66, 104}, {66, 78}, {14, 78}};
    pen.Polygon(arrow, Color{240, 180, 50});
    Canvas detail(big.Width(), big.Height());
    const ScaledPen dpen{detail, Scale};
    // The arrow is symmetric about y = 64, so this lights exactly its upper half.
    dpen.Polygon({{0, 0}, {128, 0}, {128, 64}, {0, 64}}, Color{255, 232, 130});
    dpen.Line(20, 55, 64, 55, 3, Color{255, 252, 220});
    dpen.Line(72, 36, 100, 60, 3, Color{255, 252, 220});
    PaintOps::ClipOver(big, detail);
    PaintOps::InkOutline(big, 3.5 * Scale, Ink);
    // The glow gets its own canvas and goes underneath after the outline is done; drawn earlier,
    // it would become part of the shape being outlined.
    Canvas glow(big.Width(), big.Height());
    ScaledPen{glow, Scale}.Glow(66, 64, 50, Color{255, 240, 170, 110}, 6);
    return Shrink(PaintOps::Over(big, glow));
}

// --- Spell icons ----------------------------------------------------------

namespace {

struct Element {
    Color inside;  // the badge's ground
    // Draws in cell pixels around (64, 64) on an empty layer. SpellIcon adds the outline and any
    // dimming, so symbols use their plain bright colours.
    void (*symbol)(const ScaledPen&);
};

void SunSymbol(const ScaledPen& pen)
{
    for (int i = 0; i < 8; ++i) {
        const double a = 45.0 * i + 22.5;
        // Long and short rays alternate. The longest ends at 33, within the badge's inner hexagon
        // of radius 43.
        const double r = i % 2 == 0 ? 33.0 : 26.0;
        pen.Line(64 + 19 * ArtMath::CosDeg(a), 64 + 19 * ArtMath::SinDeg(a), 64 + r * ArtMath::CosDeg(a),
                 64 + r * ArtMath::SinDeg(a), 5.0, Color{255, 224, 110});
    }
    pen.Circle(64, 64, 15, Color{255, 236, 140});
    pen.Circle(64, 64, 10, Color{255, 252, 226});
}

void BoltSymbol(const ScaledPen& pen)
{
    pen.Polygon({{72, 24}, {44, 70}, {61, 70}, {52, 106}, {86, 54}, {68, 54}, {82, 24}}, Color{255, 234, 84});
    pen.Polygon({{72, 24}, {50, 62}, {60, 62}, {76, 30}}, Color{255, 252, 210});
}

void FlameSymbol(const ScaledPen& pen)
{
    // The tip is an absolute y, while the other points scale with r around the centre. The three
    // calls nest: as r shrinks from 24 to 9 the centre sinks and the tip drops from 24 to 64, so
    // each inner flame lies low in the one before.
    const auto flame = [&](double cx, double cy, double r, double tip, Color col) {
        pen.Circle(cx, cy, r, col);
        pen.Polygon({{cx - r, cy - r * 0.1}, {cx - r * 0.55, cy - r * 1.3}, {cx - r * 0.2, cy - r * 0.8}, {cx + r * 0.15, tip},
                     {cx + r * 0.55, cy - r * 1.0}, {cx + r * 0.75, cy - r * 1.4}, {cx + r, cy - r * 0.1}},
                    col);
    };
    flame(64, 78, 24, 24, Color{226, 58, 26});
    flame(64, 82, 16, 46, Color{255, 136, 36});
    flame(64, 86, 9, 64, Color{255, 222, 90});
}

void DropSymbol(const ScaledPen& pen)
{
    pen.Circle(64, 76, 22, Color{70, 150, 255});
    // The base corners lie on the circle (21.4 across and 5 up is about 22 from its centre), so
    // the point joins the round part cleanly.
    pen.Polygon({{42.6, 71}, {64, 24}, {85.4, 71}}, Color{70, 150, 255});
    pen.Circle(66, 80, 14, Color{110, 186, 255});
    pen.Ellipse(55, 70, 5, 8, Color{220, 242, 255});
}

// The order sets the columns of the sheet.
constexpr Element Elements[4] = {
    {{92, 76, 30}, SunSymbol},
    {{56, 44, 104}, BoltSymbol},
    {{96, 34, 22}, FlameSymbol},
    {{22, 50, 110}, DropSymbol},
};

Canvas SpellIcon(const Element& e, bool highlighted)
{
    const int size = HudArt::SpellCell * Scale;
    // In enlarged pixels, for the direct hexagon calls below; the pen calls use 64 for the same
    // point.
    const double c = HudArt::SpellCell / 2.0 * Scale;
    Canvas big(size, size);
    if (highlighted) {
        ScaledPen{big, Scale}.Glow(64, 64, 62, Color{255, 236, 150, 170}, 8);
    }
    const Color rim = highlighted ? Color{255, 226, 120} : Color{96, 88, 112};
    const Color inside = highlighted ? Mix(e.inside, Color{255, 255, 255}, 0.22) : Mix(e.inside, Color{40, 40, 48}, 0.35);
    // Each smaller hexagon covers the middle of the last, leaving 3 of ink, 7 of rim and 2 of ink
    // around the ground. The highlight line at 49 falls within the rim.
    big.Hexagon(c, c, 55 * Scale, Ink);
    big.Hexagon(c, c, 52 * Scale, rim);
    big.Hexagon(c, c, 45 * Scale, Ink);
    big.Hexagon(c, c, 43 * Scale, inside);
    if (highlighted) big.HexagonOutline(c, c, 49 * Scale, 1.6 * Scale, Color{255, 252, 226});

    Canvas symbol(size, size);
    e.symbol(ScaledPen{symbol, Scale});
    // Outlined on its own layer so the ink follows the symbol and not the badge, and before the
    // tint so that the ink is dimmed with it.
    PaintOps::InkOutline(symbol, 2.5 * Scale, Ink);
    if (!highlighted) {
        // Dimmed: greyed and darkened, so the highlighted icon stands out.
        symbol.Tint(Color{70, 66, 80, 120});
    }
    big = PaintOps::Over(symbol, big);
    return Shrink(big);
}

} // namespace

Canvas HudArt::SpellIcons()
{
    Canvas sheet(4 * SpellCell, 2 * SpellCell);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 4; ++i) sheet.Paste(SpellIcon(Elements[i], row == 1), i * SpellCell, row * SpellCell);
    }
    return sheet;
}
