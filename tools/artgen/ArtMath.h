#pragma once

// Sine and cosine from plain arithmetic only. The library's versions may be
// folded at compile time in one build type and called at run time in another,
// and a last-bit difference would change pixels; the checked-in art must come
// out byte-identical from every build.
namespace ArtMath {

inline constexpr double Pi = 3.14159265358979323846;

// Sine of an angle in degrees.
constexpr double SinDeg(double degrees)
{
    // Reduce to -180 .. 180 degrees, then sum the series in radians.
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees < -180.0) degrees += 360.0;
    const double x = degrees * Pi / 180.0;
    double term = x;
    double sum = x;
    for (int n = 1; n < 14; ++n) {
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr double CosDeg(double degrees) { return SinDeg(degrees + 90.0); }

} // namespace ArtMath
