#include "PaintOps.h"

#include <algorithm>
#include <vector>

namespace PaintOps {

void ClipOver(Canvas& base, const Canvas& detail)
{
    for (int y = 0; y < base.Height(); ++y) {
        for (int x = 0; x < base.Width(); ++x) {
            const Color under = base.At(x, y);
            const Color over = detail.At(x, y);
            if (under.a == 0 || over.a == 0) continue;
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
    // 5-7-11 chamfer distances (five per pixel), within about 2 % of the
    // true distance.
    const int w = c.Width(), h = c.Height();
    constexpr int Far = 1 << 28;
    std::vector<int> d(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Far);
    const auto at = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (c.At(x, y).a >= 128) at(x, y) = 0;
        }
    }
    struct Step {
        int dx, dy, cost;
    };
    static constexpr Step forward[] = {{-1, 0, 5}, {0, -1, 5}, {-1, -1, 7}, {1, -1, 7}, {-2, -1, 11}, {-1, -2, 11}, {1, -2, 11}, {2, -1, 11}};
    const auto relax = [&](int x, int y, int sign) {
        int best = at(x, y);
        for (const Step& s : forward) {
            const int nx = x + sign * s.dx, ny = y + sign * s.dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            best = std::min(best, at(nx, ny) + s.cost);
        }
        at(x, y) = best;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) relax(x, y, 1);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) relax(x, y, -1);
    }
    const int limit = static_cast<int>(thickness * 5.0 + 0.5);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (c.At(x, y).a == 0 && at(x, y) <= limit) c.Set(x, y, ink);
        }
    }
}

} // namespace PaintOps
