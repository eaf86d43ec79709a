#include "SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtMath.h"
#include "Lcg.h"
#include "PaintOps.h"
#include "ScaledPen.h"

namespace {

// Cells are drawn at twice their size and shrunk, for smooth edges.
constexpr int Scale = 2;
// Clear pixels along each cell edge, so nearest sampling at a quad's edge
// never picks up the neighbouring cell.
constexpr int Margin = 2;
// The ink line around each shape, in final pixels.
constexpr double Ink = 1.5;

constexpr Color InkColor{26, 16, 36};

using PaintOps::Mix;

// World units of an object to final pixels of its cell: the cell's centre
// is the object's position, +y is up.
struct CellSpace {
    double cell;   // pixels across
    double units;  // world units across (1.5 x the object's scale)

    double K() const { return cell / units; }
    double X(double ux) const { return cell / 2.0 + ux * K(); }
    double Y(double uy) const { return cell / 2.0 - uy * K(); }
    double UnitsY(double py) const { return (cell / 2.0 - py) / K(); }
};

// Colours the top band of a shape: every solid pixel that has a clear pixel
// `thickness(x)` canvas pixels above it. Snow caps and lit edges.
template <typename Thickness>
void TopRim(Canvas& c, Color color, Thickness thickness)
{
    const Canvas before = c;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (before.At(x, y).a < 128) continue;
            const int t = std::max(1, static_cast<int>(thickness(x)));
            if (before.At(x, y - t).a < 128) c.Blend(x, y, color);
        }
    }
}

Canvas Finish(Canvas big, const Canvas& under)
{
    Canvas small = PaintOps::Over(big, under).Downsampled(Scale);
    small.ClearBorder(Margin);
    return small;
}

// --- Rocks --------------------------------------------------------------

// The rows of the area decoration's rock and tree tables
// (src/scenes/AreaDecor.cpp) that each cell is drawn to fit.
struct TableRow {
    double cx, cy, r, pivot;  // collider offset, radius, pivot y (world units)
};

constexpr TableRow RockTable[9] = {
    {0, 17, 13, -14}, {11, 16, 29, -25}, {6, 8, 39, -29},  {4, 17, 13, -18}, {6, 25, 24, -23},
    {12, 27, 31, -28}, {-3, 19, 13, -22}, {15, 14, 27, -37}, {12, 14, 36, -45},
};

struct RockLook {
    Color light, mid, shade, dark;
};

constexpr RockLook RockLooks[3] = {
    {{176, 168, 150}, {136, 128, 114}, {98, 92, 86}, {70, 64, 62}},
    {{186, 204, 226}, {132, 150, 178}, {94, 110, 142}, {66, 78, 108}},
    {{156, 134, 182}, {112, 92, 138}, {80, 64, 104}, {56, 44, 76}},
};

constexpr CellSpace RockSpace{SceneryArt::RockCell, 96.0};

