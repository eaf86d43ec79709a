/*
 * Paints the shop's art: a cart backdrop in three settings, potion sheets, labelled buttons, and a
 * strip of spell icons with green up arrows. Cart, potion and arrow coordinates are written in
 * final pixels, drawn on canvases Scale times larger, and shrunk at the end by Downsampled, which
 * smooths the edges. Cart takes one row of Visits and paints back to front, so its call order
 * decides what hides what. PotionCell stacks clipped layers into one bottle, and PotionSheet sets
 * its three states side by side. The emblem functions serve both the bottles and the counter's
 * panels, so the marks match.
 */
#include "ShopArt.h"

#include <cstdint>
#include <vector>

#include "ArtMath.h"
#include "ButtonArt.h"
#include "HudArt.h"
#include "Lcg.h"
#include "PaintOps.h"
#include "ScaledPen.h"

namespace {

// Canvases passed to Box, RoundBox, Gradient and ScaledPen must be this many times the final size.
// Calls made straight on a Canvas, such as TextCentered or Set, take the enlarged pixels and need
// the factor written out.
constexpr int Scale = 2;
constexpr Color Ink{26, 16, 36};
constexpr Color White{255, 255, 255};
constexpr Color Gold{236, 190, 80};
constexpr Color Wood{112, 72, 44};
constexpr Color WoodDark{78, 48, 30};
constexpr Color Wax{240, 228, 200};
constexpr Color Flame{255, 200, 90};

using PaintOps::Mix;

// Rectangles and gradients in final pixels on a canvas kept at Scale times the size.
void Box(Canvas& c, double x, double y, double w, double h, Color col)
{
    // The casts cut toward zero after scaling, so half pixels survive at Scale 2 (2.5 becomes 5)
    // but finer fractions are lost (0.3 becomes 0.6, then 0).
    c.Rect(static_cast<int>(x * Scale), static_cast<int>(y * Scale), static_cast<int>(w * Scale),
           static_cast<int>(h * Scale), col);
}

void RoundBox(Canvas& c, double x, double y, double w, double h, double r, Color col)
{
    // The corner radius is a length too, so it is scaled with the rest.
    c.RoundedRect(static_cast<int>(x * Scale), static_cast<int>(y * Scale), static_cast<int>(w * Scale),
                  static_cast<int>(h * Scale), static_cast<int>(r * Scale), col);
}

void Gradient(Canvas& c, double x, double y, double w, double h, Color top, Color bottom, int bands)
{
    // The number of bands is a count, not a length, and stays unscaled.
    c.VerticalGradient(static_cast<int>(x * Scale), static_cast<int>(y * Scale), static_cast<int>(w * Scale),
                       static_cast<int>(h * Scale), top, bottom, bands);
}

// --- Emblems: the upgrade each potion gives, drawn on its liquid ---------------

void HeartEmblem(const ScaledPen& pen, double cx, double cy, double s, Color col)
{
    // Two overlapping circles make the lobes and the four-cornered polygon joins them into the
    // point below. s is about half the width: the lobes reach 0.48 + 0.55 = 1.03 s to each side.
    pen.Circle(cx - 0.48 * s, cy - 0.3 * s, 0.55 * s, col);
    pen.Circle(cx + 0.48 * s, cy - 0.3 * s, 0.55 * s, col);
    pen.Polygon({{cx - 1.0 * s, cy - 0.08 * s}, {cx, cy - 0.55 * s}, {cx + 1.0 * s, cy - 0.08 * s}, {cx, cy + 1.05 * s}}, col);
}

void ShieldEmblem(const ScaledPen& pen, double cx, double cy, double s, Color col)
{
    // The points run clockwise on screen from the top left corner. The middle of the top edge dips
    // to -0.8 s, and the sides taper from -0.1 s down to the tip at 1.05 s.
    pen.Polygon({{cx - 0.9 * s, cy - 0.95 * s}, {cx, cy - 0.8 * s}, {cx + 0.9 * s, cy - 0.95 * s}, {cx + 0.9 * s, cy - 0.1 * s},
                 {cx + 0.65 * s, cy + 0.5 * s}, {cx, cy + 1.05 * s}, {cx - 0.65 * s, cy + 0.5 * s}, {cx - 0.9 * s, cy - 0.1 * s}},
                col);
}

// An eight-pointed burst: the spells' bite.
void StarEmblem(const ScaledPen& pen, double cx, double cy, double s, Color col)
{
    std::vector<Point> points;
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees starting at -90, which is straight up because y grows downward.
        const double a = 22.5 * i - 90.0;
        // Even steps are tips and odd ones the notches at 0.38 s. Steps 0, 4, 8 and 12 give the
        // long tips up, right, down and left; 2, 6, 10 and 14 give the shorter diagonal ones.
        const double r = (i % 2 == 0 ? (i % 4 == 0 ? 1.15 : 0.8) : 0.38) * s;
        points.push_back({cx + r * ArtMath::CosDeg(a), cy + r * ArtMath::SinDeg(a)});
    }
    pen.Polygon(points, col);
}

