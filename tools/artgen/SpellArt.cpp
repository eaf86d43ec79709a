/*
 * Paints the spell sheet and the small particle images from plain shapes. Sheet walks a table that
 * pairs a flight painter with a fizzle painter for each spell, and DrawCell runs one painter for
 * one frame on an enlarged canvas, shrinks it and hands back a finished cell to paste. The
 * painters share no state beyond constants: they work in cell units through a ScaledPen, and later
 * shapes cover earlier ones, so the order of calls sets the layering. Random shapes come from
 * fixed or frame-derived seeds.
 */
#include "SpellArt.h"

#include <cstdint>
#include <vector>

#include "ArtMath.h"
#include "Lcg.h"
#include "ScaledPen.h"

namespace {

// Canvas size, pen and Downsampled must agree on this factor. The particle canvases are a literal
// 64, which is 32 * Scale, so they have to change along with it.
constexpr int Scale = 2;
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest sampling)
// The head sits right of the cell's centre to leave room on the left for the trail; MidY is half
// of the 64-pixel cell.
constexpr double HeadX = 40.0, MidY = 32.0;

constexpr Color LightCore{255, 250, 215};
constexpr Color LightGlow{255, 240, 170};
constexpr Color FireRed{206, 44, 20};
constexpr Color FireOrange{255, 122, 30};
constexpr Color FireYellow{255, 212, 72};
constexpr Color WaterBlue{60, 140, 255};
constexpr Color WaterLight{140, 200, 255};
constexpr Color WaterDeep{22, 60, 150};
constexpr Color BoltYellow{255, 240, 80};
constexpr Color BoltViolet{170, 170, 255};

// Clamps before narrowing, because a bare cast would wrap: 256 would become 0, fully clear.
std::uint8_t Alpha(int a) { return static_cast<std::uint8_t>(a < 0 ? 0 : (a > 255 ? 255 : a)); }

// A round head at (x, y) of radius r narrowing to a point at (tipX, tipY).
void Teardrop(const ScaledPen& pen, double x, double y, double r, double tipX, double tipY, Color col)
{
    pen.Circle(x, y, r, col);
    // The wide end always sits at x + 0.2 r and does not turn toward the tip, so the tip should
    // lie to the left. Fireball's outer layer in frame 0 has its base at x 42.4, y 20 to 44, and
    // its tip at (4, 36).
    pen.Polygon({{x + r * 0.2, y - r}, {tipX, tipY}, {x + r * 0.2, y + r}}, col);
}

void LightOrb(const ScaledPen& pen, int k)
{
    pen.Polygon({{HeadX, MidY - 7}, {4, MidY}, {HeadX, MidY + 7}}, LightGlow.WithAlpha(90));
    pen.Polygon({{HeadX, MidY - 4}, {14, MidY}, {HeadX, MidY + 4}}, LightCore.WithAlpha(150));
    pen.Glow(HeadX, MidY, 20, LightGlow.WithAlpha(180));
    for (int i = 0; i < 8; ++i) {
        // Three frames of 15 degrees add up to the 45 between rays, so the loop closes: a fourth
        // frame would put ray i where ray i + 1 stood in frame 0, with the same length, since i +
        // 3 and i + 1 have the same parity.
        const double a = 45.0 * i + 15.0 * k;
        const double r = (i + k) % 2 == 0 ? 18.0 : 13.0;
        pen.Line(HeadX + 8 * ArtMath::CosDeg(a), MidY + 8 * ArtMath::SinDeg(a), HeadX + r * ArtMath::CosDeg(a),
                 MidY + r * ArtMath::SinDeg(a), 2.2, LightGlow);
    }
    pen.Circle(HeadX, MidY, 9.5 + 0.5 * (k % 2), LightCore);
    pen.Circle(HeadX, MidY, 6, Color{255, 255, 255});
}

