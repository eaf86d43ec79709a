/*
 * Builds corner lists for limbs, ellipses and curves, fills them as polygons, and reworks finished
 * canvases in place. Frame turns part coordinates into drawing coordinates; the resulting points
 * go through Pen, which scales them and hands them to FillPolygon. The outline and dissolve passes
 * read pixels back instead, so they run after the drawing. DogArt outlines before it shrinks the
 * cell and dissolves afterwards, so the holes get no ink line. Nothing is remembered between
 * calls: equal arguments on an equal canvas give equal pixels.
 */
#include "CreatureKit.h"

#include <algorithm>
#include <cmath>

#include "ArtMath.h"

namespace CreatureKit {

// The cosine and sine are taken once here, so mapping many points costs no further trigonometry.
Frame::Frame(Point origin, double angle, double sx, double sy)
    : origin(origin), angle(angle), sx(sx), sy(sy), c(ArtMath::CosDeg(angle)), s(ArtMath::SinDeg(angle))
{
}

Point Frame::At(double x, double y) const
{
    // Scaling comes before turning, so it stretches along the part's own axes. With origin (10,
    // 20), angle 90 and scale 1, local (5, 0) lands at (10, 25), straight below the origin.
    x *= sx;
    y *= sy;
    return {origin.x + c * x - s * y, origin.y + s * x + c * y};
}

std::vector<Point> Frame::Map(const std::vector<Point>& local) const
{
    std::vector<Point> out;
    out.reserve(local.size());
    for (const Point& p : local) out.push_back(At(p));
    return out;
}

Frame Frame::Child(double x, double y, double turn) const
{
    // A turned child of an unevenly scaled frame would need a skew, which a Frame cannot hold, so
    // it falls back to scale 1. The hinge point itself still uses this frame's full scale.
    const double scale = sx == sy ? sx : 1.0;
    return Frame(At(x, y), angle + turn, scale, scale);
}

void FillPolygon(Canvas& c, const std::vector<Point>& corners, Color color)
{
    if (corners.size() < 3) return;
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Clamping to the canvas leaves an empty range for a polygon wholly outside it, so the loops
    // below draw nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(c.Width() - 1, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(c.Height() - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double py = y;
        crossings.clear();
        // The same crossing test and arithmetic as Canvas::Polygon, so the
        // same pixels come out.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // A corner exactly on the row counts as not below it, so the two edges meeting there
            // agree and crossings come in pairs. Level edges fail the test, which keeps the
            // divisor from being zero.
            if ((a.y > py) != (b.y > py)) crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
        }
        std::sort(crossings.begin(), crossings.end());
        // A pixel is inside when an odd number of crossings lie right of it:
        // from one crossing (included) to the next (excluded).
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Crossings at 2.3 and 5.0 fill pixels 3 and 4. A neighbour starting at 5.0 takes
            // pixel 5, so a shared edge is not blended twice.
            const int from = std::max(x0, static_cast<int>(std::ceil(crossings[k])));
            const int to = std::min(x1, static_cast<int>(std::ceil(crossings[k + 1])) - 1);
            for (int x = from; x <= to; ++x) c.Blend(x, y, color);
        }
    }
}

std::vector<Point> EllipsePoints(Point centre, double rx, double ry, double angleDeg, int corners)
{
    const Frame f(centre, angleDeg);
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        const double a = 360.0 * i / corners;
        out.push_back(f.At(rx * ArtMath::CosDeg(a), ry * ArtMath::SinDeg(a)));
    }
    return out;
}