Canvas DrawRock(int frame)
{
    const TableRow& row = RockTable[frame];
    const int theme = frame / 3;
    const RockLook& look = RockLooks[theme];
    const CellSpace& s = RockSpace;
    const double edge = 43.5;
    const double xl = std::max(row.cx - row.r * 0.95, -edge), xr = std::min(row.cx + row.r * 0.95, edge);
    const double top = std::min(row.cy + row.r * 0.92, edge);
    // The ink line hangs below the shape; lift it so the ink meets the ground at the pivot.
    const double foot = row.pivot + Ink / s.K();
    const int column = frame % 3;
    const bool small = column == 0;
    const double taper = small ? 0.3 : 0.1;

    Lcg random(static_cast<std::uint32_t>(frame * 131 + 7));
    const auto j = [&] { return (random.Next(11) - 5) / 100.0; };
    // Normalised across the rock: u 0 .. 1 left to right, t 0 .. 1 foot to top.
    const auto at = [&](double u, double t) {
        const double tu = 0.5 + (u - 0.5) * (1.0 - taper * std::clamp(t, 0.0, 1.0));
        return Point{s.X(xl + tu * (xr - xl)), s.Y(foot + t * (top - foot))};
    };
    // Three kinds per theme: a pointed stone, a boulder with a slanted top,
    // and a lumpy big boulder.
    std::vector<Point> outline;
    if (column == 0) {
        outline = {at(0.04, 0), at(0.96, 0), at(1.0, 0.3 + j()), at(0.88, 0.68), at(0.66 + j(), 1.0),
                   at(0.42, 0.93), at(0.14, 0.64 + j()), at(0.0, 0.26)};
    } else if (column == 1) {
        outline = {at(0.03, 0),  at(0.97, 0),         at(1.0, 0.34 + j()), at(0.93, 0.72), at(0.8, 1.0),
                   at(0.48, 0.95 + j()), at(0.2, 0.84), at(0.05, 0.6),      at(0.0, 0.28)};
    } else {
        outline = {at(0.04, 0),   at(0.96, 0),  at(1.0, 0.28),      at(0.96, 0.6 + j()), at(0.82, 0.84),
                   at(0.64, 0.9), at(0.5, 1.0), at(0.27, 0.95 + j()), at(0.1, 0.76),     at(0.0, 0.45)};
    }

    const int size = SceneryArt::RockCell * Scale;
    Canvas rock(size, size);
    const ScaledPen pen{rock, Scale};
    pen.Polygon(outline, look.mid);

    Canvas detail(size, size);
    const ScaledPen dpen{detail, Scale};
    // Light from the upper left: a lit top, a shaded right side, a dark foot.
    dpen.Polygon({at(-0.2, 0.5 + j()), at(0.2, 0.62), at(0.48 + j(), 0.7 + j()), at(0.72, 0.74), at(0.95, 0.9),
                  at(0.9, 1.3), at(-0.2, 1.3)},
                 look.light);
    dpen.Polygon({at(0.72, 0.74), at(0.64 + j(), 0.4), at(0.7, -0.2), at(1.3, -0.2), at(1.3, 1.0), at(0.95, 0.9)},
                 look.shade);
    dpen.Polygon({at(-0.2, -0.2), at(1.3, -0.2), at(1.3, 0.12), at(0.5, 0.1), at(-0.2, 0.14)}, look.dark);
    // Two cracks.
    const Point c0 = at(0.3 + j(), 0.75), c1 = at(0.38, 0.52), c2 = at(0.3, 0.36);
    dpen.Line(c0.x, c0.y, c1.x, c1.y, 1.6, look.dark);
    dpen.Line(c1.x, c1.y, c2.x, c2.y, 1.3, look.dark);
    const Point d0 = at(0.8, 0.62), d1 = at(0.86, 0.4);
    dpen.Line(d0.x, d0.y, d1.x, d1.y, 1.3, look.dark);
    if (theme == 0) {
        // Moss over the top.
        const Point m0 = at(0.32, 0.98), m1 = at(0.6, 1.0);
        dpen.Ellipse(m0.x, m0.y, (xr - xl) * s.K() * 0.24, 5.5, Color{92, 142, 60});
        dpen.Ellipse(m1.x, m1.y, (xr - xl) * s.K() * 0.2, 4.5, Color{92, 142, 60});
        dpen.Ellipse(m0.x - 2, m0.y - 1.5, (xr - xl) * s.K() * 0.14, 2.5, Color{132, 180, 82});
    }
    PaintOps::ClipOver(rock, detail);
    if (column == 2) {
        // A small stone leaning on the boulder's foot.
        const std::vector<Point> stone = {at(-0.12, 0), at(0.26, 0), at(0.24, 0.16), at(0.1, 0.26), at(-0.08, 0.18)};
        pen.Polygon(stone, look.mid);
        pen.Polygon({at(-0.1, 0.17), at(0.1, 0.25), at(0.16, 0.14), at(0.0, 0.1)}, look.light);
        pen.Polygon({at(0.26, 0), at(0.24, 0.16), at(0.16, 0.1), at(0.14, 0)}, look.shade);
        std::vector<Point> edge = stone;
        for (Point& p : edge) p = {p.x * Scale, p.y * Scale};
        rock.PolygonOutline(edge, Ink * Scale, InkColor);
    }

    if (theme == 1) {
        // A snow cap with a blue shadow under it, wavy at its lower edge.
        const auto depth = [](double extra) {
            return [extra](int x) { return (9.0 + extra + 3.0 * ArtMath::SinDeg(x * 4.0)) * Scale; };
        };
        TopRim(rock, Color{196, 216, 240}, depth(2.5));
        TopRim(rock, Color{244, 250, 255}, depth(0.0));
    }
    std::vector<Point> tips;
    if (theme == 2) {
        // Crystal shards growing out of the top.
        const int count = small ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            const Point base = at(i == 0 ? 0.62 : 0.3, i == 0 ? 0.74 : 0.78);
            const double len = (small ? 14.0 : 20.0) + 4.0 * i, half = small ? 3.5 : 5.0;
            const double angle = i == 0 ? -65.0 : -110.0;  // degrees on screen, y down
            const double dx = ArtMath::CosDeg(angle), dy = ArtMath::SinDeg(angle);
            const double nx = -dy, ny = dx;
            const Point tip{base.x + dx * len, base.y + dy * len};
            pen.Polygon({{base.x + nx * half, base.y + ny * half},
                         {base.x + dx * len * 0.75 + nx * half, base.y + dy * len * 0.75 + ny * half},
                         tip,
                         {base.x + dx * len * 0.75 - nx * half, base.y + dy * len * 0.75 - ny * half},
                         {base.x - nx * half, base.y - ny * half}},
                        Color{176, 104, 236});
            pen.Polygon({{base.x, base.y},
                         {base.x + dx * len * 0.75 + nx * half * 0.9, base.y + dy * len * 0.75 + ny * half * 0.9},
                         tip},
                        Color{232, 196, 255});
            tips.push_back(tip);
        }
    }
    PaintOps::InkOutline(rock, Ink * Scale, InkColor);
    for (const Point& tip : tips) {
        pen.Glow(tip.x, tip.y, 7, Color{236, 160, 255, 150}, 4);
        pen.Sparkle(tip.x, tip.y, 4, Color{255, 240, 255});
    }
    if (theme == 0) {
        // Grass tufts at the foot, in front of the rock.
        for (const double u : {0.08, 0.9}) {
            const Point g = at(u, 0);
            for (int b = 0; b < 4; ++b) {
                pen.Line(g.x - 3 + 2 * b, g.y + 1, g.x - 5 + 3.5 * b, g.y - 6 - (b % 2) * 3, 1.4,
                         b % 2 == 0 ? Color{62, 112, 44} : Color{110, 164, 70});
            }
        }
    }

    Canvas shadow(size, size);
    const ScaledPen spen{shadow, Scale};
    spen.Ellipse(s.X((xl + xr) / 2.0), s.Y(row.pivot) - 2.0, (xr - xl) * s.K() * 0.5, 4.0, Color{0, 0, 0, 80});
    return Finish(rock, shadow);
}

