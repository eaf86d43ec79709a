/*
 * Paints three kinds of shot, water, lightning and fire, as sheet rows of three animation frames,
 * each a round head with a trail to its right. Sheet hands a row's painter and a frame number to
 * DrawCell, which runs it on an enlarged canvas, shrinks the result and returns a cell to paste.
 * The painters share no changing state and layer from back to front, so the order of their calls
 * decides what stays visible.
 */
#include "SkullyShotArt.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "ArtMath.h"
#include "CreatureKit.h"
#include "Lcg.h"

namespace {

using CreatureKit::Pen;

constexpr int Scale = 2;   // drawn at twice the cell size and shrunk, for smooth edges
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest-texel sampling)
// Trail ends are mostly plain cell x values such as 118, not offsets from HX, so moving the head
// stretches or shortens the trail.
constexpr double HX = SkullyShotArt::HeadX, HY = SkullyShotArt::HeadY;

constexpr Color FireRed{206, 44, 20};
constexpr Color FireOrange{255, 122, 30};
constexpr Color FireYellow{255, 212, 72};
constexpr Color WaterBlue{60, 140, 255};
constexpr Color WaterLight{140, 200, 255};
constexpr Color WaterDeep{22, 60, 150};
constexpr Color BoltYellow{255, 240, 80};
constexpr Color BoltViolet{170, 170, 255};
constexpr Color WhiteHot{255, 252, 228};

// A round head at (x, y) of radius r drawn out to a point at (tipX, tipY)
// behind it, on its right.
void Teardrop(const Pen& pen, double x, double y, double r, double tipX, double tipY, Color col)
{
    // The tail's base spans the full diameter a little left of centre, 3.6 pixels for r = 18, so
    // it overlaps the circle without a gap.
    pen.Circle(x, y, r, col);
    pen.Polygon({{x - r * 0.2, y - r}, {tipX, tipY}, {x - r * 0.2, y + r}}, col);
}

void Fireball(const Pen& pen, int k)
{
    // k picks the row and must be 0 to 2. The tips reuse its offsets differently to flicker apart:
    // for k = 1 the red, orange and yellow tips sit at x = 124, 95 and 77.
    static constexpr double flicker[3][3] = {{0, 5, -4}, {4, -3, 5}, {-4, 4, 0}};
    const double* f = flicker[k];
    pen.Glow(HX + 10, HY, 44, FireOrange.WithAlpha(150), 6);
    Teardrop(pen, HX, HY, 18, 120 + f[0], HY + f[1], FireRed);
    // Tongues above and below licking back, then the hotter core.
    Teardrop(pen, HX + 6, HY - 10, 9, 100 + f[2], HY - 20 + f[0] / 2, FireRed);
    Teardrop(pen, HX + 6, HY + 10, 9, 104 - f[1], HY + 20 + f[2] / 2, FireRed);
    Teardrop(pen, HX - 1, HY, 14, 98 + f[1], HY + f[2] / 2, FireOrange);
    Teardrop(pen, HX - 2, HY, 10, 72 + f[2], HY, FireYellow);
    pen.Circle(HX - 3, HY, 6.5, WhiteHot);
    // Embers shed behind, drifting back frame by frame.
    for (int i = 0; i < 3; ++i) {
        const double x = 96.0 + 9.0 * i + 4.0 * k;
        const double y = HY + (i == 1 ? -14.0 : 12.0) + 2.0 * (k - 1);
        pen.Circle(x, y, 3.0 - 0.6 * i, FireYellow.WithAlpha(220));
    }
}