void Fireball(const ScaledPen& pen, int k)
{
    // One row per flight frame, so k must stay within 0 to 2. Each layer picks different entries,
    // which keeps the tips from moving in step: in frame 1 the red tip is at (7, 30) and the
    // orange one at (10, 34).
    static constexpr double flicker[3][3] = {{0, 4, -3}, {3, -2, 4}, {-3, 3, 0}};
    pen.Glow(HeadX, MidY, 22, FireOrange.WithAlpha(150));
    Teardrop(pen, HeadX, MidY, 12, 4 + flicker[k][0], MidY + flicker[k][1], FireRed);
    // Two tongues above and below licking backward.
    Teardrop(pen, HeadX - 5, MidY - 6, 6, 12 + flicker[k][2], MidY - 9 + flicker[k][0] / 2, FireRed);
    Teardrop(pen, HeadX - 5, MidY + 6, 6, 14 - flicker[k][1], MidY + 9 + flicker[k][2] / 2, FireRed);
    Teardrop(pen, HeadX + 1, MidY, 9.5, 12 + flicker[k][1], MidY + flicker[k][2] / 2, FireOrange);
    Teardrop(pen, HeadX + 2, MidY, 6.5, 22 + flicker[k][2], MidY, FireYellow);
    pen.Circle(HeadX + 3, MidY, 3.5, Color{255, 250, 210});
}

void Droplet(const ScaledPen& pen, int k)
{
    // Added to the height and taken from the width, so the drop seems to keep its volume: 12 by
    // 12, then 11 by 13, then 13 by 11. The tail polygons use the same value to stay joined to the
    // body.
    const double wobble = k == 1 ? 1.0 : (k == 2 ? -1.0 : 0.0);
    // Outline first, then the water in two shades and a highlight.
    pen.Ellipse(HeadX, MidY, 12 - wobble, 12 + wobble, WaterDeep);
    pen.Polygon({{HeadX, MidY - 12 - wobble}, {9, MidY}, {HeadX, MidY + 12 + wobble}}, WaterDeep);
    pen.Ellipse(HeadX, MidY, 10 - wobble, 10 + wobble, WaterBlue);
    pen.Polygon({{HeadX, MidY - 10 - wobble}, {12, MidY}, {HeadX, MidY + 10 + wobble}}, WaterBlue);
    pen.Ellipse(HeadX + 1, MidY - 3, 6, 4.5, WaterLight);
    pen.Ellipse(HeadX + 4, MidY - 5, 2.8, 1.8, Color{240, 250, 255});
    // Little drops shed behind, moving back frame by frame.
    for (int i = 0; i < 2; ++i) {
        const double x = 8.0 - 3.0 * k + 10.0 * i;
        const double y = MidY + (i == 0 ? 6 : -5);
        pen.Circle(x, y, 2.6, WaterDeep);
        pen.Circle(x, y, 1.8, WaterBlue);
    }
}

void Bolt(const ScaledPen& pen, int k)
{
    // Each frame gets its own seed (101, 108, 115), so the zigzag jumps between frames yet repeats
    // on every run.
    Lcg random(static_cast<std::uint32_t>(101 + 7 * k));
    std::vector<Point> points;
    for (int i = 0; i <= 6; ++i) {
        const double x = 6.0 + 8.0 * i;
        // Both ends stay on the middle line; the bends between alternate, odd ones up and even
        // ones down.
        const double swing = i == 0 || i == 6 ? 0.0 : (i % 2 == 0 ? 1.0 : -1.0) * (5 + random.Next(5));
        points.push_back({x, MidY + swing});
    }
    points.push_back({58, MidY});
    pen.Glow(50, MidY, 14, BoltViolet.WithAlpha(160));
    // The whole path is drawn once per layer, widest first. Going segment by segment would let the
    // next segment's violet cover the yellow core at each joint.
    for (const auto& [thickness, col] : {std::pair{8.0, BoltViolet.WithAlpha(110)}, std::pair{4.5, BoltViolet},
                                         std::pair{2.4, BoltYellow}}) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            pen.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, thickness, col);
        }
    }
    // A short fork off one bend.
    const Point& bend = points[static_cast<std::size_t>(2 + k)];
    pen.Line(bend.x, bend.y, bend.x - 6, bend.y + (bend.y > MidY ? 8 : -8), 2.0, BoltYellow);
    pen.Circle(56, MidY, 4, Color{255, 255, 230});
}

