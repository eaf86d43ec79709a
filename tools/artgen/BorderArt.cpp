#include "BorderArt.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ArtMath.h"
#include "Lcg.h"
#include "PaintOps.h"
#include "ScaledPen.h"

namespace {

// Drawn at twice the size and shrunk, for smooth edges.
constexpr int Scale = 2;
// Clear pixels along each cell edge, so nearest sampling at a quad's edge
// never picks up the neighbouring cell (every edge lies outside the view).
constexpr int Margin = 1;
constexpr double Ink = 1.5;
constexpr Color InkColor{26, 16, 36};

using PaintOps::Mix;

// Blends the piece into the picture with its top-left at (x, y).
void BlendAt(Canvas& into, const Canvas& piece, int x, int y)
{
    for (int py = 0; py < piece.Height(); ++py) {
        for (int px = 0; px < piece.Width(); ++px) {
            const Color c = piece.At(px, py);
            if (c.a != 0) into.Blend(x + px, y + py, c);
        }
    }
}

// Colours the top band of a shape: every solid pixel with a clear pixel
// `depth` canvas pixels above it (snow caps).
template <typename Depth>
void TopRim(Canvas& c, Color color, Depth depth)
{
    const Canvas before = c;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (before.At(x, y).a < 128) continue;
            if (before.At(x, y - std::max(1, static_cast<int>(depth(x)))).a < 128) c.Blend(x, y, color);
        }
    }
}

// --- Rocks --------------------------------------------------------------

struct RockLook {
    Color light, mid, shade, dark;
};

// The scenery rocks' colours, so the border reads as more of the same ground.
constexpr RockLook RockLooks[3] = {
    {{176, 168, 150}, {136, 128, 114}, {98, 92, 86}, {70, 64, 62}},
    {{186, 204, 226}, {132, 150, 178}, {94, 110, 142}, {66, 78, 108}},
    {{156, 134, 182}, {112, 92, 138}, {80, 64, 104}, {56, 44, 76}},
};

struct Stone {
    double cx, width, height;  // final pixels; every stone rests on the strip's bottom edge
};

// Room around a stone in its own piece: for the ink, snow and crystals.
constexpr double Pad = 30.0;

// One stone in a piece of its own (at Scale), so its shading and outline
// stay its own where stones overlap. Its base is the piece's bottom edge.
Canvas DrawStone(const Stone& stone, int look, Lcg& random)
{
    const RockLook& colors = RockLooks[look];
    const double w = stone.width, h = stone.height;
    const int pieceW = static_cast<int>(w + 2 * Pad), pieceH = static_cast<int>(h + Pad + 4);
    Canvas piece(pieceW * Scale, pieceH * Scale);
    const ScaledPen pen{piece, Scale};
    const double cx = pieceW / 2.0, base = pieceH + 2.0;
    const auto j = [&](int spread) { return static_cast<double>(random.Next(2 * spread + 1) - spread); };

    // A faceted dome: corners over the top at jittered angles and heights.
    std::vector<Point> outline = {{cx - w / 2, base + 4}};
    for (int i = 0; i <= 8; ++i) {
        const double a = 180.0 - 22.5 * i + (i == 0 || i == 8 ? 0.0 : j(7));
        const double reach = 0.9 + random.Next(20) / 100.0;
        const double y = base - std::min(h, h * ArtMath::SinDeg(a) * reach);
        outline.push_back({cx + w / 2 * ArtMath::CosDeg(a), y});
    }
    outline.push_back({cx + w / 2, base + 4});
    pen.Polygon(outline, colors.mid);

    // Light from the upper left: a lit top, a shaded right side, a dark foot.
    Canvas detail(piece.Width(), piece.Height());
    const ScaledPen dpen{detail, Scale};
    dpen.Ellipse(cx - 0.2 * w + j(4), base - 0.78 * h, 0.42 * w, 0.3 * h, colors.light);
    dpen.Ellipse(cx + 0.48 * w, base - 0.3 * h, 0.38 * w, 0.8 * h, colors.shade);
    dpen.Polygon({{cx - w, base - 0.17 * h + j(3)}, {cx + w, base - 0.12 * h}, {cx + w, base + 8}, {cx - w, base + 8}},
                 colors.dark);
    const double crackX = cx - 0.1 * w + j(static_cast<int>(w * 0.15));
    dpen.Line(crackX, base - 0.82 * h, crackX + j(6), base - 0.5 * h, 1.6, colors.dark);
    dpen.Line(crackX + 4, base - 0.5 * h, crackX - 4 + j(4), base - 0.3 * h, 1.3, colors.dark);
    if (look == 0) {
        // Moss over the top.
        dpen.Ellipse(cx - 0.08 * w, base - 0.95 * h, 0.3 * w, 6.0, Color{92, 142, 60});
        dpen.Ellipse(cx - 0.12 * w, base - 0.97 * h, 0.18 * w, 3.0, Color{132, 180, 82});
    }
    PaintOps::ClipOver(piece, detail);

    if (look == 1) {
        // A snow cap with a blue shadow under it, wavy at its lower edge.
        const double phase = random.Next(90);
        const auto depth = [phase](double extra) {
            return [extra, phase](int x) { return (8.0 + extra + 3.0 * ArtMath::SinDeg(x * 3.0 + phase)) * Scale; };
        };
        TopRim(piece, Color{196, 216, 240}, depth(2.5));
        TopRim(piece, Color{244, 250, 255}, depth(0.0));
    }
    std::vector<Point> tips;
    if (look == 2 && h > 60 && random.Next(3) != 0) {
        // Crystal shards growing out of the top.
        const int count = 1 + random.Next(2);
        for (int i = 0; i < count; ++i) {
            const Point root{cx + (i == 0 ? 0.12 : -0.22) * w, base - 0.82 * h};
            const double len = 18.0 + random.Next(9), half = 4.5;
            const double angle = i == 0 ? -70.0 + j(10) : -112.0 + j(10);  // on screen, y down
            const double dx = ArtMath::CosDeg(angle), dy = ArtMath::SinDeg(angle);
            const double nx = -dy, ny = dx;
            const Point tip{root.x + dx * len, root.y + dy * len};
            pen.Polygon({{root.x + nx * half, root.y + ny * half},
                         {root.x + dx * len * 0.75 + nx * half, root.y + dy * len * 0.75 + ny * half},
                         tip,
                         {root.x + dx * len * 0.75 - nx * half, root.y + dy * len * 0.75 - ny * half},
                         {root.x - nx * half, root.y - ny * half}},
                        Color{176, 104, 236});
            pen.Polygon({root, {root.x + dx * len * 0.75 + nx * half * 0.9, root.y + dy * len * 0.75 + ny * half * 0.9}, tip},
                        Color{232, 196, 255});
            tips.push_back(tip);
        }
    }
    PaintOps::InkOutline(piece, Ink * Scale, InkColor);
    for (const Point& tip : tips) {
        pen.Glow(tip.x, tip.y, 8, Color{236, 160, 255, 150}, 4);
        pen.Sparkle(tip.x, tip.y, 4, Color{255, 240, 255});
    }
    return piece;
}

