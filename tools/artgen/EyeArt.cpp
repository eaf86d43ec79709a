#include "EyeArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtMath.h"
#include "CreatureKit.h"
#include "Lcg.h"

namespace {

using CreatureKit::Capsule;
using CreatureKit::EllipsePoints;
using CreatureKit::Frame;
using CreatureKit::Pen;

constexpr int Scale = 2;   // drawn at twice the cell size and shrunk, for smooth edges
constexpr int Margin = 2;  // clear pixels along each cell edge (nearest-texel sampling)

constexpr Color Ink{28, 18, 26};
constexpr Color Sclera{238, 230, 216};
constexpr Color ScleraShade{196, 182, 172};
constexpr Color Vein{184, 52, 62};
constexpr Color Iris{152, 100, 56};
constexpr Color IrisRing{74, 44, 30};
constexpr Color Lid{142, 104, 112};
constexpr Color Flesh{172, 130, 134};
constexpr Color Membrane{124, 108, 118};
constexpr Color MembraneFar{94, 82, 92};
constexpr Color Bone{78, 66, 76};
constexpr Color Fluid{150, 62, 74};
constexpr Color Gleam{255, 255, 255};

struct Pose {
    double bob = 0.0;        // whole eye raised by this many pixels
    double shiftX = 0.0;     // whole eye moved right (knocked back)
    double swell = 0.0;      // ball radius added
    double wingNear = 0.0;   // wing turned back from straight up, degrees
    double wingFar = 0.0;
    double spread = 1.0;     // wing width seen from the side
    double tendril = 0.0;    // phase of the trailing tendrils' wave, degrees
    double pupil = 4.5;      // half width of the slit
    double lid = 0.0;        // 0 open .. 1 squeezed almost shut
    int veins = 0;           // extra veins and thickness, 0 .. 3
    int cracks = 0;          // cracks across the ball, 0 .. 2
    int burst = -1;          // frames since the ball burst (-1: whole)
    int white = 0, red = 0;  // flash tints
    int fade = 100;
};

struct Wing {
    Color membrane;
    Color bone;
};

// A bat wing hinged at `shoulder`, reaching up and back at `turn` 0, turned
// clockwise (down the back) as `turn` grows; `spread` foreshortens it
// across the beat.
void DrawWing(const Pen& pen, Point shoulder, double turn, double spread, const Wing& look)
{
    const Frame f(shoulder, turn, 0.82, 0.82 * spread);
    const Point wrist{20, -50};
    const Point tips[3] = {{72, -80}, {94, -40}, {86, -6}};
    const Point root{44, 8};
    // The membrane sags between the fingers.
    const auto scallop = [&](Point a, Point b) {
        return Point{(a.x + b.x) * 0.5 * 0.75 + wrist.x * 0.25, (a.y + b.y) * 0.5 * 0.75 + wrist.y * 0.25};
    };
    pen.Polygon(f.Map({{0, 0}, wrist, tips[0], scallop(tips[0], tips[1]), tips[1], scallop(tips[1], tips[2]), tips[2],
                       scallop(tips[2], root), root}),
                look.membrane);
    pen.Polygon(Capsule(f.At(0, 0), f.At(wrist), 5.5, 4.0), look.bone);
    for (const Point& tip : tips) pen.Polygon(Capsule(f.At(wrist), f.At(tip), 3.0, 1.2), look.bone);
    // The thumb's hook at the wrist.
    pen.Polygon(f.Map({{16, -54}, {8, -64}, {24, -54}}), look.bone);
}

// The part of a circle above a chord between two angles (degrees, 0 right,
// 90 down), going over the top: an eyelid.
std::vector<Point> Cap(Point c, double r, double fromDeg, double toDeg)
{
    std::vector<Point> out;
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        const double a = fromDeg + (toDeg - fromDeg) * i / Steps;
        out.push_back({c.x + r * ArtMath::CosDeg(a), c.y + r * ArtMath::SinDeg(a)});
    }
    return out;
}