// Pieces flying apart from the head: d 0 is the first fizzle frame, 1 the last.
void Fizzle(const ScaledPen& pen, int d, Color bright, Color dim, std::uint32_t seed)
{
    // Both frames of a spell use the same seed and draw numbers in the same order, so each piece
    // keeps its angle and only moves 8 further out. A draw made in just one frame would scatter
    // the pieces anew.
    Lcg random(seed);
    const int alpha = d == 0 ? 230 : 130;
    pen.Glow(HeadX - 4, MidY, 14 - 4 * d, bright.WithAlpha(Alpha(alpha / 2)));
    pen.Ring(HeadX - 4, MidY, 9 + 6 * d, 11 + 6 * d, bright.WithAlpha(Alpha(alpha - 60)));
    for (int i = 0; i < 7; ++i) {
        const double a = 360.0 * i / 7 + random.Next(30);
        const double r = 8.0 + 8.0 * d + random.Next(5);
        const double size = (d == 0 ? 3.4 : 2.2) - random.Next(2) * 0.6;
        pen.Circle(HeadX - 4 + r * ArtMath::CosDeg(a), MidY + r * ArtMath::SinDeg(a), size,
                   (i % 2 == 0 ? bright : dim).WithAlpha(Alpha(alpha)));
    }
    if (d == 0) pen.Circle(HeadX - 4, MidY, 4, bright.WithAlpha(200));
}

// Smoke and embers for the fire's end.
void FireFizzle(const ScaledPen& pen, int d)
{
    const int alpha = d == 0 ? 170 : 80;
    // Smoke goes down before the embers so that Fizzle's pieces stay visible on top; the puffs
    // spread from 5 to 10 pixels out while growing and fading.
    for (int i = 0; i < 4; ++i) {
        const double a = 90.0 * i + 45.0;
        const double r = 5.0 + 5.0 * d;
        pen.Circle(HeadX - 4 + r * ArtMath::CosDeg(a), MidY + r * ArtMath::SinDeg(a), 7 + 2 * d,
                   Color{110, 100, 100, Alpha(alpha)});
    }
    Fizzle(pen, d, FireYellow, FireOrange, 57);
}

// Water's end: a burst ring of drops around a flattening splash.
void WaterFizzle(const ScaledPen& pen, int d)
{
    pen.Ellipse(HeadX - 4, MidY, 8 - 3 * d, 5 - 2 * d, WaterBlue.WithAlpha(Alpha(d == 0 ? 220 : 120)));
    Fizzle(pen, d, WaterLight, WaterBlue, 61);
}

Canvas DrawCell(void (*draw)(const ScaledPen&, int), int k)
{
    Canvas big(SpellArt::Cell * Scale, SpellArt::Cell * Scale);
    draw(ScaledPen{big, Scale}, k);
    Canvas cell = big.Downsampled(Scale);
    // Done after shrinking, because Margin counts cell pixels, not enlarged ones.
    cell.ClearBorder(Margin);
    return cell;
}

// Binds colours and seed so that the shared Fizzle fits the two-argument painter type DrawCell
// takes.
void LightFizzle(const ScaledPen& pen, int d) { Fizzle(pen, d, LightCore, LightGlow, 53); }
void BoltFizzle(const ScaledPen& pen, int d)
{
    // Broken bits of the bolt and sparks.
    const int alpha = d == 0 ? 230 : 130;
    for (int i = 0; i < 3; ++i) {
        const double x = 14.0 + 14.0 * i - 2.0 * d;
        // The bits drift apart, from 4 pixels off the middle line to 8.
        const double y = MidY + (i % 2 == 0 ? -4 : 4) * (1 + d);
        pen.Line(x, y, x + 7, y + (i % 2 == 0 ? 5 : -5), 2.2, BoltYellow.WithAlpha(Alpha(alpha)));
    }
    Fizzle(pen, d, BoltYellow, BoltViolet, 59);
}

