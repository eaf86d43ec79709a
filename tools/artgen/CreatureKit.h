#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "ScaledPen.h"

// Drawing aids shared by the enemy sheets: body parts placed in their own
// turned frames, rounded limbs, an outline pass fast enough for large
// cells, and the noise a dying creature dissolves by.
namespace CreatureKit {

// A body part's own frame: a local point is scaled by (sx, sy), turned by
// `angle` degrees (clockwise on screen, y grows downward) and moved to
// `origin`.
class Frame {
public:
    Frame() = default;
    Frame(Point origin, double angle, double sx = 1.0, double sy = 1.0);

    Point At(double x, double y) const;
    Point At(Point p) const { return At(p.x, p.y); }
    std::vector<Point> Map(const std::vector<Point>& local) const;
    // A part hinged at a local point, turned a further `turn` degrees; it
    // keeps this frame's scale only when that scale is the same on both axes.
    Frame Child(double x, double y, double turn) const;
    double Angle() const { return angle; }

private:
    Point origin{};
    double angle = 0.0;
    double sx = 1.0, sy = 1.0;
    double c = 1.0, s = 0.0;
};

// Fills a polygon with exactly the pixels Canvas::Polygon fills (even-odd on
// pixel centres), row by row: the time grows with the rows and the pixels
// filled instead of with the bounding box times the corners.
void FillPolygon(Canvas& c, const std::vector<Point>& corners, Color color);

// A ScaledPen whose polygons go through FillPolygon.
struct Pen : ScaledPen {
    void Polygon(std::vector<Point> points, Color col) const
    {
        for (Point& p : points) p = P(p.x, p.y);
        FillPolygon(c, points, col);
    }
};

// Corners of an ellipse of radii (rx, ry) around `centre`, turned by
// angleDeg.
std::vector<Point> EllipsePoints(Point centre, double rx, double ry, double angleDeg = 0.0, int corners = 36);
// A limb from a to b, ra thick at a and rb at b (radii), rounded at both ends.
std::vector<Point> Capsule(Point a, Point b, double ra, double rb);
// A tapering strip through the points, `from` thick at the first and `to`
// at the last (radii), with round joints: a tail, a horn, a tendril.
void Strip(const Pen& pen, const std::vector<Point>& points, double from, double to, Color color);
// Points along a quadratic curve from a through the pull of b to c.
std::vector<Point> Curve(Point a, Point b, Point c, int steps);

// One tongue of fire rising h from (x, y), w wide at its base, its tip
// leaning `sway` to the side: red outside, white-hot inside, over a soft
// glow of its own colour.
void Flame(const Pen& pen, double x, double y, double h, double w, double sway, Color glow);

// Colours every clear pixel within `thickness` pixels of a solid one (alpha
// 128 or more), as Canvas::Outline does, in time that grows with the
// thickness rather than its square.
void OutlineSilhouette(Canvas& c, int thickness, Color color);

// Smooth value noise in 0 .. 255: random lattice values `cell` pixels apart,
// blended between.
int Noise(int x, int y, int cell, std::uint32_t seed);

// Eats a creature away: pixels whose noise lies below `amount` (0 .. 255)
// vanish and the ones just above it glow in `edge`, so the hole grows in
// ragged patches from nothing (0) to everything (256).
void Dissolve(Canvas& c, int amount, Color edge, std::uint32_t seed);

} // namespace CreatureKit
