#pragma once

// A mouse position in window client pixels (y grows downward).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Vec2&) const = default;
};