using Emblem = void (*)(const ScaledPen&, double, double, double, Color);

// --- Cart -----------------------------------------------------------------

struct Visit {
    Color cloth;  // canopy, drapes and the counter's runner
    Color skyTop, skyBottom;
    Color farHills, nearHills;
    Color sun;  // the sun, or the moon by night
    bool night;
    bool lake;
    int candles;
    int stars;
    std::uint32_t seed;
};

// Filled by position, so the values must follow the order of Visit's fields. The rows are a day
// scene, a lake with a low sun, and a night scene, for Cart1 to Cart3, with one, two and three
// candles.
constexpr Visit Visits[3] = {
    {{150, 36, 62}, {132, 190, 236}, {246, 226, 170}, {120, 168, 96}, {62, 122, 54}, {255, 242, 190}, false, false, 1, 0, 31},
    {{40, 76, 160}, {40, 50, 118}, {238, 150, 116}, {70, 86, 140}, {40, 58, 108}, {255, 186, 130}, false, true, 2, 10, 47},
    {{104, 44, 140}, {12, 10, 36}, {58, 34, 94}, {58, 36, 92}, {32, 20, 60}, {240, 236, 210}, true, false, 3, 34, 59},
};

// In final pixels. The frame adds 14 around the pane, so the window ends at y 168 + 56 + 14 = 238,
// and the right-hand shelf has to stay clear of that.
constexpr double WindowX = 820, WindowY = 168, WindowR = 56;
// The wall, drapes, candles and counter boards are placed from this line, but the runner at 396
// and the panels at 500 are fixed numbers and must be moved by hand with it.
constexpr double CounterTop = 364;