void WaterOrb(const Pen& pen, int k)
{
    // Width loses what height gains: the rim's radii go 17 x 16, 15.5 x 17.5, 18.5 x 14.5.
    const double wobble = k == 1 ? 1.5 : (k == 2 ? -1.5 : 0.0);
    pen.Glow(HX, HY, 32, WaterBlue.WithAlpha(120), 5);
    // A translucent streak of spray narrowing behind the orb.
    pen.Polygon({{HX, HY - 14}, {118, HY - 3 + wobble}, {118, HY + 3 + wobble}, {HX, HY + 14}}, WaterLight.WithAlpha(110));
    pen.Polygon({{HX, HY - 8}, {96, HY - 1 + wobble}, {96, HY + 1 + wobble}, {HX, HY + 8}}, WaterLight.WithAlpha(150));
    for (int i = 0; i < 4; ++i) {
        // Three steps of 5 equal the spacing of 15, so on repeating, drops keep moving evenly in
        // x.
        const double x = 60.0 + 15.0 * i + 5.0 * k;
        const double y = HY + (i % 2 == 0 ? -1.0 : 1.0) * (6.0 + 2.0 * i) + wobble;
        const double r = 5.0 - 0.8 * i;
        pen.Circle(x, y, r, WaterDeep);
        pen.Circle(x, y, r - 1.4, WaterBlue);
    }
    pen.Ellipse(HX, HY, 17 - wobble, 16 + wobble, WaterDeep);
    pen.Ellipse(HX, HY, 14.5 - wobble, 13.5 + wobble, WaterBlue);
    pen.Ellipse(HX - 2, HY - 4, 9, 6.5, WaterLight);
    pen.Ellipse(HX - 5, HY - 6, 4.5, 3, Color{236, 248, 255});
}

void LightningBall(const Pen& pen, int k)
{
    pen.Glow(HX, HY, 36, BoltViolet.WithAlpha(160), 6);
    // Forked streaks trailing back, re-struck every frame.
    for (int j = 0; j < 3; ++j) {
        // Each streak and frame has its own fixed seed, so bolts differ yet redraw identically.
        Lcg random(static_cast<std::uint32_t>(211 + 17 * k + 5 * j));
        const double baseY = HY + 10.0 * (j - 1);
        std::vector<Point> points = {{HX + 6, HY + 4.0 * (j - 1)}};
        for (int i = 1; i <= 5; ++i) {
            const double swing = (i % 2 == 0 ? 1.0 : -1.0) * (3 + random.Next(5));
            points.push_back({HX + 6 + 14.0 * i + random.Next(4), baseY + swing + 2.0 * (j - 1) * i});
        }
        // Each pass covers the whole streak before a thinner one starts, keeping joints from
        // hiding the bright core.
        for (const auto& [thickness, col] : {std::pair{6.5, BoltViolet.WithAlpha(110)}, std::pair{3.6, BoltViolet},
                                             std::pair{1.8, BoltYellow}}) {
            for (std::size_t i = 1; i < points.size(); ++i) pen.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, thickness, col);
        }
    }
    pen.Circle(HX, HY, 15, BoltViolet);
    pen.Circle(HX, HY, 11, BoltYellow);
    pen.Circle(HX - 1, HY, 6.5, Color{255, 255, 236});
    for (int i = 0; i < 3; ++i) {
        // Three turns of 40 degrees match the 120 between sparkles, closing the loop.
        const double a = 120.0 * i + 40.0 * k + 100.0;
        pen.Sparkle(HX + 19 * ArtMath::CosDeg(a), HY + 19 * ArtMath::SinDeg(a), 6, Color{255, 255, 220});
    }
}

Canvas DrawCell(void (*draw)(const Pen&, int), int k)
{
    Canvas big(SkullyShotArt::Cell * Scale, SkullyShotArt::Cell * Scale);
    draw(Pen{{big, Scale}}, k);
    Canvas cell = big.Downsampled(Scale);
    // Cleared after shrinking, so Margin counts final cell pixels.
    cell.ClearBorder(Margin);
    return cell;
}

} // namespace

Canvas SkullyShotArt::Sheet()
{
    // The order here sets the sheet's rows; a missing entry would be a null pointer and still get
    // called.
    void (*const rows[Rows])(const Pen&, int) = {WaterOrb, LightningBall, Fireball};
    Canvas sheet(Columns * Cell, Rows * Cell);
    for (int r = 0; r < Rows; ++r) {
        // Frames fill columns 1 to 3; nothing is pasted into column 0.
        for (int k = 0; k < 3; ++k) sheet.Paste(DrawCell(rows[r], k), (1 + k) * Cell, r * Cell);
    }
    return sheet;
}