// Wobbly lines from the back of the ball toward the iris.
void DrawVeins(const Pen& pen, Point c, double r, int extra)
{
    Lcg random(0xE7Eu);
    const int count = 5 + 2 * extra;
    for (int i = 0; i < count; ++i) {
        const double a = -70.0 + 140.0 * i / (count - 1) + random.Next(10);
        Point p{c.x + r * 0.97 * ArtMath::CosDeg(a), c.y + r * 0.97 * ArtMath::SinDeg(a)};
        double width = 1.6 + 0.4 * extra;
        const int steps = 3 + random.Next(2) + extra / 2;
        for (int s = 0; s < steps; ++s) {
            // Toward the middle with a sideways wander.
            const double dx = c.x - p.x, dy = c.y - p.y;
            const double len = std::max(1.0, std::abs(dx) + std::abs(dy));
            const double wander = (random.Next(21) - 10) * 0.6;
            const Point q{p.x + dx / len * 9.0 - dy / len * wander, p.y + dy / len * 9.0 + dx / len * wander};
            pen.Polygon(Capsule(p, q, width, width * 0.8), Vein);
            if (random.Next(3) == 0) {
                const Point twig{q.x + (random.Next(11) - 5), q.y + (random.Next(11) - 5)};
                pen.Polygon(Capsule(q, twig, width * 0.6, width * 0.4), Vein);
            }
            p = q;
            width *= 0.8;
        }
    }
}

void DrawEye(const Pen& pen, const Pose& pose)
{
    const Point c{EyeArt::BallX + pose.shiftX, EyeArt::BallY - pose.bob};
    const double r = EyeArt::BallRadius + pose.swell;

    DrawWing(pen, {c.x + 26, c.y - r * 0.82}, pose.wingFar - 12.0, pose.spread, Wing{MembraneFar, Bone});

    // Tendrils trailing behind, waving.
    for (int k = 0; k < 3; ++k) {
        const double baseY = c.y + 8.0 + 14.0 * (k - 1);
        std::vector<Point> tendril;
        for (int s = 0; s <= 6; ++s) {
            const double x = c.x + r * 0.8 + 11.0 * s;
            const double wave = (2.0 + 1.6 * s) * ArtMath::SinDeg(pose.tendril + 55.0 * s + 120.0 * k);
            tendril.push_back({x, baseY + 3.0 * s * (k - 1) * 0.5 + 4.0 * s * 0.4 + wave});
        }
        CreatureKit::Strip(pen, tendril, 7.0 - k, 1.6, k == 1 ? Flesh : Lid);
    }

    // The ball: shade, then the lit part toward the upper front.
    pen.Circle(c.x, c.y, r, ScleraShade);
    pen.Circle(c.x - r * 0.08, c.y - r * 0.1, r * 0.88, Sclera);
    DrawVeins(pen, c, r, pose.veins);

    // Iris and slit pupil looking left, squashed by the turn of the ball.
    const Point iris{c.x - r * 0.5, c.y + 2};
    pen.Ellipse(iris.x, iris.y, r * 0.36, r * 0.55, IrisRing);
    pen.Ellipse(iris.x, iris.y, r * 0.3, r * 0.48, Iris);
    pen.Ellipse(iris.x - 2, iris.y, pose.pupil, r * 0.42, Ink);
    pen.Ellipse(iris.x - r * 0.2, iris.y - r * 0.26, 4.5, 3.0, Gleam);

    // The upper lid slants down toward the front, a scowl; squinting
    // brings it down and a lower lid up.
    const double shut = pose.lid;
    const double from = 196.0 - 24.0 * shut, to = 330.0 + 26.0 * shut;
    const Point a{c.x + (r + 1) * ArtMath::CosDeg(from), c.y + (r + 1) * ArtMath::SinDeg(from)};
    const Point b{c.x + (r + 1) * ArtMath::CosDeg(to), c.y + (r + 1) * ArtMath::SinDeg(to)};
    // The lid's edge bows down over the ball.
    const std::vector<Point> edge = CreatureKit::Curve(b, {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5 + r * 0.22}, a, 10);
    std::vector<Point> upper = Cap(c, r + 1.0, from, to);
    upper.insert(upper.end(), edge.begin() + 1, edge.end() - 1);
    pen.Polygon(upper, Lid);
    if (shut > 0.0) pen.Polygon(Cap(c, r + 1.0, 90.0 - 70.0 * shut, 90.0 + 70.0 * shut), Lid);
    CreatureKit::Strip(pen, edge, 1.6, 2.8, Ink);

    for (int k = 0; k < pose.cracks; ++k) {
        // Jagged cracks spreading from the top and the back.
        const double sign = k == 0 ? 1.0 : -1.0;
        const std::vector<Point> crack = {{c.x + 6 * sign, c.y - r * 0.9 * sign},
                                          {c.x + 2, c.y - r * 0.55 * sign},
                                          {c.x + 12, c.y - r * 0.35 * sign},
                                          {c.x + 4, c.y - r * 0.05 * sign}};
        for (std::size_t i = 0; i + 1 < crack.size(); ++i) pen.Polygon(Capsule(crack[i], crack[i + 1], 2.4, 1.6), Ink);
    }

    DrawWing(pen, {c.x + 14, c.y - r * 0.9}, pose.wingNear, pose.spread, Wing{Membrane, Bone});
}