// What the round window shows: the land the last level was played in.
void WindowView(Canvas& big, const Visit& v)
{
    // The square around the pane: left 764, top 112, size 112. The scenery is laid out across it
    // and may spill over, since the clip below cuts it to the circle.
    const double left = WindowX - WindowR, top = WindowY - WindowR, size = 2 * WindowR;
    Canvas view(big.Width(), big.Height());
    const ScaledPen pen{view, Scale};
    Gradient(view, left, top, size, size, v.skyTop, v.skyBottom, 10);
    Lcg random(v.seed);
    for (int i = 0; i < v.stars; ++i) {
        // Stars keep to the upper 55 percent of the square (a limit of 61 pixels), and whatever
        // falls behind the hills is painted over by them.
        const double x = left + random.Next(static_cast<int>(size));
        const double y = top + random.Next(static_cast<int>(size * 0.55));
        pen.Circle(x, y, 0.9 + random.Next(3) * 0.4, Color{240, 240, 255, static_cast<std::uint8_t>(150 + random.Next(100))});
    }
    const double sunX = v.night ? WindowX + 20 : WindowX - 18;
    // Beside the lake the sun sits at y 176. The far hills are painted later and their edge there
    // is at about y 167, so they hide most of the disc and it looks half set.
    const double sunY = v.night ? WindowY - 24 : (v.lake ? WindowY + 8 : WindowY - 20);
    pen.Glow(sunX, sunY, 34, v.sun.WithAlpha(110), 12);
    pen.Circle(sunX, sunY, 13, v.sun);
    if (v.night) {
        pen.Circle(sunX - 4, sunY - 3, 3, Mix(v.sun, Ink, 0.12));
        pen.Circle(sunX + 5, sunY + 4, 2, Mix(v.sun, Ink, 0.12));
    }
    pen.Polygon({{left, WindowY + 10}, {WindowX - 30, WindowY - 6}, {WindowX + 4, WindowY + 8}, {WindowX + 36, WindowY - 10},
                 {left + size, WindowY + 4}, {left + size, top + size}, {left, top + size}},
                v.farHills);
    // The water covers the far hills from y 190 down, leaving them as the opposite shore. The two
    // fainter ellipses below sunX are the sun's reflection, so they follow it if it moves.
    if (v.lake) {
        Box(view, left, WindowY + 22, size, size, Color{54, 70, 130});
        pen.Ellipse(sunX, WindowY + 30, 18, 2.5, v.sun.WithAlpha(170));
        pen.Ellipse(sunX + 4, WindowY + 38, 10, 1.8, v.sun.WithAlpha(120));
        pen.Polygon({{left, WindowY + 36}, {WindowX - 10, WindowY + 46}, {WindowX + 30, WindowY + 40}, {left + size, WindowY + 50},
                     {left + size, top + size}, {left, top + size}},
                    v.nearHills);
    } else {
        pen.Polygon({{left, WindowY + 26}, {WindowX - 20, WindowY + 16}, {WindowX + 24, WindowY + 30}, {left + size, WindowY + 20},
                     {left + size, top + size}, {left, top + size}},
                    v.nearHills);
        for (const double x : {WindowX - 34.0, WindowX - 22.0, WindowX + 26.0}) {
            const double base = WindowY + 26;
            pen.Polygon({{x, base - 26}, {x + 8, base}, {x - 8, base}}, Mix(v.nearHills, Ink, 0.45));
        }
    }
    // Only the round pane shows it.
    Canvas pane(big.Width(), big.Height());
    // This disc is the mask: its shape decides where the view appears, and the view's colours
    // cover its own.
    ScaledPen{pane, Scale}.Circle(WindowX, WindowY, WindowR, v.skyTop);
    PaintOps::ClipOver(pane, view);
    big = PaintOps::Over(pane, big);

    // The frame goes on after the view has been merged into big, so its rings cover the pane's rim
    // and its bars cross the scenery.
    const ScaledPen frame{big, Scale};
    frame.Ring(WindowX, WindowY, WindowR, WindowR + 12, WoodDark);
    frame.Ring(WindowX, WindowY, WindowR + 3, WindowR + 9, Wood);
    frame.Ring(WindowX, WindowY, WindowR + 12, WindowR + 14, Ink);
    frame.Line(WindowX - WindowR, WindowY, WindowX + WindowR, WindowY, 4, WoodDark);
    frame.Line(WindowX, WindowY - WindowR, WindowX, WindowY + WindowR, 4, WoodDark);
    frame.Ellipse(WindowX - 26, WindowY - 30, 9, 4, White.WithAlpha(60));
}

void BackWall(Canvas& big, const Visit& v)
{
    // Seeded apart from the window (seed) and the shelves (seed + 9), so changing how many numbers
    // one of them draws leaves the others as they are.
    Lcg random(v.seed + 5);
    for (int i = 0; i * 60 < ShopArt::CartWidth; ++i) {
        const double shade = 0.08 * random.Next(4);
        const Color plank = Mix(i % 2 == 0 ? Wood : Mix(Wood, WoodDark, 0.3), Ink, shade);
        Box(big, i * 60, 0, 60, CounterTop, plank);
        Box(big, i * 60, 0, 3, CounterTop, Mix(WoodDark, Ink, 0.3));
        for (int k = 0; k < 2; ++k) {
            // Offsets from 14 to at most 46 keep a knot of half width 4 inside its 60-pixel plank
            // and off the dark seam at the left.
            const double kx = i * 60 + 14 + random.Next(32);
            const double ky = 90 + random.Next(240);
            ScaledPen{big, Scale}.Ellipse(kx, ky, 4, 7, Mix(plank, Ink, 0.35));
        }
    }
    // Darker up under the canopy, where no lamp reaches.
    Gradient(big, 0, 0, ShopArt::CartWidth, 220, Ink.WithAlpha(150), Ink.WithAlpha(0), 10);
}