// Grass blades leaning out of the ground at x (final pixels).
void Tuft(const ScaledPen& pen, double x, double ground, Lcg& random)
{
    const int blades = 4 + random.Next(3);
    for (int b = 0; b < blades; ++b) {
        const double lean = (b - blades / 2.0) * 2.5;
        const double tall = 10.0 + random.Next(9);
        pen.Line(x + 2.0 * b - blades, ground, x + 2.0 * b - blades + lean, ground - tall, 1.6,
                 b % 2 == 0 ? Color{62, 112, 44} : Color{110, 164, 70});
    }
}

Canvas RockStrip(int look, std::uint32_t seed)
{
    using BorderArt::RockHeight;
    using BorderArt::StripWidth;
    Lcg random(seed);
    Canvas strip(StripWidth * Scale, RockHeight * Scale);
    const ScaledPen pen{strip, Scale};

    // A tall back row, close-set, then smaller stones in front with gaps.
    std::vector<Stone> stones;
    for (double x = -70.0 + random.Next(30); x < StripWidth + 70.0;) {
        const double w = 110.0 + random.Next(120);
        stones.push_back({x + w / 2.0, w, RockHeight * (0.42 + random.Next(32) / 100.0)});
        x += w * 0.62 + random.Next(30);
    }
    const std::size_t backRow = stones.size();
    for (double x = -30.0 + random.Next(40); x < StripWidth + 40.0;) {
        const double w = 50.0 + random.Next(70);
        stones.push_back({x + w / 2.0, w, RockHeight * (0.16 + random.Next(18) / 100.0)});
        x += w + 60.0 + random.Next(170);
    }

    // Soft shadows under the back row, so the strip sits on the ground.
    for (std::size_t i = 0; i < backRow; ++i) {
        pen.Ellipse(stones[i].cx, RockHeight, stones[i].width * 0.62, 16.0, Color{0, 0, 0, 60});
    }
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const Stone& stone = stones[i];
        const Canvas piece = DrawStone(stone, look, random);
        const int left = static_cast<int>(stone.cx - piece.Width() / (2.0 * Scale)) * Scale;
        BlendAt(strip, piece, left, strip.Height() + 2 * Scale - piece.Height());
        if (i + 1 == backRow) {
            // Ground cover between the rows.
            for (double x = 10.0 + random.Next(40); x < StripWidth; x += 50.0 + random.Next(90)) {
                const double ground = RockHeight - 4.0 - random.Next(14);
                if (look == 0) {
                    Tuft(pen, x, ground, random);
                } else if (look == 1) {
                    pen.Ellipse(x, ground + 6, 22.0 + random.Next(16), 7.0, Color{236, 244, 252});
                    pen.Ellipse(x - 4, ground + 4, 12.0, 3.0, Color{255, 255, 255});
                } else {
                    pen.Glow(x, ground - 10, 7, Color{200, 255, 170, 120}, 4);
                    pen.Circle(x, ground - 10, 1.8, Color{240, 255, 220});
                }
            }
        }
    }
    if (look == 0) {
        for (double x = 30.0 + random.Next(60); x < StripWidth; x += 90.0 + random.Next(140)) {
            Tuft(pen, x, RockHeight - 2.0, random);
        }
    }
    Canvas small = strip.Downsampled(Scale);
    small.ClearBorder(Margin);
    return small;
}