// After the burst: shards of the ball and drops flung out, slowing as they
// spread and sinking as they fade, all inside the cell.
void DrawPieces(const Pen& pen, const Pose& pose)
{
    const Point c{EyeArt::BallX + pose.shiftX, EyeArt::BallY};
    const double t = pose.burst;
    const double u = t / 9.0;              // 9: the last cell of the burst
    const double spread = 2.0 * u - u * u;  // eases out to 1
    const double sink = 30.0 * u * u;
    Lcg random(0xB057u);
    for (int i = 0; i < 16; ++i) {
        const double a = 360.0 * i / 16 + random.Next(20);
        const double reach = 12.0 + random.Next(20) + (20.0 + random.Next(40)) * spread;
        const double x = c.x + reach * ArtMath::CosDeg(a);
        const double y = c.y + reach * 0.8 * ArtMath::SinDeg(a) + sink;
        const double size = 7.0 + random.Next(6);
        const Frame shard({x, y}, a + 40.0 * t + random.Next(90));
        const Color col = i % 5 == 0 ? Iris : (i % 3 == 0 ? ScleraShade : Sclera);
        pen.Polygon(shard.Map({{-size, -size * 0.4}, {size * 0.6, -size * 0.7}, {size * 0.9, size * 0.5}, {-size * 0.3, size * 0.6}}), col);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = 360.0 * i / 12 + 15.0 + random.Next(20);
        const double reach = 6.0 + random.Next(20) + (20.0 + random.Next(50)) * spread;
        const double x = c.x + reach * ArtMath::CosDeg(a);
        const double y = c.y + reach * 0.8 * ArtMath::SinDeg(a) + sink * 1.3;
        pen.Circle(x, y, 3.0 + random.Next(3), Fluid);
    }
    // The two wings, torn loose, tumbling down.
    const double drop = 2.5 * t + 0.6 * t * t;
    DrawWing(pen, {c.x + 20 + 3 * t, c.y - 40 + drop}, 30.0 + 25.0 * t, 0.8, Wing{MembraneFar, Bone});
    DrawWing(pen, {c.x - 6 - 2 * t, c.y - 44 + drop * 0.9}, -50.0 - 30.0 * t, 0.9, Wing{Membrane, Bone});
}