void Canopy(Canvas& big, const Visit& v)
{
    const ScaledPen pen{big, Scale};
    Box(big, 0, 0, ShopArt::CartWidth, 56, v.cloth);
    // The stripes and scallops are counted, not taken from CartWidth: 24 steps of 40 pixels span
    // 960. A different cart width needs a different count.
    for (int i = 0; i < 24; ++i) {
        Box(big, i * 40 + 26, 0, 10, 56, Mix(v.cloth, Ink, 0.25));
        Box(big, i * 40 + 4, 0, 6, 56, Mix(v.cloth, White, 0.12));
    }
    for (int i = 0; i <= 24; ++i) {
        // Radius 20 at a spacing of 40 makes neighbouring scallops just touch. The loop runs to 24
        // inclusive so that a half scallop closes the right end as one opens the left.
        pen.Circle(i * 40.0, 56, 20, v.cloth);
        pen.Ring(i * 40.0, 56, 17, 20, Gold);
    }
    Box(big, 0, 50, ShopArt::CartWidth, 5, Gold);
    for (int i = 0; i <= 24; ++i) {
        pen.Line(i * 40.0 + 20, 60, i * 40.0 + 20, 78, 2.5, Gold);
        pen.Circle(i * 40.0 + 20, 80, 3.5, Gold);
    }
}

// Curtains down each side, tied back halfway.
void Drapes(Canvas& big, const Visit& v)
{
    const ScaledPen pen{big, Scale};
    for (const int side : {-1, 1}) {
        // Both curtains use left-hand coordinates; X mirrors them for the right side, so X(112)
        // becomes CartWidth - 112. A shape that skips X would land on the left both times.
        const auto X = [side](double x) { return side < 0 ? x : ShopArt::CartWidth - x; };
        const Color dark = Mix(v.cloth, Ink, 0.3);
        // The cloth narrows from 112 at the top to 40 at y 250, where the gold tie is drawn, then
        // widens again to the counter.
        pen.Polygon({{X(0), 0}, {X(112), 0}, {X(74), 150}, {X(40), 250}, {X(66), 310}, {X(84), CounterTop}, {X(0), CounterTop}}, v.cloth);
        pen.Line(X(70), 10, X(36), 240, 5, dark);
        pen.Line(X(40), 14, X(18), 240, 4, dark);
        pen.Line(X(50), 262, X(64), CounterTop, 4, dark);
        pen.Polygon({{X(96), 0}, {X(112), 0}, {X(74), 150}, {X(62), 150}}, Mix(v.cloth, White, 0.14));
        pen.Ellipse(X(40), 252, 16, 9, Gold);
        pen.Ellipse(X(40), 250, 11, 5, Mix(Gold, White, 0.3));
    }
}

void Sign(Canvas& big)
{
    const ScaledPen pen{big, Scale};
    pen.Line(372, 62, 372, 92, 3, Mix(Gold, WoodDark, 0.5));
    pen.Line(588, 62, 588, 92, 3, Mix(Gold, WoodDark, 0.5));
    RoundBox(big, 336, 86, 288, 58, 10, Ink);
    RoundBox(big, 339, 89, 282, 52, 8, Color{196, 150, 96});
    RoundBox(big, 345, 95, 270, 40, 6, Color{214, 172, 116});
    // The light copy goes first, one final pixel right and down, so the dark lettering drawn over
    // it shows a pale edge. TextCentered works in enlarged pixels, hence the factors on position
    // and text size.
    big.TextCentered(480 * Scale + Scale, 101 * Scale + Scale, "CHOOSE ONE", 4 * Scale, Color{236, 200, 146});
    big.TextCentered(480 * Scale, 101 * Scale, "CHOOSE ONE", 4 * Scale, Color{70, 36, 22});
}