// --- Trees --------------------------------------------------------------

constexpr TableRow TreeTable[6] = {
    {-49, -87, 13, -132}, {7, -85, 15, -128}, {-14, -95, 11, -137},
    {-21, -80, 7, -118},  {-14, -95, 11, -137}, {-3, -91, 5, -127},
};

constexpr CellSpace TreeSpace{SceneryArt::TreeCell, 264.0};

struct Foliage {
    Color dark, mid, light;
};

constexpr Color Bark{112, 78, 52}, BarkDark{78, 52, 36};
constexpr Color FrostBark{120, 110, 112}, FrostBarkDark{86, 78, 84};
constexpr Color DuskBark{70, 50, 72}, DuskBarkDark{46, 32, 50};

// The trunk from the ground at footY (final pixels) up to (topX, topY) in
// world units, passing through the collider circle of its table row.
void Trunk(Canvas& c, const TableRow& row, double footY, double topX, double topY, Color bark, Color barkDark)
{
    const CellSpace& s = TreeSpace;
    const double r = row.r, x = row.cx;
    const double foot = s.UnitsY(footY);
    const auto P = [&](double ux, double uy) { return Point{s.X(ux), s.Y(uy)}; };
    const std::vector<Point> shape = {
        P(x - 1.9 * r, foot),           P(x - 0.9 * r, foot + 0.35 * r), P(x - 0.35 * r, foot),
        P(x + 0.45 * r, foot),          P(x + 1.0 * r, foot + 0.3 * r),  P(x + 1.9 * r, foot),
        P(x + 0.95 * r, foot + 1.4 * r), P(x + 0.85 * r, row.cy),        P(topX + 0.6 * r, topY),
        P(topX - 0.6 * r, topY),         P(x - 0.85 * r, row.cy),        P(x - 1.0 * r, foot + 1.4 * r),
    };
    Canvas trunk(c.Width(), c.Height());
    ScaledPen{trunk, Scale}.Polygon(shape, bark);
    Canvas detail(c.Width(), c.Height());
    const ScaledPen dpen{detail, Scale};
    // Shaded right side and a few grain lines.
    dpen.Polygon({P(x + 0.25 * r, foot - 5), P(x + 3 * r, foot - 5), P(topX + 3 * r, topY + 5), P(topX + 0.2 * r, topY + 5)},
                 barkDark);
    for (int i = 0; i < 3; ++i) {
        const double fx = -0.45 + 0.35 * i;
        const Point a = P(x + fx * r, foot + 0.8 * r + 6 * i), b = P(x + (topX - x) * 0.6 + fx * r * 0.8, foot + (topY - foot) * 0.6);
        dpen.Line(a.x, a.y, b.x, b.y, 1.4, barkDark.WithAlpha(200));
    }
    const Point knot = P(x - 0.2 * r, row.cy + 0.3 * r);
    dpen.Ellipse(knot.x, knot.y, std::max(2.0, r * 0.25 * s.K()), std::max(1.5, r * 0.18 * s.K()), barkDark);
    PaintOps::ClipOver(trunk, detail);
    for (int y = 0; y < c.Height(); ++y) {
        for (int xx = 0; xx < c.Width(); ++xx) c.Blend(xx, y, trunk.At(xx, y));
    }
}