Canvas DrawCell(const Pose& pose)
{
    const int size = EyeArt::Cell * Scale;
    Canvas c(size, size);
    const Pen pen{{c, Scale}};
    if (pose.burst < 0) {
        DrawEye(pen, pose);
    } else if (pose.burst > 0) {
        DrawPieces(pen, pose);
    }
    if (pose.white > 0) c.Tint(Color{255, 255, 255, static_cast<std::uint8_t>(pose.white)});
    if (pose.red > 0) c.Tint(Color{255, 40, 40, static_cast<std::uint8_t>(pose.red)});
    CreatureKit::OutlineSilhouette(c, 5, Ink);

    // Light over the outline: the glow through the cracks, the burst.
    const Point middle{EyeArt::BallX + pose.shiftX, EyeArt::BallY - pose.bob};
    if (pose.cracks >= 2) pen.Glow(middle.x + 4, middle.y, 30, Color{255, 236, 190, 150}, 6);
    if (pose.burst == 0) {
        pen.Glow(middle.x, middle.y, 80, Color{255, 240, 210, 230}, 10);
        for (int i = 0; i < 12; ++i) {
            const double a = 30.0 * i + 8.0;
            const double reach = i % 2 == 0 ? 84.0 : 62.0;
            pen.Line(middle.x + 30 * ArtMath::CosDeg(a), middle.y + 30 * ArtMath::SinDeg(a), middle.x + reach * ArtMath::CosDeg(a),
                     middle.y + reach * ArtMath::SinDeg(a), 4.0, Color{255, 250, 235, 220});
        }
        pen.Circle(middle.x, middle.y, 38, Color{255, 255, 250});
    }

    Canvas small = c.Downsampled(Scale);
    if (pose.fade < 100) small.FadeTo(pose.fade);
    small.ClearBorder(Margin);
    small.FlipVertical();
    return small;
}

// One beat: wings raised, swept down and back, and up again.
Pose Fly(int i)
{
    Pose p;
    const double a = 360.0 * i / 7;
    const double down = (1.0 - ArtMath::CosDeg(a)) * 0.5;           // 0 up .. 1 down
    const double downFar = (1.0 - ArtMath::CosDeg(a - 40.0)) * 0.5;
    p.wingNear = -40.0 + 110.0 * down;
    p.wingFar = -40.0 + 110.0 * downFar;
    p.spread = 1.0 - 0.25 * ArtMath::SinDeg(180.0 * down);
    p.bob = -4.0 + 8.0 * down;
    p.swell = 1.5 * ArtMath::SinDeg(a * 2.0);
    p.pupil = 4.5 + 1.5 * ArtMath::SinDeg(a * 2.0);
    p.tendril = -a;
    return p;
}

Pose Hit(int i)
{
    static constexpr int white[] = {220, 0, 130, 0, 0};
    static constexpr int red[] = {0, 170, 60, 90, 30};
    static constexpr double lid[] = {0.85, 0.8, 0.6, 0.35, 0.1};
    Pose p = Fly(0);
    p.wingNear = -50.0 + 10.0 * i;
    p.wingFar = -44.0 + 10.0 * i;
    p.shiftX = 8.0 - 2.0 * i;
    p.lid = lid[i];
    p.pupil = 2.0;
    p.veins = 1;
    p.white = white[i];
    p.red = red[i];
    p.tendril = 90.0 * i;
    return p;
}

Pose Death(int i)
{
    Pose p;
    if (i < 4) {  // struck, then swelling until it cracks
        p.lid = i == 0 ? 0.8 : 0.2;
        p.red = i == 0 ? 180 : 60 - 15 * i;
        p.swell = 4.0 * i;
        p.pupil = 2.0 + 3.0 * i;
        p.veins = std::min(3, i + 1);
        p.cracks = i >= 2 ? i - 1 : 0;
        p.wingNear = 70.0 + 10.0 * i;
        p.wingFar = 60.0 + 10.0 * i;
        p.tendril = 40.0 * i;
        p.shiftX = i == 0 ? 6.0 : 0.0;
        return p;
    }
    p.burst = i - 4;  // 0: the flash, then the pieces fly and fade
    static constexpr int fade[] = {100, 100, 88, 74, 60, 46, 32, 20, 10, 4};
    p.fade = fade[i - 4];
    return p;
}

} // namespace

Canvas EyeArt::Sheet()
{
    Canvas sheet(Columns * Cell, Rows * Cell);
    const auto put = [&](int frame, const Canvas& cell) { sheet.Paste(cell, (frame % Columns) * Cell, (frame / Columns) * Cell); };
    for (int i = 0; i < 7; ++i) put(i, DrawCell(Fly(i)));
    for (int i = 0; i < 5; ++i) put(30 + i, DrawCell(Hit(i)));
    for (int i = 0; i < 14; ++i) put(45 + i, DrawCell(Death(i)));
    return sheet;
}