void Lantern(Canvas& big, double x)
{
    const ScaledPen pen{big, Scale};
    // The wide glow comes before the metalwork so that it lights the wall behind without washing
    // over the frame. The small one at the end of the glass goes over the pane but under the three
    // bars.
    pen.Glow(x, 124, 130, Color{255, 200, 120, 60}, 20);
    pen.Line(x, 60, x, 98, 3, Color{60, 50, 50});
    pen.Polygon({{x - 12, 100}, {x + 12, 100}, {x + 17, 108}, {x - 17, 108}}, Color{60, 50, 50});
    RoundBox(big, x - 14, 108, 28, 34, 3, Color{255, 214, 130});
    pen.Glow(x, 124, 12, Color{255, 250, 220, 220}, 3);
    for (const double dx : {-14.0, 0.0, 14.0}) pen.Line(x + dx, 108, x + dx, 142, 2.5, Color{60, 50, 50});
    pen.Polygon({{x - 17, 142}, {x + 17, 142}, {x + 10, 150}, {x - 10, 150}}, Color{60, 50, 50});
}

void Jar(Canvas& big, double x, double bottom, double w, double h, Color col)
{
    const ScaledPen pen{big, Scale};
    // The outline is 2 pixels wider on both sides and at the top but ends level with bottom, so
    // the jar stands directly on its shelf. The lid rises 8 above h.
    RoundBox(big, x - w / 2 - 2, bottom - h - 2, w + 4, h + 2, 5, Ink);
    RoundBox(big, x - w / 2, bottom - h, w, h, 4, col);
    Box(big, x - w / 2 + 2, bottom - h - 8, w - 4, 8, Color{150, 110, 70});
    pen.Line(x - w / 2 + 5, bottom - h + 6, x - w / 2 + 5, bottom - 6, 2.5, White.WithAlpha(90));
}

void Shelves(Canvas& big, const Visit& v)
{
    Lcg random(v.seed + 9);
    // Draws one board with its shadow and a row of jars. The shelves share one generator, so
    // altering an earlier shelf also changes the goods on the later ones.
    const auto goods = [&](double left, double right, double y) {
        Box(big, left - 4, y, right - left + 8, 10, WoodDark);
        Box(big, left - 4, y + 10, right - left + 8, 3, Ink.WithAlpha(140));
        // Jars cannot overlap: the widest is 14 + 6 = 20, or 24 with its outline, and centres are
        // at least 24 apart. Stopping before right - 8 keeps the last outline within the board,
        // which ends at right + 4.
        for (double x = left + 12; x < right - 8; x += 24 + random.Next(8)) {
            const Color col = Mix(Color{static_cast<std::uint8_t>(80 + random.Next(150)), static_cast<std::uint8_t>(60 + random.Next(150)),
                                        static_cast<std::uint8_t>(60 + random.Next(150))},
                                  v.cloth, 0.3);
            Jar(big, x, y, 14 + random.Next(6), 18 + random.Next(16), col);
        }
    };
    goods(90, 200, 206);
    goods(96, 196, 280);
    // The tallest jar is 18 + 16 plus the 8 of its lid, so its top is at y 300 - 42 = 258, below
    // the window frame's edge at 238.
    goods(764, 872, 300);
}

void Candle(Canvas& big, double x)
{
    const ScaledPen pen{big, Scale};
    pen.Glow(x, CounterTop - 44, 60, Color{255, 190, 100, 60}, 12);
    // The dark box ends on CounterTop with the wax inside it, so the counter must already be
    // painted or it would cover the candle's foot shadow and leave the candle behind it.
    Box(big, x - 7, CounterTop - 34, 14, 34, Ink);
    Box(big, x - 5, CounterTop - 32, 10, 32, Wax);
    pen.Line(x, CounterTop - 34, x, CounterTop - 40, 1.5, Ink);
    pen.Ellipse(x, CounterTop - 46, 5, 9, Flame);
    pen.Ellipse(x, CounterTop - 44, 2.5, 5, Color{255, 250, 220});
}

