/*
 * Paints the ground as bands of four colours chosen by noise, then lays small decorations over
 * them. A Look holds one level's colours, seed and decorating function, and DrawTile applies it
 * for one of four variants. The ground is set pixel by pixel at final size; the decorations go on
 * a separate canvas at twice the size, which is shrunk and blended on top. Level1Strip takes a
 * shorter path, reusing the first Look's colours but choosing one colour per row.
 */
#include "GroundArt.h"

#include <algorithm>
#include <cstdint>

#include "ArtMath.h"
#include "Lcg.h"
#include "Noise.h"
#include "ScaledPen.h"

namespace {

constexpr int N = GroundArt::Tile;
constexpr int Scale = 2;
// Decorations keep this far from a tile's edges, so tiles meet seamlessly.
constexpr double Keep = 10.0;

struct Look {
    Color bands[4];  // dark to light
    std::uint32_t seed;
    void (*decorate)(const ScaledPen&, Lcg&, int variant);
};

// A few blades of grass fanning up from (x, y).
void Tuft(const ScaledPen& pen, double x, double y, double size, Color dark, Color light)
{
    static constexpr double lean[] = {-0.55, -0.2, 0.15, 0.5, 0.8};
    static constexpr double height[] = {0.7, 1.0, 0.85, 0.95, 0.6};
    for (int i = 0; i < 5; ++i) {
        const double bx = x - 2.0 + i;
        pen.Line(bx, y, bx + lean[i] * size * 0.6, y - height[i] * size, 1.5, i % 2 == 0 ? dark : light);
    }
}

void Flower(const ScaledPen& pen, double x, double y, Color petal, Color middle)
{
    for (int i = 0; i < 5; ++i) {
        const double a = 72.0 * i - 90.0;
        pen.Circle(x + 1.8 * ArtMath::CosDeg(a), y + 1.8 * ArtMath::SinDeg(a), 1.5, petal);
    }
    pen.Circle(x, y, 1.1, middle);
}

void Pebble(const ScaledPen& pen, double x, double y, double r, Color body, Color light)
{
    pen.Ellipse(x + 0.8, y + 1.0, r, r * 0.7, Color{0, 0, 0, 60});
    pen.Ellipse(x, y, r, r * 0.7, body);
    pen.Ellipse(x - r * 0.3, y - r * 0.25, r * 0.45, r * 0.3, light);
}

// Picks a coordinate for a decoration's centre, 10 + Next(124) on a 144-pixel tile. Only the
// centre is kept off the edge, so a decoration reaching further than Keep would be cut at the
// border.
double Inside(Lcg& random)
{
    return Keep + random.Next(static_cast<int>(N - 2 * Keep));
}

// Variants 0 to 3 get 9, 11, 13 and 15 tufts. Variants 1 and 3 add three and five flowers, and
// variant 2 adds pebbles.
void Meadow(const ScaledPen& pen, Lcg& random, int variant)
{
    constexpr Color dark{52, 100, 40}, light{128, 184, 84};
    const int tufts = 9 + 2 * variant;
    for (int i = 0; i < tufts; ++i) {
        const double x = Inside(random), y = Inside(random);
        Tuft(pen, x, y, 5.0 + random.Next(4), dark, light);
    }
    if (variant == 1 || variant == 3) {
        const int flowers = variant == 1 ? 3 : 5;
        for (int i = 0; i < flowers; ++i) {
            const bool white = random.Next(2) == 0;
            Flower(pen, Inside(random), Inside(random), white ? Color{244, 244, 232} : Color{250, 214, 80},
                   white ? Color{240, 200, 60} : Color{214, 120, 40});
        }
    }
    if (variant == 2) {
        for (int i = 0; i < 3; ++i) {
            Pebble(pen, Inside(random), Inside(random), 2.5 + random.Next(3), Color{140, 134, 118}, Color{184, 178, 160});
        }
    }
}

// Variant 1 alone has the puddle and variant 2 alone the drifts; 3 differs from 0 by more tufts
// and glints. The puddle comes first so that grass and glints lie over it.
void Frost(const ScaledPen& pen, Lcg& random, int variant)
{
    constexpr Color dark{120, 146, 178}, light{170, 196, 222};
    if (variant == 1) {
        // A frozen puddle with glints.
        const double x = 40 + random.Next(60), y = 40 + random.Next(60);
        const double rx = 18, ry = rx * 0.55;
        pen.Ellipse(x, y + 1.5, rx + 1.5, ry + 1.5, Color{150, 180, 214});
        pen.Ellipse(x, y, rx, ry, Color{178, 218, 244});
        pen.Line(x - rx * 0.5, y - ry * 0.2, x - rx * 0.1, y - ry * 0.5, 1.4, Color{240, 250, 255});
        pen.Line(x + rx * 0.1, y + ry * 0.3, x + rx * 0.45, y + ry * 0.05, 1.2, Color{226, 244, 255});
    }
    const int tufts = 5 + variant;
    for (int i = 0; i < tufts; ++i) {
        Tuft(pen, Inside(random), Inside(random), 4.0 + random.Next(3), dark, light);
    }
    if (variant == 2) {
        for (int i = 0; i < 2; ++i) {
            // A small drift: a bright mound with a blue shadow.
            const double x = Inside(random), y = Inside(random);
            // The widest decoration placed through Inside: from x = 133 its shadow reaches 133 +
            // 1.5 + 9 = 143.5, just within the tile.
            pen.Ellipse(x + 1.5, y + 2, 9, 4, Color{168, 190, 222});
            pen.Ellipse(x, y, 9, 4, Color{244, 250, 255});
        }
    }
    const int glints = 4 + 2 * variant;
    for (int i = 0; i < glints; ++i) {
        pen.Sparkle(Inside(random), Inside(random), 2.0 + random.Next(2), Color{255, 255, 255, 230});
    }
}

void Dusk(const ScaledPen& pen, Lcg& random, int variant)
{
    constexpr Color dark{56, 38, 86}, light{126, 92, 164};
    const int tufts = 8 + 2 * variant;
    for (int i = 0; i < tufts; ++i) {
        Tuft(pen, Inside(random), Inside(random), 5.0 + random.Next(4), dark, light);
    }
    if (variant == 1 || variant == 3) {
        const int flowers = variant == 1 ? 3 : 5;
        for (int i = 0; i < flowers; ++i) {
            const double x = Inside(random), y = Inside(random);
            const bool pink = random.Next(3) != 0;
            const Color glow = pink ? Color{255, 120, 220, 90} : Color{110, 230, 230, 90};
            pen.Glow(x, y, 5, glow, 3);
            Flower(pen, x, y, pink ? Color{250, 150, 230} : Color{150, 240, 240}, Color{255, 240, 255});
        }
    }
    if (variant == 2) {
        for (int i = 0; i < 3; ++i) {
            Pebble(pen, Inside(random), Inside(random), 2.5 + random.Next(3), Color{96, 82, 118}, Color{136, 120, 160});
        }
    }
}

void Crack(const ScaledPen& pen, Lcg& random, double x, double y, int steps, bool ember)
{
    double angle = random.Next(360);
    for (int i = 0; i < steps; ++i) {
        angle += random.Next(70) - 35;
        const double len = 6 + random.Next(6);
        double nx = x + len * ArtMath::CosDeg(angle), ny = y + len * ArtMath::SinDeg(angle);
        // Six steps of up to 11 pixels from a start near 113 could leave the tile, so points are
        // held between 10 and 134. The walk goes on from the clamped point, which keeps the
        // segments joined.
        nx = std::clamp(nx, Keep, N - Keep);
        ny = std::clamp(ny, Keep, N - Keep);
        pen.Line(x, y, nx, ny, 2.4 - 0.25 * i, Color{18, 14, 24});
        if (ember) pen.Line(x, y, nx, ny, 0.9, Color{220, 80, 70, 150});
        x = nx;
        y = ny;
    }
}

void Ashen(const ScaledPen& pen, Lcg& random, int variant)
{
    // Gives 1, 2, 1 and 3 cracks for variants 0 to 3; in the last two the first crack also glows.
    const int cracks = 1 + variant % 2 + (variant == 3 ? 1 : 0);
    for (int i = 0; i < cracks; ++i) {
        const double x = 30 + random.Next(84), y = 30 + random.Next(84);
        Crack(pen, random, x, y, 4 + random.Next(3), variant >= 2 && i == 0);
    }
    const int stones = 3 + variant;
    for (int i = 0; i < stones; ++i) {
        Pebble(pen, Inside(random), Inside(random), 1.8 + random.Next(3), Color{70, 64, 80}, Color{100, 92, 112});
    }
    const int specks = 6;
    for (int i = 0; i < specks; ++i) {
        pen.Circle(Inside(random), Inside(random), 0.9, Color{150, 60, 70, 140});
    }
}

// Bands close together: the pattern shared by every tile repeats across the
// map, so it stays faint; the decorations, different per tile, carry the look.
const Look looks[GroundArt::Levels] = {
    {{{72, 126, 52}, {78, 133, 55}, {84, 140, 59}, {91, 147, 63}}, 11u, Meadow},
    {{{208, 222, 241}, {214, 228, 245}, {220, 233, 248}, {227, 239, 251}}, 23u, Frost},
    {{{72, 52, 104}, {78, 57, 111}, {84, 62, 118}, {91, 67, 125}}, 37u, Dusk},
    {{{40, 35, 47}, {44, 39, 52}, {48, 43, 57}, {53, 47, 62}}, 51u, Ashen},
};

Canvas DrawTile(const Look& look, int variant)
{
    Canvas tile(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double u = (x + 0.5) / N, v = (y + 0.5) / N;
            // Shared pattern, plus a per-tile one that fades out toward the
            // edges (so edges match between the four tiles).
            const double window = ArtMath::SinDeg(180.0 * u) * ArtMath::SinDeg(180.0 * v);
            // The shared pattern is fine-grained so that its repeat does not
            // line up into stripes across the map.
            double value = Noise::TiledFbm(u, v, 8, 2, look.seed);
            // Taking away 0.5 lets this noise push either way. At the middle of the tile a sample
            // of 0.7 adds 0.2 * 0.45 = 0.09, one band's width; in the first column the window is
            // at most about 0.01, so the variants nearly agree there. Using variant + 1 keeps
            // variant 0 off the shared seed.
            value += (Noise::TiledFbm(u, v, 4, 2, look.seed + 100u * static_cast<std::uint32_t>(variant + 1)) - 0.5) *
                     0.45 * window;
            int band = value < 0.40 ? 0 : (value < 0.49 ? 1 : (value < 0.58 ? 2 : 3));
            // A light grain: now and then a pixel one band off.
            const std::uint32_t grain = Noise::Hash(x, y, look.seed * 3u + 1u) % 16u;
            // About one pixel in 16 turns a band darker and one in 16 lighter, clamped so the
            // index into bands stays valid. The hash leaves out the variant, so the grain is the
            // same on a level's four tiles.
            if (grain == 0) band = std::max(band - 1, 0);
            if (grain == 1) band = std::min(band + 1, 3);
            tile.Set(x, y, look.bands[band]);
        }
    }
    Canvas big(N * Scale, N * Scale);
    Lcg random(look.seed * 31u + static_cast<std::uint32_t>(variant) * 977u);
    look.decorate(ScaledPen{big, Scale}, random, variant);
    const Canvas details = big.Downsampled(Scale);
    for (int y = 0; y < N; ++y) {
        // Blending, not setting, lets the ground show through wherever the decorations left their
        // canvas clear.
        for (int x = 0; x < N; ++x) tile.Blend(x, y, details.At(x, y));
    }
    return tile;
}