struct Blob {
    double x, y, r;  // world units
};

// A shaded ball of leaves: dark rim on the lower right, lit upper left.
void DrawBlob(const ScaledPen& pen, const Blob& b, const Foliage& f)
{
    const CellSpace& s = TreeSpace;
    const double k = s.K();
    pen.Circle(s.X(b.x), s.Y(b.y), b.r * k, f.dark);
    pen.Circle(s.X(b.x - 0.12 * b.r), s.Y(b.y + 0.12 * b.r), b.r * 0.82 * k, f.mid);
    pen.Circle(s.X(b.x - 0.32 * b.r), s.Y(b.y + 0.3 * b.r), b.r * 0.42 * k, f.light);
}

// A flatter leaf clump for dense crowns, which one light over the whole
// crown shades instead (single clumps lit each on their own read as grapes).
void DrawClump(const ScaledPen& pen, const Blob& b, const Foliage& f)
{
    const CellSpace& s = TreeSpace;
    const double k = s.K();
    pen.Circle(s.X(b.x), s.Y(b.y), b.r * k, f.dark);
    pen.Circle(s.X(b.x - 0.06 * b.r), s.Y(b.y + 0.08 * b.r), b.r * 0.88 * k, f.mid);
}

// An ellipse fading out toward its rim.
void SoftEllipse(const ScaledPen& pen, double x, double y, double rx, double ry, Color col)
{
    constexpr int Steps = 8;
    const auto alpha = static_cast<std::uint8_t>(std::max(1, col.a / Steps));
    for (int i = Steps; i >= 1; --i) pen.Ellipse(x, y, rx * i / Steps, ry * i / Steps, col.WithAlpha(alpha));
}

// Light from the upper left over a whole crown, shade under it.
void LightCrown(Canvas& c, double cx, double cy, double rx, double ry, const Foliage& f)
{
    const CellSpace& s = TreeSpace;
    Canvas detail(c.Width(), c.Height());
    const ScaledPen pen{detail, Scale};
    const double k = s.K();
    SoftEllipse(pen, s.X(cx + rx * 0.15), s.Y(cy - ry * 0.7), rx * 1.1 * k, ry * 0.8 * k, f.dark.WithAlpha(220));
    SoftEllipse(pen, s.X(cx - rx * 0.3), s.Y(cy + ry * 0.35), rx * 0.75 * k, ry * 0.65 * k, f.light.WithAlpha(230));
    PaintOps::ClipOver(c, detail);
}

