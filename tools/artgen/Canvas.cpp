/*
 * Paints shapes, text and gradients into one buffer of four bytes per pixel, and can rework,
 * resample or save the result as PNG. Curved and slanted shapes hand a bounding box and an inside
 * test to FillWhere, while upright blocks, gradient bands and font pixels go through Rect; both
 * end in Blend. Pixel reads and writes check their bounds, so shapes may hang over the edges.
 * Whole-picture steps such as Outline, Tint and FadeTo act on what is drawn at that moment, so
 * shapes added afterwards escape them. Downsampled, ShrunkTo and Transformed leave their source
 * alone and return a new picture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

#include "ArtMath.h"
#include "BitmapFont.h"

// Sizes below 1 become 1, so the buffer is never empty. The parameters hide the members of the
// same name: this-> picks the clamped values, which are ready because the class declares width and
// height before pixels.
Canvas::Canvas(int width, int height, Color background)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4)
{
    Fill(background);
}

// Positions outside read as Transparent. Outline and Transformed rely on this when they look past
// the edges.
Color Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return Transparent;
    // Widened before multiplying so that the product is not formed in int. In a picture 4 wide,
    // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Stores the alpha as given, so this is the way to make a pixel clearer again; Blend can only keep
// or raise a pixel's alpha.
void Canvas::Set(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    pixels[i + 3] = color.a;
}

void Canvas::Blend(int x, int y, Color color)
{
    if (color.a == 0) return;
    if (color.a == 255) {
        Set(x, y, color);
        return;
    }
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const Color under = At(x, y);
    // Porter-Duff "over" in 0..255 integers (scaled by 255 to keep precision).
    const int sa = color.a;
    // Alpha 128 over an opaque pixel gives da = 255 * 127 = 32385 and outA255 = 32640 + 32385 =
    // 65025, which is 255 after the division below.
    const int da = under.a * (255 - sa); // destination weight, times 255
    const int outA255 = sa * 255 + da;   // result alpha, times 255
    if (outA255 == 0) {
        Set(x, y, Transparent);
        return;
    }
    // Stored colours are not premultiplied, so each side is weighted by its share of the result
    // alpha. The weights sa * 255 and da add up to outA255, which keeps the result between s and
    // d. With the alphas above, 200 over 100 gives 150.
    const auto mix = [&](int s, int d) {
        return static_cast<std::uint8_t>((s * sa * 255 + d * da + outA255 / 2) / outA255);
    };
    Set(x, y, Color{mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b),
                    static_cast<std::uint8_t>((outA255 + 127) / 255)});
}

void Canvas::Fill(Color color)
{
    // Uses Set, not Blend, so a translucent or clear colour replaces the old content instead of
    // mixing with it.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Set(x, y, color);
    }
}

void Canvas::Rect(int x, int y, int w, int h, Color color)
{
    // Clipping first keeps the loops short for blocks far larger than the canvas. A zero or
    // negative size leaves an empty range and draws nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) Blend(px, py, color);
    }
}

void Canvas::RectOutline(int x, int y, int w, int h, int thickness, Color color)
{
    // The top and bottom bars take the full width and the side bars fit between them, so a
    // translucent colour is not blended twice at the corners. This holds while w and h are at
    // least twice the thickness.
    Rect(x, y, w, thickness, color);
    Rect(x, y + h - thickness, w, thickness, color);
    Rect(x, y + thickness, thickness, h - 2 * thickness, color);
    Rect(x + w - thickness, y + thickness, thickness, h - 2 * thickness, color);
}

// The box is rounded outward and may hold pixels the shape does not cover, so inside must decide
// alone and not count on the box. One call blends a pixel at most once, which keeps translucent
// shapes even.
template <typename Inside>
void Canvas::FillWhere(double minX, double minY, double maxX, double maxY, Color color, Inside inside)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (inside(static_cast<double>(x), static_cast<double>(y))) Blend(x, y, color);
        }
    }
}

void Canvas::RoundedRect(int x, int y, int w, int h, int radius, Color color)
{
    // A radius beyond half the shorter side is cut to that half, giving a pill or a disc instead
    // of crossed corners.
    const double r = std::min({static_cast<double>(radius), w / 2.0, h / 2.0});
    // The half pixel makes both sides symmetric about pixel centres. With x = 0, w = 10 and r = 3
    // the limits are 2.5 and 6.5, so pixels 0 and 9 both lie 2.5 outside. Along a straight edge
    // that passes (2.5 <= 3), but at the corner 2.5 * 2.5 * 2 = 12.5 exceeds 9 and the pixel is
    // left out.
    const double left = x + r - 0.5, right = x + w - r - 0.5;
    const double top = y + r - 0.5, bottom = y + h - r - 0.5;
    FillWhere(x, y, x + w - 1, y + h - 1, color, [&](double px, double py) {
        const double dx = px < left ? left - px : (px > right ? px - right : 0.0);
        const double dy = py < top ? top - py : (py > bottom ? py - bottom : 0.0);
        return dx * dx + dy * dy <= r * r;
    });
}

void Canvas::Circle(double cx, double cy, double radius, Color color)
{
    Ellipse(cx, cy, radius, radius, color);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Color color)
{
    // A flat ellipse covers nothing, and its radii are divisors below.
    if (rx <= 0.0 || ry <= 0.0) return;
    FillWhere(cx - rx, cy - ry, cx + rx, cy + ry, color, [&](double px, double py) {
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void Canvas::Ring(double cx, double cy, double inner, double outer, Color color, double fromDeg, double toDeg)
{
    // The angle test uses the cross product with the two limit directions,
    // which avoids atan2 (see ArtMath.h on why).
    const bool whole = toDeg - fromDeg >= 360.0;
    const double ax = ArtMath::CosDeg(fromDeg), ay = ArtMath::SinDeg(fromDeg);
    const double bx = ArtMath::CosDeg(toDeg), by = ArtMath::SinDeg(toDeg);
    const bool wide = toDeg - fromDeg > 180.0;
    FillWhere(cx - outer, cy - outer, cx + outer, cy + outer, color, [&](double px, double py) {
        const double dx = px - cx, dy = py - cy;
        const double d2 = dx * dx + dy * dy;
        if (d2 > outer * outer || d2 < inner * inner) return false;
        if (whole) return true;
        // Since y grows downward, a positive cross product means the pixel is turned towards
        // larger degrees from the limit. For 0 to 90 the limits are (1, 0) and (0, 1); an offset
        // of (1, 1) gives 1 and -1 and passes both tests.
        const bool afterFrom = ax * dy - ay * dx >= 0.0;
        const bool beforeTo = bx * dy - by * dx <= 0.0;
        // Beyond 180 degrees the two half planes no longer meet in the wanted sector, so passing
        // one is enough. For 0 to 270 only offsets to the upper right fail both.
        return wide ? (afterFrom || beforeTo) : (afterFrom && beforeTo);
    });
}

void Canvas::Line(Point from, Point to, double thickness, Color color)
{
    const double r = thickness / 2.0;
    const double vx = to.x - from.x, vy = to.y - from.y;
    const double len2 = vx * vx + vy * vy;
    FillWhere(std::min(from.x, to.x) - r, std::min(from.y, to.y) - r, std::max(from.x, to.x) + r,
              std::max(from.y, to.y) + r, color, [&](double px, double py) {
                  // t is where the pixel projects onto the line, 0 at from and 1 at to. Clamping
                  // it measures from the nearer end, which makes the round caps. From (0, 0) to
                  // (10, 0), pixel (12, 1) has t = 1.2, cut to 1, and a squared distance of 5.
                  // Equal ends give t = 0 and a dot.
                  double t = len2 > 0.0 ? ((px - from.x) * vx + (py - from.y) * vy) / len2 : 0.0;
                  t = std::clamp(t, 0.0, 1.0);
                  const double dx = px - (from.x + t * vx), dy = py - (from.y + t * vy);
                  return dx * dx + dy * dy <= r * r;
              });
}

void Canvas::Polygon(const std::vector<Point>& corners, Color color)
{
    if (corners.size() < 3) return;
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    FillWhere(minX, minY, maxX, maxY, color, [&](double px, double py) {
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is tested without
        // repeating the first corner in the list.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Counts edges crossed by a ray to the right. The mixed > and <= comparison gives a
            // corner lying exactly on the row to one side only, so it is not counted twice, and it
            // skips level edges, whose height would be a zero divisor.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    });
}

void Canvas::PolygonOutline(const std::vector<Point>& corners, double thickness, Color color)
{
    // Each pixel is blended once even where edges meet, so translucent
    // outlines stay even.
    if (corners.size() < 2) return;
    const double r = thickness / 2.0;
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The stroke reaches half its thickness beyond the corners, so the box grows by r.
    FillWhere(minX - r, minY - r, maxX + r, maxY + r, color, [&](double px, double py) {
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[j];
            const Point& b = corners[i];
            const double vx = b.x - a.x, vy = b.y - a.y;
            const double len2 = vx * vx + vy * vy;
            double t = len2 > 0.0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double dx = px - (a.x + t * vx), dy = py - (a.y + t * vy);
            if (dx * dx + dy * dy <= r * r) return true;
        }
        return false;
    });
}

namespace {

// The corners run in order around the shape, as Polygon joins neighbours in the list. Radius 10
// gives a hexagon 20 wide and about 17.3 high.
std::vector<Point> HexagonCorners(double cx, double cy, double radius)
{
    const double h = radius * 0.86602540378443864676; // sqrt(3) / 2
    return {{cx + radius, cy}, {cx + radius / 2.0, cy + h}, {cx - radius / 2.0, cy + h},
            {cx - radius, cy}, {cx - radius / 2.0, cy - h}, {cx + radius / 2.0, cy - h}};
}

} // namespace

void Canvas::Hexagon(double cx, double cy, double radius, Color color)
{
    Polygon(HexagonCorners(cx, cy, radius), color);
}

void Canvas::HexagonOutline(double cx, double cy, double radius, double thickness, Color color)
{
    PolygonOutline(HexagonCorners(cx, cy, radius), thickness, color);
}

void Canvas::Sparkle(double cx, double cy, double radius, Color color)
{
    // Tips and notches must alternate to form the star. With radius 8 the tips lie 8 from the
    // centre and the notches 2 across and 2 down.
    const double w = radius / 4.0;
    Polygon({{cx, cy - radius}, {cx + w, cy - w}, {cx + radius, cy}, {cx + w, cy + w},
             {cx, cy + radius}, {cx - w, cy + w}, {cx - radius, cy}, {cx - w, cy - w}},
            color);
}

void Canvas::Glow(double cx, double cy, double radius, Color color, int steps)
{
    steps = std::max(steps, 1);
    // The alpha is shared among the discs: 90 over 8 steps gives 11 each. The centre lies under
    // all eight and the rim under one, which makes the fade. The minimum of 1 keeps a faint colour
    // from vanishing in the division.
    const int alphaPerStep = std::max(1, color.a / steps);
    for (int i = steps; i >= 1; --i) {
        Circle(cx, cy, radius * i / steps, color.WithAlpha(static_cast<std::uint8_t>(alphaPerStep)));
    }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Color top, Color bottom, int bands)
{
    // No more bands than rows, so each band has at least one row when h is positive.
    bands = std::clamp(bands, 1, std::max(h, 1));
    const auto lerp = [](int a, int b, int i, int n) {
        // Dividing by n - 1 lets the last band reach the bottom colour exactly: 0 to 100 in 5
        // bands gives 0, 25, 50, 75, 100. A single band takes the top colour and avoids a zero
        // divisor.
        return static_cast<std::uint8_t>(n <= 1 ? a : a + (b - a) * i / (n - 1));
    };
    for (int i = 0; i < bands; ++i) {
        // Both edges come from the same formula, so neighbouring bands meet without gap or overlap
        // even when h does not divide evenly. Height 10 in 3 bands has edges 0, 3, 6 and 10.
        const int y0 = y + h * i / bands;
        const int y1 = y + h * (i + 1) / bands;
        const Color c{lerp(top.r, bottom.r, i, bands), lerp(top.g, bottom.g, i, bands),
                      lerp(top.b, bottom.b, i, bands), lerp(top.a, bottom.a, i, bands)};
        Rect(x, y0, w, y1 - y0, c);
    }
}

void Canvas::Text(int x, int y, std::string_view text, int scale, Color color)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const BitmapFont::Rows& rows = BitmapFont::Glyph(text[i]);
        // Characters sit on a fixed pitch, and the text stays on one line.
        const int gx = x + static_cast<int>(i) * BitmapFont::Advance * scale;
        for (int row = 0; row < BitmapFont::GlyphHeight; ++row) {
            for (int col = 0; col < BitmapFont::GlyphWidth; ++col) {
                if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
                    Rect(gx + col * scale, y + row * scale, scale, scale, color);
                }
            }
        }
    }
}

void Canvas::TextCentered(int cx, int y, std::string_view text, int scale, Color color)
{
    Text(cx - BitmapFont::TextWidth(text, scale) / 2, y, text, scale, color);
}

void Canvas::TextShadowed(int cx, int y, std::string_view text, int scale, Color color, Color shadow)
{
    // At least 2 pixels, growing from scale 15 on. The shadow is drawn first so that the letters
    // cover it.
    const int offset = std::max(2, scale / 5);
    TextCentered(cx + offset, y + offset, text, scale, shadow);
    TextCentered(cx, y, text, scale, color);
}

void Canvas::FlipVertical()
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The two rows walk towards each other, so a middle row stays put: with height 5, rows 0 and 4
    // swap, then 1 and 3.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

void Canvas::Rotate180()
{
    std::vector<std::uint8_t> turned(pixels.size());
    const std::size_t count = pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        // Moves four bytes at a time. Reversing single bytes would also reverse the channel order
        // within each pixel.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4,
                    turned.begin() + static_cast<std::ptrdiff_t>((count - 1 - i) * 4));
    }
    pixels.swap(turned);
}

void Canvas::Outline(int thickness, Color color)
{
    // Tests read this copy, because freshly painted outline pixels would otherwise count as solid
    // and the outline would spread across the picture.
    const Canvas before = *this;
    const auto solid = [&](int x, int y) { return before.At(x, y).a >= 128; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only fully clear pixels are painted, so soft edge pixels keep their colour and
            // alpha.
            if (before.At(x, y).a != 0) continue;
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy) {
                for (int dx = -thickness; dx <= thickness && !near; ++dx) {
                    // Limits the square search to a disc, giving rounded outer corners. With
                    // thickness 2 the offset (1, 1) counts, 2 <= 4, but (2, 1) does not, 5 > 4.
                    near = dx * dx + dy * dy <= thickness * thickness && solid(x + dx, y + dy);
                }
            }
            if (near) Set(x, y, color);
        }
    }
}

void Canvas::Tint(Color color)
{
    const int a = color.a;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i + 3] == 0) continue;
        const std::uint8_t rgb[3] = {color.r, color.g, color.b};
        for (std::size_t k = 0; k < 3; ++k) {
            // Adding 127 rounds to nearest. Tint alpha 64 moves a channel from 100 towards 200 as
            // far as 125.
            pixels[i + k] = static_cast<std::uint8_t>((pixels[i + k] * (255 - a) + rgb[k] * a + 127) / 255);
        }
    }
}

void Canvas::FadeTo(int percent)
{
    percent = std::clamp(percent, 0, 100);
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        // Works on the current alpha, so repeated fades multiply: 50 percent twice takes 255 to
        // 128 and then 64.
        pixels[i] = static_cast<std::uint8_t>((pixels[i] * percent + 50) / 100);
    }
}

void Canvas::ClearBorder(int thickness)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Set is needed here, as Blend ignores a clear colour. A thickness of half the shorter
            // side or more clears the whole picture.
            if (x < thickness || y < thickness || x >= width - thickness || y >= height - thickness) Set(x, y, Transparent);
        }
    }
}

void Canvas::Paste(const Canvas& other, int x, int y)
{
    for (int py = 0; py < other.height; ++py) {
        // Clear pixels of the other picture are copied too and erase what lies beneath.
        for (int px = 0; px < other.width; ++px) Set(x + px, y + py, other.At(px, py));
    }
}

Canvas Canvas::Downsampled(int factor) const
{
    factor = std::max(factor, 1);
    // Rows and columns left over by the division are dropped: width 10 with factor 4 gives 2
    // pixels, and columns 8 and 9 are not used.
    Canvas small(width / factor, height / factor);
    const int cells = factor * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const Color c = At(x * factor + dx, y * factor + dy);
                    // Weighting by alpha keeps the hidden colour of clear pixels out of the
                    // average. With factor 2, one opaque pixel of red 200 and three clear ones
                    // give red 200 at alpha 64.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // An entirely clear block stays as the new canvas began, and a is a divisor below.
            if (a == 0) continue;
            small.Set(x, y, Color{static_cast<std::uint8_t>((r + a / 2) / a), static_cast<std::uint8_t>((g + a / 2) / a),
                                  static_cast<std::uint8_t>((b + a / 2) / a),
                                  static_cast<std::uint8_t>((a + cells / 2) / cells)});
        }
    }
    return small;
}

Canvas Canvas::ShrunkTo(int newWidth, int newHeight) const
{
    Canvas small(std::max(newWidth, 1), std::max(newHeight, 1));
    // In units where a source pixel is small.width wide (small.height high),
    // a target pixel covers width (height) units: every overlap is a whole
    // number, so the sums are exact.
    const std::int64_t w = small.width, h = small.height;
    // The length shared by two spans, or 0 when they do not touch.
    const auto overlap = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    for (int y = 0; y < small.height; ++y) {
        const std::int64_t top = y * static_cast<std::int64_t>(height), bottom = top + height;
        for (int x = 0; x < small.width; ++x) {
            // Going from width 3 to 2, target pixel 0 spans units 0 to 3 while source pixels span
            // 0 to 2 and 2 to 4, so they weigh 2 and 1.
            const std::int64_t left = x * static_cast<std::int64_t>(width), right = left + width;
            std::int64_t r = 0, g = 0, b = 0, a = 0;
            // Starts at the first source row touching the target and stops once a row begins at or
            // past its end, so only overlapping rows are visited.
            for (std::int64_t sy = top / h; sy * h < bottom && sy < height; ++sy) {
                const std::int64_t oy = overlap(top, bottom, sy * h, sy * h + h);
                for (std::int64_t sx = left / w; sx * w < right && sx < width; ++sx) {
                    const std::int64_t weight = oy * overlap(left, right, sx * w, sx * w + w);
                    const Color c = At(static_cast<int>(sx), static_cast<int>(sy));
                    r += c.r * c.a * weight;
                    g += c.g * c.a * weight;
                    b += c.b * c.a * weight;
                    a += c.a * weight;
                }
            }
            if (a == 0) continue;
            // The weights of one target pixel add up to width * height, so this divisor turns the
            // alpha sum into an average.
            const std::int64_t area = static_cast<std::int64_t>(width) * height;
            small.Set(x, y, Color{static_cast<std::uint8_t>((r + a / 2) / a), static_cast<std::uint8_t>((g + a / 2) / a),
                                  static_cast<std::uint8_t>((b + a / 2) / a), static_cast<std::uint8_t>((a + area / 2) / area)});
        }
    }
    return small;
}

Canvas Canvas::Transformed(Point from, Point to, double angleDeg, double scaleX, double scaleY) const
{
    // The result keeps the source's size, so parts moved past its edges are lost.
    Canvas out(width, height);
    // A zero scale cannot be undone by the divisions below, so the picture stays clear.
    if (scaleX == 0.0 || scaleY == 0.0) return out;
    const double c = ArtMath::CosDeg(angleDeg), s = ArtMath::SinDeg(angleDeg);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Undo the turn, then the scale, to find the source pixel.
            const double dx = x - to.x, dy = y - to.y;
            // Walks the target and looks backwards, so that enlarging or turning leaves no holes.
            // At 90 degrees, scale 1 and both anchors at (0, 0), target (0, 5) reads source (5,
            // 0).
            const double ux = (c * dx + s * dy) / scaleX;
            const double uy = (-s * dx + c * dy) / scaleY;
            // floor rounds the same way on both sides of zero. A source position of -0.7 becomes
            // -1, which reads as clear; a plain cast would pull it to 0 and smear the edge.
            const int sx = static_cast<int>(std::floor(from.x + ux + 0.5));
            const int sy = static_cast<int>(std::floor(from.y + uy + 0.5));
            out.Set(x, y, At(sx, sy));
        }
    }
    return out;
}

// Runs the mapping forwards, scale first and then turn, so it must stay the exact inverse of the
// lookup in Transformed. With scale 2, 90 degrees, from (0, 0) and to (10, 10), the point (3, 0)
// lands on (10, 16). The result is not rounded.
Point Canvas::TransformedPoint(Point p, Point from, Point to, double angleDeg, double scaleX, double scaleY)
{
    const double c = ArtMath::CosDeg(angleDeg), s = ArtMath::SinDeg(angleDeg);
    const double ux = (p.x - from.x) * scaleX, uy = (p.y - from.y) * scaleY;
    return {to.x + c * ux - s * uy, to.y + s * ux + c * uy};
}

bool Canvas::IsOpaque() const
{
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255) return false;
    }
    return true;
}

bool Canvas::WritePng(const std::string& path) const
{
    if (!IsOpaque()) {
        return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
    }
    // The encoder expects three packed bytes per pixel here, so the alpha bytes are squeezed out
    // into a copy, and the row length passed below shrinks to width * 3.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