// Levels count from 1, so level must be 1 to 4 to index looks. A tile's column is its variant.
Canvas LevelSheet(int level)
{
    Canvas sheet(GroundArt::Columns * GroundArt::Tile, GroundArt::Tile);
    for (int c = 0; c < GroundArt::Columns; ++c) sheet.Paste(DrawTile(looks[level - 1], c), c * GroundArt::Tile, 0);
    return sheet;
}

} // namespace

Canvas GroundArt::Level1Strip()
{
    const Look& meadow = looks[0];
    constexpr Color furrow{60, 112, 45};
    constexpr int H = GroundArt::StripHeight;
    Canvas strip(GroundArt::StripWidth, H);
    for (int y = 0; y < H; ++y) {
        // Broad soft rows of lighter and darker grass, repeating with the
        // picture so its mirrored edges meet, and a faint grain per row.
        const double v = (y + 0.5) / H;
        // Five and thirteen whole waves fit the height, so the bottom runs on into the top. Row 12
        // has v of about 0.049 and gives 0.5 + 0.28 - 0.14 = 0.64; the grain shifts that by up to
        // 0.09, landing in band 2 or 3.
        double value = 0.5 + 0.28 * ArtMath::SinDeg(360.0 * 5.0 * v) + 0.14 * ArtMath::SinDeg(360.0 * 13.0 * v + 40.0);
        value += (static_cast<double>(Noise::Hash(0, y, meadow.seed) % 100u) / 100.0 - 0.5) * 0.18;
        const int band = value < 0.32 ? 0 : (value < 0.5 ? 1 : (value < 0.68 ? 2 : 3));
        // A thin darker line where each row of grass begins.
        const bool line = y % 51 == 0;
        // Rows 0, 51, 102, 153, 204 and 255 become furrows, close to the 51.2 rows that each of
        // the five broad waves takes.
        const Color colour = line ? furrow : meadow.bands[band];
        for (int x = 0; x < GroundArt::StripWidth; ++x) strip.Set(x, y, colour);
    }
    return strip;
}

Canvas GroundArt::Level1Sheet() { return LevelSheet(1); }
Canvas GroundArt::Level2Sheet() { return LevelSheet(2); }
Canvas GroundArt::Level3Sheet() { return LevelSheet(3); }
Canvas GroundArt::Level4Sheet() { return LevelSheet(4); }