// Blobs around an ellipse and inside it, the lower ones in front.
std::vector<Blob> Crown(double cx, double cy, double rx, double ry, int ring, std::uint32_t seed)
{
    Lcg random(seed);
    std::vector<Blob> blobs;
    const double size = std::min(rx, ry) * 0.46;
    for (int i = 0; i < ring; ++i) {
        const double a = 360.0 * i / ring + random.Next(20);
        blobs.push_back({cx + 0.6 * rx * ArtMath::CosDeg(a), cy + 0.6 * ry * ArtMath::SinDeg(a),
                         size * (0.85 + random.Next(30) / 100.0)});
    }
    for (int i = 0; i < 4; ++i) {
        const double a = 90.0 * i + 45.0 + random.Next(30);
        blobs.push_back({cx + 0.28 * rx * ArtMath::CosDeg(a), cy + 0.28 * ry * ArtMath::SinDeg(a), size * 1.05});
    }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    return blobs;
}

// Blobs filling an ellipse on a staggered grid, narrowing toward the top by
// `taper` (0 an ellipse, 1 a point): a dense, scalloped crown.
std::vector<Blob> FillCrown(double cx, double cy, double rx, double ry, double blob, double taper, std::uint32_t seed)
{
    Lcg random(seed);
    std::vector<Blob> blobs;
    const double step = blob * 1.15;
    for (int row = 0;; ++row) {
        const double y = cy - ry + blob * 0.6 + row * step * 0.85;
        if (y > cy + ry - blob * 0.6) break;
        const double t = (y - cy) / ry;  // -1 bottom .. 1 top
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - t * t)) * (1.0 - taper * std::max(0.0, t));
        const double inner = std::max(0.0, half - blob * 0.7);
        const int count = std::max(1, static_cast<int>(2.0 * inner / step) + 1);
        for (int i = 0; i < count; ++i) {
            const double x = count == 1 ? cx : cx - inner + 2.0 * inner * i / (count - 1);
            blobs.push_back({x + random.Next(7) - 3, y + random.Next(7) - 3, blob * (0.9 + random.Next(25) / 100.0)});
        }
    }
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    return blobs;
}

// Leaf marks inside the crown, clipped to it.
void LeafMarks(Canvas& c, const std::vector<Blob>& blobs, Color mark, std::uint32_t seed)
{
    const CellSpace& s = TreeSpace;
    Canvas detail(c.Width(), c.Height());
    const ScaledPen pen{detail, Scale};
    Lcg random(seed);
    for (const Blob& b : blobs) {
        for (int i = 0; i < 3; ++i) {
            const double a = random.Next(360), d = b.r * (0.2 + random.Next(50) / 100.0);
            const double x = s.X(b.x + d * ArtMath::CosDeg(a)), y = s.Y(b.y + d * ArtMath::SinDeg(a));
            pen.Line(x - 3, y - 2, x, y, 1.5, mark);
            pen.Line(x, y, x + 3, y - 2, 1.5, mark);
        }
    }
    PaintOps::ClipOver(c, detail);
}

// Tiers of a conifer from the bottom tier up; each tier's left half is lit.
void Conifer(Canvas& c, double cx, double bottom, double top, double halfWidth, int tiers, const Foliage& f)
{
    const CellSpace& s = TreeSpace;
    const ScaledPen pen{c, Scale};
    const double step = (top - bottom) / (tiers + 0.6);
    for (int i = 0; i < tiers; ++i) {
        const double b = bottom + i * step;
        const double t = i == tiers - 1 ? top : b + step * 1.9;
        const double w = halfWidth * (1.0 - 0.17 * i);
        const double h = step * 0.25;
        const auto P = [&](double ux, double uy) { return Point{s.X(ux), s.Y(uy)}; };
        pen.Polygon({P(cx, t), P(cx + w, b), P(cx + 0.62 * w, b + h), P(cx + 0.32 * w, b - h * 0.3), P(cx, b + h * 0.6),
                     P(cx - 0.32 * w, b - h * 0.3), P(cx - 0.62 * w, b + h), P(cx - w, b)},
                    f.dark);
        pen.Polygon({P(cx, t), P(cx - w * 0.9, b + h * 0.15), P(cx - 0.62 * w, b + h * 1.1), P(cx - 0.32 * w, b + h * 0.4),
                     P(cx - 0.05 * w, b + h * 1.2)},
                    f.mid);
        pen.Line(s.X(cx - 0.08 * w), s.Y(t - step * 0.3), s.X(cx - 0.55 * w), s.Y(b + h * 1.6), 2.0, f.light);
    }
}