void Counter(Canvas& big, const Visit& v)
{
    using ShopArt::CartHeight;
    using ShopArt::CartWidth;
    const ScaledPen pen{big, Scale};
    Box(big, 0, CounterTop - 4, CartWidth, 4, Ink.WithAlpha(120));
    Box(big, 0, CounterTop, CartWidth, 22, Mix(Wood, White, 0.18));
    Box(big, 0, CounterTop + 2, CartWidth, 3, Mix(Wood, White, 0.35));
    Box(big, 0, CounterTop + 22, CartWidth, 4, Ink);
    // Boards start at y 390 and go on until the canvas is filled, the last one running over the
    // edge if need be. Three shades repeat in turn.
    for (int i = 0; CounterTop + 26 + i * 44 < CartHeight; ++i) {
        const double y = CounterTop + 26 + i * 44;
        Box(big, 0, y, CartWidth, 44, Mix(WoodDark, Ink, 0.08 * (i % 3)));
        Box(big, 0, y, CartWidth, 2, Mix(WoodDark, Ink, 0.45));
    }
    // The runner the buy buttons hang below.
    Box(big, 0, 396, CartWidth, 20, v.cloth);
    Box(big, 0, 396, CartWidth, 3, Gold);
    Box(big, 0, 413, CartWidth, 3, Gold);
    // A carved panel under each button, with its upgrade's mark.
    const Emblem emblems[3] = {HeartEmblem, ShieldEmblem, StarEmblem};
    for (int i = 0; i < 3; ++i) {
        const double cx = 284 + 196 * i;
        RoundBox(big, cx - 84, 500, 168, 112, 8, Mix(WoodDark, Ink, 0.4));
        RoundBox(big, cx - 78, 506, 156, 100, 6, Mix(WoodDark, Wood, 0.25));
        emblems[i](pen, cx, 554, 22, Mix(Gold, WoodDark, 0.35));
    }
    // Laid over the panels as well, so their lower parts darken along with the boards.
    Gradient(big, 0, 560, CartWidth, CartHeight - 560, Ink.WithAlpha(0), Ink.WithAlpha(120), 8);
}

Canvas Cart(const Visit& v)
{
    using ShopArt::CartHeight;
    using ShopArt::CartWidth;
    // Opaque from the start, so the finished backdrop has no see-through places.
    Canvas big(CartWidth * Scale, CartHeight * Scale, Color{0, 0, 0});
    BackWall(big, v);
    WindowView(big, v);
    Shelves(big, v);
    // Lanterns come before the canopy, whose scallops then hide the tops of their cords. The sign
    // follows the canopy because its cords hang in front, and the counter follows the drapes to
    // cover their feet.
    Lantern(big, 250);
    Lantern(big, 710);
    Drapes(big, v);
    Canopy(big, v);
    Sign(big);
    Counter(big, v);
    // In the order they are added: one candle stands left, the second right, the third beside the
    // first. A visit may ask for three at most, the length of this array.
    const double candles[3] = {112, 848, 150};
    for (int i = 0; i < v.candles; ++i) Candle(big, candles[i]);
    return big.Downsampled(Scale);
}

// --- Potions --------------------------------------------------------------

struct Potion {
    Color liquid;
    Color light;  // the liquid's surface and the emblem
    Color glow;   // the hover's halo
    Emblem emblem;
};

constexpr Potion Health{{206, 30, 52}, {255, 150, 150}, {255, 120, 120, 170}, HeartEmblem};
constexpr Potion Shield{{40, 110, 220}, {160, 214, 255}, {120, 190, 255, 170}, ShieldEmblem};
constexpr Potion Damage{{232, 160, 28}, {255, 238, 150}, {255, 214, 100, 170}, StarEmblem};

// Centre and radius of the bottle's round body in final pixels. Neck, cork, brew and emblem are
// placed from them, while the hover sparkles have fixed positions.
constexpr double BodyX = 90, BodyY = 154, BodyR = 58;

