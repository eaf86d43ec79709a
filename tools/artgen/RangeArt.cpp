/*
 * Paints the practice yard from back to front on a canvas twice the final size, then shrinks it
 * once at the end. The helpers share that one canvas and take positions in final pixels, scaling
 * them through a pen or a box helper. Later layers hide parts of earlier ones, so the order of the
 * calls is part of the picture. The back button is built separately from a shared button sheet.
 */
#include "RangeArt.h"

#include <cstdint>

#include "ButtonArt.h"
#include "Lcg.h"
#include "PaintOps.h"
#include "ScaledPen.h"

namespace {

// The pens, the boxes and the final shrink must all use this same factor, or the picture comes out
// at the wrong size.
constexpr int Scale = 2;
constexpr Color Ink{26, 16, 36};
constexpr Color Post{96, 64, 40};
constexpr Color PostLight{140, 98, 62};
constexpr double Horizon = 250;
// The posts' feet at row 300 are also where the lane starts, so moving FenceBottom moves the lane,
// the grass and the target stands with it.
constexpr double FenceTop = 236, FenceBottom = 300;

using PaintOps::Mix;

// Takes final pixels and cuts to whole canvas pixels after scaling, so at Scale 2 half pixels
// survive: 10.5 becomes 21.
void Box(Canvas& c, double x, double y, double w, double h, Color col)
{
    c.Rect(static_cast<int>(x * Scale), static_cast<int>(y * Scale), static_cast<int>(w * Scale),
           static_cast<int>(h * Scale), col);
}

void Sky(Canvas& big)
{
    const ScaledPen pen{big, Scale};
    big.VerticalGradient(0, 0, big.Width(), static_cast<int>(Horizon * Scale), Color{22, 26, 70}, Color{226, 138, 96}, 14);
    Lcg random(71);
    for (int i = 0; i < 50; ++i) {
        const double x = random.Next(RangeArt::BackdropWidth);
        const double y = random.Next(120);
        pen.Circle(x, y, 1.0 + random.Next(3) * 0.4, Color{236, 236, 255, static_cast<std::uint8_t>(120 + random.Next(120))});
    }
    pen.Glow(690, 130, 70, Color{255, 236, 200, 90}, 14);
    pen.Circle(690, 130, 26, Color{250, 240, 214});
    // Both ridges close along Horizon, the row where the ground begins, so no strip of sky shows
    // between them.
    pen.Polygon({{0, 210}, {120, 176}, {260, 206}, {400, 170}, {560, 214}, {700, 182}, {860, 204}, {960, 186}, {960, Horizon},
                 {0, Horizon}},
                Color{64, 52, 92});
    pen.Polygon({{0, 232}, {160, 214}, {330, 236}, {520, 220}, {700, 238}, {960, 222}, {960, Horizon}, {0, Horizon}},
                Color{44, 40, 70});
}

void Ground(Canvas& big)
{
    const ScaledPen pen{big, Scale};
    big.VerticalGradient(0, static_cast<int>(Horizon * Scale), big.Width(), big.Height() - static_cast<int>(Horizon * Scale),
                         Color{70, 104, 58}, Color{44, 74, 40}, 10);
    // The trodden lane the mage practises on, and its chalk lines.
    pen.Polygon({{300, FenceBottom}, {660, FenceBottom}, {900, 640}, {60, 640}}, Color{122, 104, 74});
    // Inset from the darker shape below it by 14 pixels at the fence and 20 at the bottom, which
    // leaves a worn rim on both sides.
    pen.Polygon({{314, FenceBottom}, {646, FenceBottom}, {880, 640}, {80, 640}}, Color{138, 118, 84});
    for (int i = 0; i < 6; ++i) {
        const double y = FenceBottom + 20 + i * 58;
        const double t = (y - FenceBottom) / (640 - FenceBottom);
        // Follows the inner lane's slanted sides, which spread by 234 pixels over the full depth.
        // The first line, at y 320, has t of about 0.06 and runs from about 300 to 660 before the
        // 10 pixel inset.
        const double left = 314 - 234 * t, right = 646 + 234 * t;
        pen.Line(left + 10, y, right - 10, y, 2.5 + t * 2, Color{226, 220, 196, 110});
    }
    Lcg random(83);
    for (int i = 0; i < 140; ++i) {
        const double x = random.Next(RangeArt::BackdropWidth);
        const double y = FenceBottom + random.Next(340);
        const double t = (y - FenceBottom) / (640 - FenceBottom);
        // Uses the outer lane's edges, 300 to 60 and 660 to 900, and tests only the root of a
        // tuft. Skipped tufts are not replaced, so fewer than 140 may appear.
        if (x > 300 - 240 * t && x < 660 + 240 * t) continue;  // the lane stays bare
        const double h = 4 + 6 * t;
        pen.Line(x, y, x - 2, y - h, 1.5, Color{96, 140, 70});
        pen.Line(x + 3, y, x + 5, y - h * 0.8, 1.5, Color{84, 126, 62});
    }
}

// A round straw target on a stand, seen over the fence.
void Target(Canvas& big, double x, double y)
{
    const ScaledPen pen{big, Scale};
    pen.Line(x - 20, y + 20, x - 28, FenceBottom - 10, 6, Post);
    pen.Line(x + 20, y + 20, x + 28, FenceBottom - 10, 6, Post);
    // Discs go from largest to smallest, each leaving a ring of the one before: 3 pixels of ink,
    // then bands 9, 9, 10 and 8 wide around the centre.
    pen.Circle(x, y, 44, Ink);
    pen.Circle(x, y, 41, Color{226, 200, 130});
    pen.Circle(x, y, 32, Color{196, 52, 52});
    pen.Circle(x, y, 23, Color{240, 232, 210});
    pen.Circle(x, y, 13, Color{196, 52, 52});
    pen.Circle(x, y, 5, Color{255, 220, 90});
    pen.Line(x + 16, y - 26, x + 44, y - 52, 3, Color{120, 84, 50});
}

void Fence(Canvas& big)
{
    const ScaledPen pen{big, Scale};
    for (const double y : {FenceTop + 16, FenceTop + 42}) {
        // One pixel taller than the rail at the top and the bottom, so an ink line remains once
        // the rail covers the middle.
        Box(big, 0, y - 1, RangeArt::BackdropWidth, 12, Ink);
        Box(big, 0, y, RangeArt::BackdropWidth, 10, Post);
        Box(big, 0, y, RangeArt::BackdropWidth, 3, PostLight);
    }
    for (int i = 0; i * 80 <= RangeArt::BackdropWidth; ++i) {
        const double x = 20 + i * 80;
        Box(big, x - 8, FenceTop - 2, 16, FenceBottom - FenceTop + 2, Ink);
        Box(big, x - 6, FenceTop, 12, FenceBottom - FenceTop, Post);
        Box(big, x - 6, FenceTop, 4, FenceBottom - FenceTop, PostLight);
        pen.Polygon({{x - 8, FenceTop}, {x, FenceTop - 10}, {x + 8, FenceTop}}, Ink);
    }
}

// A plank with writing on it, centred on cx.
void Board(Canvas& big, double cx, double y, double w, double h, const char* text, int textScale)
{
    big.RoundedRect(static_cast<int>((cx - w / 2) * Scale), static_cast<int>(y * Scale), static_cast<int>(w * Scale),
                    static_cast<int>(h * Scale), 8 * Scale, Ink);
    big.RoundedRect(static_cast<int>((cx - w / 2 + 3) * Scale), static_cast<int>((y + 3) * Scale),
                    static_cast<int>((w - 6) * Scale), static_cast<int>((h - 6) * Scale), 6 * Scale, Color{186, 140, 88});
    // Centres lettering 7 * textScale rows high: a board at y 14, 50 high with text scale 4,
    // leaves 11 rows above, so the text starts at row 25, canvas row 50.
    const int top = static_cast<int>((y + (h - 7 * textScale) / 2) * Scale);
    // The pale copy, two pixels right and down, must come first so that the dark letters stay
    // whole on top.
    big.TextCentered(static_cast<int>(cx * Scale) + 2 * Scale, top + 2 * Scale, text, textScale * Scale, Color{236, 206, 150});
    big.TextCentered(static_cast<int>(cx * Scale), top, text, textScale * Scale, Color{64, 34, 20});
}

void Hint(Canvas& big, double y, const char* text)
{
    // The translucent band lets the scene show through; with text 14 rows high, the offset of 6
    // leaves 6 rows free on either side.
    Box(big, 0, y, RangeArt::BackdropWidth, 26, Color{10, 8, 20, 170});
    big.TextCentered(480 * Scale + 2 * Scale, static_cast<int>((y + 6) * Scale) + 2 * Scale, text, 2 * Scale, Ink);
    big.TextCentered(480 * Scale, static_cast<int>((y + 6) * Scale), text, 2 * Scale, Color{244, 236, 214});
}

} // namespace

Canvas RangeArt::Backdrop()
{
    Canvas big(BackdropWidth * Scale, BackdropHeight * Scale, Color{0, 0, 0});
    Sky(big);
    Target(big, 130, 196);
    Target(big, 836, 204);
    // Must follow the targets: their stands reach down to row 290, and the ground covers them from
    // row 250. The fence comes next and stands in front of both.
    Ground(big);
    Fence(big);
    Board(big, 480, 14, 360, 50, "SHOOTING RANGE", 4);
    Hint(big, 72, "1  AN EYE     2  A DOG     9  START AGAIN");
    Hint(big, 608, "WASD MOVE   SPACE DASH   U J I K CAST");
    return big.Downsampled(Scale);
}

Canvas RangeArt::BackButton() { return ButtonArt::Sheet("BACK", BackCellWidth, BackCellHeight); }
