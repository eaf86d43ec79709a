#pragma once

#include <cmath>
#include <cstdint>

// Value noise that repeats across a square tile, so ground tiles meet
// without a seam. Plain integer hashing and arithmetic only: the same
// numbers on every build (see ArtMath.h).
namespace Noise {

inline std::uint32_t Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Lattice value in 0 .. 1 at (x, y), repeating every `period` points.
inline double Lattice(int x, int y, int period, std::uint32_t seed)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return static_cast<double>(Hash(x, y, seed) & 0xFFFFu) / 65535.0;
}

// Smooth noise in 0 .. 1 at (u, v) in tile units (0 .. 1 across the tile),
// `cells` lattice cells across the tile; it repeats with the tile.
inline double Tiled(double u, double v, int cells, std::uint32_t seed)
{
    const double x = u * cells, y = v * cells;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
    const double a = Lattice(ix, iy, cells, seed), b = Lattice(ix + 1, iy, cells, seed);
    const double c = Lattice(ix, iy + 1, cells, seed), d = Lattice(ix + 1, iy + 1, cells, seed);
    const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of Tiled, each twice as fine and half as strong; 0 .. 1.
inline double TiledFbm(double u, double v, int cells, int octaves, std::uint32_t seed)
{
    double sum = 0.0, weight = 0.0, amplitude = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Tiled(u, v, cells << i, seed + static_cast<std::uint32_t>(i) * 7919u);
        weight += amplitude;
        amplitude *= 0.5;
    }
    return sum / weight;
}

} // namespace Noise