// state 0 normal, 1 hover (a halo, sparkles and a brighter brew), 2 pressed
// (sunk, darkened, with a bright ring around it).
Canvas PotionCell(const Potion& p, int state)
{
    using ShopArt::PotionCellHeight;
    using ShopArt::PotionCellWidth;
    const int w = PotionCellWidth * Scale, h = PotionCellHeight * Scale;
    const double sink = state == 2 ? 8 : 0;
    // The parts of the bottle hang on cy instead of BodyY, so pressing moves them 8 pixels down
    // together.
    const double cy = BodyY + sink;
    const Color liquid = state == 1 ? Mix(p.liquid, White, 0.22) : state == 2 ? Mix(p.liquid, Ink, 0.3) : p.liquid;
    const Color light = state == 2 ? Mix(p.light, Ink, 0.2) : p.light;

    Canvas bottle(w, h);
    const ScaledPen pen{bottle, Scale};
    const Color glass{206, 226, 240, 170};
    pen.Circle(BodyX, cy, BodyR, glass);
    Box(bottle, BodyX - 16, cy - 96, 32, 50, glass);
    RoundBox(bottle, BodyX - 22, cy - 104, 44, 12, 5, Color{220, 236, 246, 220});
    RoundBox(bottle, BodyX - 13, cy - 126, 26, 26, 5, Color{150, 104, 62});

    // The brew fills the body up to a gently rippled line.
    Canvas brew(w, h);
    // Six pixels smaller than the body, which leaves a rim of bare glass around the brew.
    ScaledPen{brew, Scale}.Circle(BodyX, cy, BodyR - 6, liquid);
    const double surface = cy - 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The ripple is 2.5 pixels high and repeats every 360 / 9 = 40 final pixels. With the
            // surface at 130, x = 10 gives sin 90 = 1 and a line at 132.5, so enlarged rows 0 to
            // 264 are cleared in that column.
            const double line = surface + 2.5 * ArtMath::SinDeg(x / static_cast<double>(Scale) * 9.0);
            if (y < line * Scale) brew.Set(x, y, Transparent);
        }
    }
    Canvas shine(w, h);
    // Plain bars across the whole cell. Clipping them to the brew after its top is cut gives the
    // light one its rippled edge and the dark one the curve of the bottle.
    Box(shine, 0, surface - 4, PotionCellWidth, 7, light);
    Box(shine, 0, cy + 30, PotionCellWidth, 40, Mix(liquid, Ink, 0.3));
    PaintOps::ClipOver(brew, shine);
    Canvas mark(w, h);
    const ScaledPen mpen{mark, Scale};
    // The same emblem twice, 21 in ink and then 17 in colour, leaves a dark rim around the mark.
    p.emblem(mpen, BodyX, cy + 10, 21, Ink);
    p.emblem(mpen, BodyX, cy + 10, 17, state == 1 ? White : light);
    for (const Point b : {Point{BodyX + 30, cy + 26}, Point{BodyX - 34, cy + 14}, Point{BodyX + 22, cy - 6}}) {
        mpen.Circle(b.x, b.y, 3, White.WithAlpha(110));
    }
    brew = PaintOps::Over(mark, brew);
    bottle = PaintOps::Over(brew, bottle);

    // Reflections lie on the glass, so they are added after the brew has been merged in. pen was
    // made before that assignment and must still reach bottle, so bottle has to remain the same
    // variable.
    pen.Ellipse(BodyX - 30, cy - 18, 7, 17, White.WithAlpha(170));
    pen.Circle(BodyX - 22, cy - 40, 3.5, White.WithAlpha(200));
    pen.Line(BodyX - 9, cy - 92, BodyX - 9, cy - 54, 3, White.WithAlpha(130));
    Box(bottle, BodyX - 13, cy - 116, 26, 3, Color{110, 72, 40});
    // Outlines the finished bottle before it meets the cell, so the halo, sparkles and pressed
    // rings get no ink edge of their own.
    PaintOps::InkOutline(bottle, 3.0 * Scale, Ink);

    Canvas cell(w, h);
    const ScaledPen cpen{cell, Scale};
    if (state == 1) {
        // BodyY will do here in place of cy, since the bottle sinks only in state 2.
        cpen.Glow(BodyX, BodyY - 10, 88, p.glow, 16);
    }
    cell = PaintOps::Over(bottle, cell);
    if (state == 1) {
        for (const Point s : {Point{26, 70}, Point{156, 92}, Point{30, 196}, Point{152, 206}, Point{138, 30}}) {
            cpen.Sparkle(s.x, s.y, 11, Color{255, 246, 200});
            cpen.Circle(s.x, s.y, 2, White);
        }
    }
    if (state == 2) {
        cpen.Ring(BodyX, cy, BodyR + 10, BodyR + 16, White.WithAlpha(210));
        cpen.Ring(BodyX, cy, BodyR + 16, BodyR + 19, p.glow);
    }
    Canvas small = cell.Downsampled(Scale);
    // PotionSheet pastes the cells without a gap, so an empty pixel around each keeps neighbouring
    // states from touching.
    small.ClearBorder(1);
    return small;
}