// A soft round particle: a glow fading out to the edge and a brighter core.
Canvas SoftDot(Color glow, Color core)
{
    // Pen coordinates run from 0 to 32 here; the glow's radius of 15 about 16 stops a pixel short
    // of the edge.
    Canvas big(64, 64);
    ScaledPen pen{big, Scale};
    pen.Glow(16, 16, 15, glow, 8);
    pen.Circle(16, 16, 5, core);
    return big.Downsampled(Scale);
}

Canvas Star(Color outer, Color inner)
{
    Canvas big(64, 64);
    ScaledPen pen{big, Scale};
    pen.Glow(16, 16, 11, outer.WithAlpha(150), 6);
    pen.Sparkle(16, 16, 15, outer);
    pen.Sparkle(16, 16, 9, inner);
    return big.Downsampled(Scale);
}

} // namespace

Canvas SpellArt::Sheet()
{
    struct Row {
        void (*flight)(const ScaledPen&, int);
        void (*fizzle)(const ScaledPen&, int);
    };
    // The order here is the row order on the sheet.
    const Row rows[Rows] = {{LightOrb, LightFizzle}, {Fireball, FireFizzle}, {Droplet, WaterFizzle}, {Bolt, BoltFizzle}};
    Canvas sheet(Columns * Cell, Rows * Cell);
    for (int r = 0; r < Rows; ++r) {
        // Bolt's frame 1, for example, lands at x (3 + 1) * 64 = 256, y 3 * 64 = 192.
        for (int k = 0; k < 3; ++k) sheet.Paste(DrawCell(rows[r].flight, k), (3 + k) * Cell, r * Cell);
        for (int d = 0; d < 2; ++d) sheet.Paste(DrawCell(rows[r].fizzle, d), (6 + d) * Cell, r * Cell);
    }
    return sheet;
}

Canvas SpellArt::LightParticle() { return SoftDot(LightGlow.WithAlpha(230), Color{255, 255, 240}); }
Canvas SpellArt::FireParticle() { return SoftDot(FireOrange.WithAlpha(230), FireYellow); }
Canvas SpellArt::WaterParticle() { return SoftDot(WaterBlue.WithAlpha(230), WaterLight); }
Canvas SpellArt::LightningParticle() { return Star(BoltYellow, Color{255, 255, 225}); }
Canvas SpellArt::MagicParticle() { return Star(Color{200, 120, 255}, Color{250, 220, 255}); }
Canvas SpellArt::SparkParticle() { return Star(Color{220, 230, 255}, Color{255, 255, 255}); }
Canvas SpellArt::DustParticle() { return SoftDot(Color{170, 150, 120, 200}, Color{200, 185, 160, 200}); }
Canvas SpellArt::HurtParticle() { return Star(Color{230, 40, 40}, Color{255, 170, 150}); }
Canvas SpellArt::SoulParticle() { return SoftDot(Color{120, 70, 170, 220}, Color{210, 190, 255}); }

Canvas SpellArt::ShieldParticle()
{
    Canvas big(64, 64);
    ScaledPen pen{big, Scale};
    pen.Glow(16, 16, 15, Color{90, 220, 255, 140}, 6);
    // Drawn on the canvas itself, not through the pen, so these are doubled pixels: centre 32 is
    // the pen's 16, and radius 22 ends up as 11.
    big.HexagonOutline(32, 32, 22, 5, Color{150, 240, 255});
    pen.Circle(16, 16, 3, Color{230, 255, 255});
    return big.Downsampled(Scale);
}