std::vector<Point> Capsule(Point a, Point b, double ra, double rb)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0) {
        dx /= length;
        dy /= length;
    } else {
        // Both ends coincide, so any direction will do; this one avoids dividing by zero.
        dx = 1.0;
        dy = 0.0;
    }
    // Half a circle around each end: around b from one side through the far
    // point to the other, then back around a.
    std::vector<Point> out;
    constexpr int Steps = 10;
    for (int i = 0; i <= Steps; ++i) {
        const double t = -90.0 + 180.0 * i / Steps;
        const double along = ArtMath::CosDeg(t), across = ArtMath::SinDeg(t);
        // (dx, dy) runs along the limb and (-dy, dx) across it. For a = (0, 0), b = (10, 0) and rb
        // = 2 this arc goes (10, -2), (12, 0), (10, 2); the arc around a follows on, and closing
        // the polygon adds the second side.
        out.push_back({b.x + rb * (along * dx - across * dy), b.y + rb * (along * dy + across * dx)});
    }
    for (int i = 0; i <= Steps; ++i) {
        const double t = 90.0 + 180.0 * i / Steps;
        const double along = ArtMath::CosDeg(t), across = ArtMath::SinDeg(t);
        out.push_back({a.x + ra * (along * dx - across * dy), a.y + ra * (along * dy + across * dx)});
    }
    return out;
}

void Strip(const Pen& pen, const std::vector<Point>& points, double from, double to, Color color)
{
    if (points.empty()) return;
    const std::size_t last = points.size() - 1;
    // The radius changes evenly per point, not per distance: four points from 5.5 to 8.5 get 5.5,
    // 6.5, 7.5 and 8.5. Neighbouring pieces share the radius at their joint.
    const auto radius = [&](std::size_t i) { return last == 0 ? from : from + (to - from) * static_cast<double>(i) / last; };
    if (last == 0) {
        pen.Circle(points[0].x, points[0].y, from, color);
        return;
    }
    // Opaque pieces may overlap; translucent ones would show their joints.
    for (std::size_t i = 0; i < last; ++i) {
        pen.Polygon(Capsule(points[i], points[i + 1], radius(i), radius(i + 1)), color);
    }
}

// Returns steps + 1 points, both ends included, so steps must be at least 1. The curve bends
// towards b without reaching it: (0, 0), (10, 20), (20, 0) has its middle at (10, 10).
std::vector<Point> Curve(Point a, Point b, Point c, int steps)
{
    std::vector<Point> out;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1.0 - t;
        out.push_back({u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
    }
    return out;
}

void Flame(const Pen& pen, double x, double y, double h, double w, double sway, Color glow)
{
    static constexpr Color layers[4] = {{214, 50, 26, 235}, {255, 126, 34, 240}, {255, 204, 84, 245}, {255, 244, 196, 255}};
    pen.Glow(x, y - h * 0.35, h * 0.75, glow, 5);
    for (int k = 0; k < 4; ++k) {
        // Each layer is smaller and starts higher than the one before, and is painted over it, so
        // the outer colours remain as rims.
        const double hh = h * (1.0 - 0.2 * k), ww = w * (1.0 - 0.23 * k);
        const double base = y - h * 0.05 * k;
        const double tipX = x + sway * (1.0 - 0.2 * k);
        std::vector<Point> outline = Curve({x - ww, base}, {x - ww * 0.9, base - hh * 0.55}, {tipX, base - hh}, 8);
        const std::vector<Point> right = Curve({tipX, base - hh}, {x + ww * 0.9, base - hh * 0.55}, {x + ww, base}, 8);
        // The first point on the right is the tip, already last in the outline, so it is skipped.
        outline.insert(outline.end(), right.begin() + 1, right.end());
        for (int i = 1; i < 8; ++i) {
            const double a = 180.0 * i / 8;
            // Rounds the base from right to left, bulging downward; the end angles are left out
            // because those corners are already present.
            outline.push_back({x + ww * ArtMath::CosDeg(a), base + ww * 0.8 * ArtMath::SinDeg(a)});
        }
        pen.Polygon(outline, layers[k]);
    }
}

void OutlineSilhouette(Canvas& c, int thickness, Color color)
{
    // The distance along each row to the nearest solid pixel (capped), then
    // for every clear pixel the nearest such row distance over the rows in
    // reach: the same disc test as Canvas::Outline.
    const int w = c.Width(), h = c.Height();
    // One more than the thickness always fails the disc test, so it can stand for "nothing in
    // reach": for thickness 5, 36 exceeds 25.
    const int cap = thickness + 1;
    std::vector<int> rowDistance(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), cap);
    for (int y = 0; y < h; ++y) {
        int* row = &rowDistance[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        int since = cap;
        for (int x = 0; x < w; ++x) {
            since = c.At(x, y).a >= 128 ? 0 : std::min(since + 1, cap);
            row[x] = since;
        }
        since = cap;
        for (int x = w - 1; x >= 0; --x) {
            // Zero marks a solid pixel from the first pass. With cap 6 and one solid pixel at x =
            // 3, that pass gives 6 6 6 0 1 2 and this one makes it 3 2 1 0 1 2.
            since = row[x] == 0 ? 0 : std::min(since + 1, cap);
            row[x] = std::min(row[x], since);
        }
    }
    const int reach = thickness * thickness;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Faint pixels, alpha 1 to 127, neither cast an outline nor get painted over. Ink set
            // here cannot spread, as the distances were measured beforehand.
            if (c.At(x, y).a != 0) continue;
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                const int dx = rowDistance[static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
                near = dx * dx + dy * dy <= reach;
            }
            if (near) c.Set(x, y, color);
        }
    }
}

