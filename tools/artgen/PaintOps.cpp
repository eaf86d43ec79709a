/*
 * Works on whole canvases, pixel by pixel: one routine tints a shape without changing its
 * coverage, one stacks two layers into a new canvas, and one draws a line around a shape. The
 * first and the last change the canvas they are given. Loop bounds come from one canvas alone, so
 * paired layers must match in size.
 */
#include "PaintOps.h"

#include <cstdint>
#include <vector>

namespace PaintOps {

void ClipOver(Canvas& base, const Canvas& detail)
{
    for (int y = 0; y < base.Height(); ++y) {
        for (int x = 0; x < base.Width(); ++x) {
            const Color under = base.At(x, y);
            const Color over = detail.At(x, y);
            if (under.a == 0 || over.a == 0) continue;
            // The two coverages multiply: a full detail pixel over base alpha 128 gives 128, so
            // the colour moves about half way, while the base alpha is put back unchanged.
            const int a = (over.a * under.a + 127) / 255;
            const Color mixed = Mix(under, over.WithAlpha(under.a), static_cast<double>(a) / 255.0);
            base.Set(x, y, mixed.WithAlpha(under.a));
        }
    }
}

Canvas Over(const Canvas& top, const Canvas& bottom)
{
    Canvas out = bottom;
    for (int y = 0; y < top.Height(); ++y) {
        for (int x = 0; x < top.Width(); ++x) out.Blend(x, y, top.At(x, y));
    }
    return out;
}

void InkOutline(Canvas& c, double thickness, Color ink)
{
    // The nearest solid pixel to any clear one lies on the shape's edge, so
    // stamping a disc around each edge pixel reaches every pixel within
    // reach; edges are far fewer than pixels.
    const int w = c.Width(), h = c.Height();
    const auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) alpha[index(x, y)] = c.At(x, y).a;
    }
    // Positions off the canvas count as clear, so a shape cut by the border has edge pixels there
    // too.
    const auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && alpha[index(x, y)] >= 128; };
    struct Offset {
        int dx, dy;
    };
    std::vector<Offset> disc;
    const int reach = static_cast<int>(thickness);
    const double limit = thickness * thickness;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Thickness 3 gives a limit of 9: offset (2, 2) is in with 8, (3, 1) is out with 10.
            if (dx * dx + dy * dy <= limit) disc.push_back({dx, dy});
        }
    }
    std::vector<bool> inked(alpha.size(), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y) || (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1))) continue;
            for (const Offset& o : disc) {
                const int nx = x + o.dx, ny = y + o.dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                // Pixels of alpha 1 to 127 are neither stamped from nor inked; they keep their
                // colour.
                if (alpha[index(nx, ny)] == 0) inked[index(nx, ny)] = true;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inked[index(x, y)]) c.Set(x, y, ink);
        }
    }
}

} // namespace PaintOps