double TreeFootY(const TableRow& row)
{
    // A pivot below the cell's bottom edge puts the foot on that edge.
    const double lowest = SceneryArt::TreeCell - Margin - 0.5;
    return std::min(TreeSpace.Y(row.pivot), lowest) - Ink;
}

void SnowOn(Canvas& c, double depth)
{
    TopRim(c, Color{190, 212, 238}, [depth](int x) { return (depth + 3.0 + 3.0 * ArtMath::SinDeg(x * 3.0)) * Scale; });
    TopRim(c, Color{246, 251, 255}, [depth](int x) { return (depth + 3.0 * ArtMath::SinDeg(x * 3.0)) * Scale; });
}

void Glints(const ScaledPen& pen, const std::vector<Point>& at, Color glow, Color core, double r)
{
    for (const Point& p : at) {
        pen.Glow(p.x, p.y, r * 2.4, glow, 4);
        pen.Circle(p.x, p.y, r, core);
    }
}

Canvas DrawTree(int frame)
{
    const TableRow& row = TreeTable[frame];
    const CellSpace& s = TreeSpace;
    const int size = SceneryArt::TreeCell * Scale;
    Canvas tree(size, size);
    const ScaledPen pen{tree, Scale};
    const double footY = TreeFootY(row);
    std::vector<Point> lights;
    Color lightGlow{}, lightCore{};

    switch (frame) {
    case 0: {  // green: a round leafy tree
        const Foliage f{{46, 98, 44}, {70, 132, 56}, {112, 170, 78}};
        Trunk(tree, row, footY, -38, -10, Bark, BarkDark);
        const auto blobs = Crown(-26, 36, 94, 82, 9, 5u);
        for (const Blob& b : blobs) DrawBlob(pen, b, f);
        LeafMarks(tree, blobs, Color{40, 84, 40, 200}, 6u);
        break;
    }
    case 1: {  // frosty: a round tree under snow
        const Foliage f{{70, 118, 134}, {102, 154, 168}, {156, 200, 212}};
        Trunk(tree, row, footY, 4, -10, FrostBark, FrostBarkDark);
        const auto blobs = Crown(4, 40, 100, 82, 9, 9u);
        for (const Blob& b : blobs) DrawBlob(pen, b, f);
        LeafMarks(tree, blobs, Color{60, 104, 122, 200}, 10u);
        SnowOn(tree, 9.0);
        break;
    }
    case 2: {  // dusk: a wide umbrella crown with glowing fruit
        const Foliage f{{72, 40, 104}, {104, 62, 140}, {150, 104, 186}};
        Trunk(tree, row, footY, -6, 14, DuskBark, DuskBarkDark);
        pen.Line(s.X(-8), s.Y(8), s.X(-52), s.Y(60), 5.5 * s.K(), DuskBark);
        pen.Line(s.X(-4), s.Y(10), s.X(44), s.Y(62), 5.5 * s.K(), DuskBark);
        pen.Line(s.X(-6), s.Y(10), s.X(-4), s.Y(60), 4.5 * s.K(), DuskBark);
        const auto blobs = FillCrown(-2, 80, 114, 38, 22, 0.2, 13u);
        for (const Blob& b : blobs) DrawClump(pen, b, f);
        LightCrown(tree, -2, 80, 114, 38, f);
        LeafMarks(tree, blobs, Color{60, 30, 88, 200}, 14u);
        Lcg random(15u);
        for (int i = 0; i < 7; ++i) {
            const Blob& b = blobs[static_cast<std::size_t>(random.Next(static_cast<int>(blobs.size())))];
            lights.push_back({s.X(b.x + random.Next(20) - 10), s.Y(b.y - b.r * 0.4)});
        }
        lightGlow = Color{255, 130, 220, 140};
        lightCore = Color{255, 214, 244};
        break;
    }
    case 3: {  // green: a pine
        const Foliage f{{30, 84, 50}, {48, 116, 64}, {86, 150, 84}};
        Trunk(tree, row, footY, -21, -40, Bark, BarkDark);
        Conifer(tree, -21, -74, 128, 74, 5, f);
        break;
    }
    case 4: {  // frosty: a spruce heavy with snow
        const Foliage f{{44, 86, 98}, {66, 114, 124}, {110, 156, 164}};
        Trunk(tree, row, footY, -14, -40, FrostBark, FrostBarkDark);
        Conifer(tree, -14, -80, 128, 82, 5, f);
        SnowOn(tree, 7.0);
        break;
    }
    default: {  // dusk: a slim poplar with fireflies
        const Foliage f{{76, 40, 108}, {110, 64, 146}, {156, 108, 194}};
        Trunk(tree, row, footY, -3, -50, DuskBark, DuskBarkDark);
        const auto blobs = FillCrown(-3, 36, 46, 92, 17, 0.55, 16u);
        for (const Blob& b : blobs) DrawClump(pen, b, f);
        LightCrown(tree, -3, 36, 46, 92, f);
        LeafMarks(tree, blobs, Color{60, 30, 88, 200}, 17u);
        for (const Point p : {Point{-58, 40}, Point{52, 8}, Point{44, 96}, Point{-50, -30}, Point{-40, 110}}) {
            lights.push_back({s.X(p.x), s.Y(p.y)});
        }
        lightGlow = Color{200, 255, 170, 130};
        lightCore = Color{240, 255, 220};
        break;
    }
    }
    PaintOps::InkOutline(tree, Ink * Scale, InkColor);
    Glints(pen, lights, lightGlow, lightCore, 4.0);

    Canvas shadow(size, size);
    ScaledPen{shadow, Scale}.Ellipse(s.X(row.cx), footY - 3.0, row.r * s.K() * 3.2, 4.5, Color{0, 0, 0, 80});
    return Finish(tree, shadow);
}

