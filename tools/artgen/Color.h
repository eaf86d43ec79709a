#pragma once

#include <cstdint>

// An 8-bit RGBA colour; alpha 255 is opaque.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // The same colour with another opacity.
    constexpr Color WithAlpha(std::uint8_t alpha) const { return Color{r, g, b, alpha}; }
};

inline constexpr Color Transparent{0, 0, 0, 0};