// --- Canopy ---------------------------------------------------------------

struct Foliage {
    Color dark, mid, light, bark;
};

// The scenery trees' leaves and bark per look.
constexpr Foliage CanopyLooks[3] = {
    {{46, 98, 44}, {70, 132, 56}, {112, 170, 78}, {112, 78, 52}},
    {{70, 118, 134}, {102, 154, 168}, {156, 200, 212}, {120, 110, 112}},
    {{72, 40, 104}, {104, 62, 140}, {150, 104, 186}, {70, 50, 72}},
};

struct Clump {
    double x, y, r;  // final pixels
};

Canvas CanopyStrip(int look, std::uint32_t seed)
{
    using BorderArt::StripWidth;
    using BorderArt::TreeHeight;
    const Foliage& f = CanopyLooks[look];
    Lcg random(seed);
    Canvas leaves(StripWidth * Scale, TreeHeight * Scale);
    const ScaledPen pen{leaves, Scale};
    const double h = TreeHeight;

    // Branches across the band, half hidden by the leaves.
    for (double x = -100.0 + random.Next(80); x < StripWidth;) {
        const double run = 260.0 + random.Next(200);
        const double y0 = -6.0, y1 = h * (0.3 + random.Next(15) / 100.0);
        const bool down = random.Next(2) == 0;
        pen.Line(down ? x : x + run, y0, down ? x + run : x, y1, 9.0, f.bark);
        pen.Line(down ? x : x + run, y0 + 3, down ? x + run : x, y1 + 3, 3.0, Mix(f.bark, InkColor, 0.4));
        x += run * 0.8 + random.Next(220);
    }
    // Vines hanging below the leaves; the purple dusk hangs lanterns on them.
    std::vector<Point> vineEnds;
    for (double x = 40.0 + random.Next(80); x < StripWidth; x += 110.0 + random.Next(200)) {
        const double end = h * (0.6 + random.Next(28) / 100.0);
        const double sway = random.Next(17) - 8.0;
        pen.Line(x, h * 0.25, x + sway, end, 2.2, Mix(f.dark, InkColor, 0.3));
        for (double y = h * 0.4; y < end - 4; y += 9.0 + random.Next(6)) {
            const double t = (y - h * 0.25) / (end - h * 0.25);
            const double side = random.Next(2) == 0 ? -4.0 : 4.0;
            pen.Ellipse(x + sway * t + side, y, 4.0, 2.6, random.Next(2) == 0 ? f.mid : f.light);
        }
        vineEnds.push_back({x + sway, end});
    }

    // A band of clumps along the top edge, with clusters hanging from it.
    std::vector<Clump> clumps;
    pen.Polygon({{-10, -10}, {StripWidth + 10.0, -10}, {StripWidth + 10.0, h * 0.1}, {-10, h * 0.1}}, f.dark);
    for (double x = -40.0; x < StripWidth + 40.0; x += 28.0 + random.Next(16)) {
        clumps.push_back({x, h * (0.02 + random.Next(20) / 100.0), 26.0 + random.Next(18)});
    }
    for (double x = 20.0 + random.Next(60); x < StripWidth; x += 130.0 + random.Next(140)) {
        const int count = 2 + random.Next(3);
        double y = h * 0.3, r = 26.0;
        for (int i = 0; i < count; ++i) {
            clumps.push_back({x + random.Next(21) - 10.0, y, r});
            y += r * 0.8;
            r *= 0.8;
        }
    }
    std::stable_sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.y < b.y; });
    // The leaves' shade on the ground below them, so the canopy reads as overhead.
    Canvas shade(leaves.Width(), leaves.Height());
    const ScaledPen spen{shade, Scale};
    spen.Polygon({{-10, -10}, {StripWidth + 10.0, -10}, {StripWidth + 10.0, h * 0.3}, {-10, h * 0.3}}, InkColor);
    for (const Clump& c : clumps) spen.Circle(c.x + 6, c.y + 12, c.r * 1.05, InkColor);
    shade.FadeTo(22);
    for (const Clump& c : clumps) {
        pen.Circle(c.x, c.y, c.r, f.dark);
        pen.Circle(c.x - 0.08 * c.r, c.y - 0.1 * c.r, c.r * 0.86, f.mid);
    }

    // Leaf marks and a little light on the lowest clumps, clipped to the leaves.
    Canvas detail(leaves.Width(), leaves.Height());
    const ScaledPen dpen{detail, Scale};
    for (const Clump& c : clumps) {
        for (int i = 0; i < 3; ++i) {
            const double a = random.Next(360), d = c.r * (0.2 + random.Next(50) / 100.0);
            const double x = c.x + d * ArtMath::CosDeg(a), y = c.y + d * ArtMath::SinDeg(a);
            dpen.Line(x - 3, y + 2, x, y, 1.5, Mix(f.dark, InkColor, 0.2).WithAlpha(200));
            dpen.Line(x, y, x + 3, y + 2, 1.5, Mix(f.dark, InkColor, 0.2).WithAlpha(200));
        }
        if (c.y > h * 0.25) {
            dpen.Ellipse(c.x - 0.3 * c.r, c.y - 0.3 * c.r, c.r * 0.38, c.r * 0.3, f.light.WithAlpha(220));
        }
    }
    if (look == 1) {
        // Frost caught on the leaves.
        for (const Clump& c : clumps) {
            if (random.Next(3) == 0) {
                dpen.Ellipse(c.x - 0.2 * c.r, c.y - 0.55 * c.r, c.r * 0.5, c.r * 0.22, Color{240, 248, 255});
            }
        }
    }
    PaintOps::ClipOver(leaves, detail);

    if (look == 1) {
        // Icicles under the lowest clumps.
        for (const Clump& c : clumps) {
            if (c.y < h * 0.25 && random.Next(3) != 0) continue;
            const double x = c.x + random.Next(static_cast<int>(c.r)) - c.r / 2;
            const double top = c.y + c.r * 0.8, len = 8.0 + random.Next(12);
            pen.Polygon({{x - 3, top}, {x + 3, top}, {x, top + len}}, Color{214, 234, 250});
        }
    }
    PaintOps::InkOutline(leaves, Ink * Scale, InkColor);

    if (look == 0) {
        // A few pale blossoms.
        for (int i = 0; i < 14; ++i) {
            const Clump& c = clumps[static_cast<std::size_t>(random.Next(static_cast<int>(clumps.size())))];
            const double x = c.x + random.Next(21) - 10.0, y = c.y + random.Next(15) - 7.0;
            for (int p = 0; p < 5; ++p) {
                pen.Circle(x + 2.6 * ArtMath::CosDeg(72.0 * p), y + 2.6 * ArtMath::SinDeg(72.0 * p), 2.0,
                           Color{250, 244, 214});
            }
            pen.Circle(x, y, 1.4, Color{240, 196, 70});
        }
    } else if (look == 2) {
        // Lanterns on the vines and fireflies under the leaves.
        for (const Point& end : vineEnds) {
            pen.Glow(end.x, end.y + 4, 14, Color{255, 130, 220, 140}, 5);
            pen.Circle(end.x, end.y + 4, 4.5, Color{255, 170, 232});
            pen.Circle(end.x - 1, end.y + 3, 2.0, Color{255, 232, 250});
        }
        for (int i = 0; i < 24; ++i) {
            const double x = random.Next(StripWidth), y = h * (0.45 + random.Next(45) / 100.0);
            pen.Glow(x, y, 6, Color{200, 255, 170, 120}, 4);
            pen.Circle(x, y, 1.6, Color{240, 255, 220});
        }
    }
    Canvas small = PaintOps::Over(leaves, shade).Downsampled(Scale);
    small.ClearBorder(Margin);
    return small;
}

} // namespace

Canvas BorderArt::Rocks()
{
    Canvas sheet(2 * StripWidth, 3 * RockHeight);
    for (int look = 0; look < 3; ++look) {
        for (int column = 0; column < 2; ++column) {
            const auto seed = static_cast<std::uint32_t>(301 + 17 * look + 5 * column);
            sheet.Paste(RockStrip(look, seed), column * StripWidth, look * RockHeight);
        }
    }
    return sheet;
}

Canvas BorderArt::Canopy()
{
    Canvas sheet(StripWidth, 3 * TreeHeight);
    for (int look = 0; look < 3; ++look) {
        sheet.Paste(CanopyStrip(look, static_cast<std::uint32_t>(401 + 13 * look)), 0, look * TreeHeight);
    }
    return sheet;
}