// --- Grass --------------------------------------------------------------

struct GrassLook {
    Color dark, mid, light, edge;
    Color tip;  // 0 alpha for none
    bool glowingTips;
};

constexpr GrassLook GrassLooks[3] = {
    {{50, 104, 40}, {80, 146, 54}, {124, 186, 78}, {30, 66, 30}, {250, 220, 80}, false},
    {{104, 144, 176}, {146, 186, 212}, {200, 226, 242}, {58, 84, 118}, {250, 253, 255}, false},
    {{80, 48, 118}, {120, 78, 160}, {168, 118, 204}, {44, 24, 70}, {255, 150, 230}, true},
};

struct BladeShape {
    double x, height, lean, width, phase;
};

// The blade from its root along a bent curve to the tip, as a polygon.
std::vector<Point> Blade(const BladeShape& b, double base, double sway)
{
    const Point p0{b.x, base};
    const Point p1{b.x + b.lean * 0.35 + sway * 0.3, base - b.height * 0.55};
    const Point p2{b.x + b.lean + sway, base - b.height};
    constexpr int Steps = 10;
    std::vector<Point> left, right;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps, u = 1.0 - t;
        const Point p{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
        const double dx = 2 * u * (p1.x - p0.x) + 2 * t * (p2.x - p1.x);
        const double dy = 2 * u * (p1.y - p0.y) + 2 * t * (p2.y - p1.y);
        const double len = std::sqrt(dx * dx + dy * dy);
        const double half = b.width * 0.5 * (1.0 - t * 0.92);
        const double nx = -dy / len * half, ny = dx / len * half;
        left.push_back({p.x + nx, p.y + ny});
        right.push_back({p.x - nx, p.y - ny});
    }
    std::vector<Point> out(left.begin(), left.end());
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

Canvas DrawGrass(const GrassLook& look, int k, std::uint32_t seed)
{
    const int size = SceneryArt::GrassCell * Scale;
    const double base = SceneryArt::GrassCell - Margin - 9.0;
    Canvas grass(size, size);
    const ScaledPen pen{grass, Scale};
    Lcg random(seed);
    std::vector<BladeShape> blades;
    constexpr int Count = 13;
    for (int i = 0; i < Count; ++i) {
        const double x = 30.0 + 68.0 * i / (Count - 1) + random.Next(5) - 2;
        const double middle = 1.0 - std::fabs(i - (Count - 1) / 2.0) / ((Count - 1) / 2.0);
        const double height = 34.0 + 40.0 * middle + random.Next(12);
        const double lean = (i - (Count - 1) / 2.0) * 3.2 + random.Next(9) - 4;
        blades.push_back({x, height, lean, 4.5 + random.Next(3) * 0.75, 38.0 * i});
    }
    // Back blades first (the tall middle ones), the short outer ones in front.
    std::vector<int> order(Count);
    for (int i = 0; i < Count; ++i) order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return blades[static_cast<std::size_t>(a)].height > blades[static_cast<std::size_t>(b)].height;
    });
    std::vector<Point> tips;
    for (const int i : order) {
        const BladeShape& b = blades[static_cast<std::size_t>(i)];
        const double sway = 7.0 * (b.height / 80.0) * ArtMath::SinDeg(45.0 * k + b.phase);
        const Color fill = i % 3 == 0 ? look.dark : (i % 3 == 1 ? look.mid : look.light);
        pen.Polygon(Blade(b, base, sway), fill);
        // A lighter line along the middle of the blade.
        const BladeShape inner{b.x - b.width * 0.2, b.height * 0.75, b.lean * 0.75, b.width * 0.25, b.phase};
        pen.Polygon(Blade(inner, base, sway * 0.75), Mix(fill, Color{255, 255, 255}, 0.2));
        if (i % 4 == 1) tips.push_back({b.x + b.lean + sway, base - b.height});
    }
    PaintOps::InkOutline(grass, 1.0 * Scale, look.edge);
    for (const Point& t : tips) {
        if (look.glowingTips) {
            pen.Glow(t.x, t.y, 6, look.tip.WithAlpha(140), 4);
            pen.Circle(t.x, t.y, 2.6, look.tip);
            pen.Circle(t.x - 0.6, t.y - 0.6, 1.1, Color{255, 240, 255});
        } else {
            pen.Circle(t.x, t.y, 2.4, look.tip);
            pen.Circle(t.x, t.y, 1.0, Mix(look.tip, Color{255, 255, 255}, 0.6));
        }
    }
    Canvas shadow(size, size);
    ScaledPen{shadow, Scale}.Ellipse(64, base + 1.0, 40, 5, Color{0, 0, 0, 70});
    return Finish(grass, shadow);
}

Canvas GrassSheet(int theme)
{
    using SceneryArt::GrassCell;
    Canvas sheet(SceneryArt::GrassFrames * GrassCell, GrassCell);
    for (int k = 0; k < SceneryArt::GrassFrames; ++k) {
        sheet.Paste(DrawGrass(GrassLooks[theme], k, 41u + static_cast<std::uint32_t>(theme)), k * GrassCell, 0);
    }
    return sheet;
}

} // namespace

Canvas SceneryArt::Rocks()
{
    Canvas sheet(3 * RockCell, 3 * RockCell);
    for (int f = 0; f < 9; ++f) sheet.Paste(DrawRock(f), (f % 3) * RockCell, (f / 3) * RockCell);
    return sheet;
}

Canvas SceneryArt::Trees()
{
    Canvas sheet(3 * TreeCell, 2 * TreeCell);
    for (int f = 0; f < 6; ++f) sheet.Paste(DrawTree(f), (f % 3) * TreeCell, (f / 3) * TreeCell);
    return sheet;
}

Canvas SceneryArt::Grass1() { return GrassSheet(0); }
Canvas SceneryArt::Grass2() { return GrassSheet(1); }
Canvas SceneryArt::Grass3() { return GrassSheet(2); }
