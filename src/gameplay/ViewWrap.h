#pragma once

#include <optional>

// The band around the view that the dog, the eye and the unicorn wrap
// within: the camera's x plus or minus half the framebuffer's width in
// pixels, taken as world units (not the camera's 1080-unit width).
struct WrapBand {
    float left = 0.0f;
    float right = 0.0f;
};

// None without a camera or while the framebuffer has no width (no window,
// or minimised): wrapping against a zero-wide band would pull every enemy
// onto the camera's x.
std::optional<WrapBand> CurrentWrapBand();