Canvas PotionSheet(const Potion& p)
{
    Canvas sheet(3 * ShopArt::PotionCellWidth, ShopArt::PotionCellHeight);
    // The column is the state: normal, hover, pressed from left to right.
    for (int state = 0; state < 3; ++state) sheet.Paste(PotionCell(p, state), state * ShopArt::PotionCellWidth, 0);
    return sheet;
}

ButtonArt::Style Plated(Color plate)
{
    // Only the plate colour is set; the other settings keep ButtonArt's defaults.
    ButtonArt::Style style;
    style.plate = plate;
    return style;
}

} // namespace

Canvas ShopArt::Cart1() { return Cart(Visits[0]); }
Canvas ShopArt::Cart2() { return Cart(Visits[1]); }
Canvas ShopArt::Cart3() { return Cart(Visits[2]); }

Canvas ShopArt::HealthPotion() { return PotionSheet(Health); }
Canvas ShopArt::ShieldPotion() { return PotionSheet(Shield); }
Canvas ShopArt::DamagePotion() { return PotionSheet(Damage); }

Canvas ShopArt::HealthButton() { return ButtonArt::Sheet("HEALTH UP", ButtonCellWidth, ButtonCellHeight, Plated({120, 26, 44})); }
Canvas ShopArt::ShieldButton() { return ButtonArt::Sheet("SHIELD UP", ButtonCellWidth, ButtonCellHeight, Plated({32, 60, 140})); }
Canvas ShopArt::DamageButton() { return ButtonArt::Sheet("DAMAGE UP", ButtonCellWidth, ButtonCellHeight, Plated({124, 84, 20})); }

Canvas ShopArt::Spells()
{
    // The lit row of the level's spell icons, side by side.
    const Canvas icons = HudArt::SpellIcons();
    Canvas c(SpellsWidth, SpellsHeight);
    for (int y = 0; y < SpellsHeight; ++y) {
        // Starting SpellCell pixels down skips the sheet's first row. SpellsHeight must not exceed
        // SpellCell, or the copy would run past the lit row.
        for (int x = 0; x < SpellsWidth; ++x) c.Set(x, y, icons.At(x, HudArt::SpellCell + y));
    }
    // The arrows get an enlarged layer of their own, so only they are shrunk and the icons are
    // copied pixel for pixel.
    Canvas arrows(SpellsWidth * Scale, SpellsHeight * Scale);
    const ScaledPen pen{arrows, Scale};
    for (int i = 0; i < 4; ++i) {
        // The arrow's middle, the same spot in each of the four cells. Its tip is at y 24 - 16 =
        // 8, which leaves room above for the 2.5-pixel outline.
        const double x = i * HudArt::SpellCell + 104, y = 24;
        const std::vector<Point> arrow = {{x, y - 16}, {x + 15, y + 2}, {x + 6, y + 2}, {x + 6, y + 16},
                                          {x - 6, y + 16}, {x - 6, y + 2}, {x - 15, y + 2}};
        pen.Polygon(arrow, Color{120, 230, 110});
    }
    PaintOps::InkOutline(arrows, 2.5 * Scale, Ink);
    return PaintOps::Over(arrows.Downsampled(Scale), c);
}