namespace {

int Lattice(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
    std::uint32_t v = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<int>(v & 255u);
}

// Integer smoothstep weight for t of n, times 256.
int Ease(int t, int n)
{
    // For t = 2 of 8, f is 64 and the weight 40; halfway gives 128. The flat ends hide the lattice
    // lines.
    const int f = t * 256 / n;
    return f * f * (768 - 2 * f) / 65536;
}

// Rounds down for negative a too, with b positive: -1 over 9 gives -1, where plain division gives
// 0 and would merge the cells on both sides of zero.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

int Noise(int x, int y, int cell, std::uint32_t seed)
{
    cell = std::max(cell, 1);
    const int ix = FloorDiv(x, cell), iy = FloorDiv(y, cell);
    const int fx = Ease(x - ix * cell, cell), fy = Ease(y - iy * cell, cell);
    const int top = Lattice(ix, iy, seed) * (256 - fx) + Lattice(ix + 1, iy, seed) * fx;
    const int bottom = Lattice(ix, iy + 1, seed) * (256 - fx) + Lattice(ix + 1, iy + 1, seed) * fx;
    // The weights on each axis add up to 256, so dividing by 65536 brings the blend back to 0 ..
    // 255.
    return (top * (256 - fy) + bottom * fy) / 65536;
}

void Dissolve(Canvas& c, int amount, Color edge, std::uint32_t seed)
{
    if (amount <= 0) return;
    constexpr int Glow = 18;  // how far above the threshold the edge glows
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Color p = c.At(x, y);
            if (p.a == 0) continue;
            // Coarse blotches with a finer fray along their borders.
            const int n = (Noise(x, y, 9, seed) * 3 + Noise(x, y, 3, seed + 1)) / 4;
            // The noise depends on position and seed alone, so raising the amount with the same
            // seed widens the same holes.
            if (n < amount) {
                c.Set(x, y, Transparent);
            } else if (n < amount + Glow) {
                // The glow fades away from the hole: with amount 30 and edge alpha 230, k is 230
                // at noise 30 and 12 at noise 47. The pixel's own alpha is kept.
                const int k = (amount + Glow - n) * edge.a / Glow;
                const auto mix = [&](int from, int to) { return static_cast<std::uint8_t>((from * (255 - k) + to * k) / 255); };
                c.Set(x, y, Color{mix(p.r, edge.r), mix(p.g, edge.g), mix(p.b, edge.b), p.a});
            }
        }
    }
}

} // namespace CreatureKit
