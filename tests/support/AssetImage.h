#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

// A committed image of game/assets, read as RGBA for the art tests.
struct AssetImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, &std::free};

    // The pixel's four bytes, top row first.
    const unsigned char* At(int x, int y) const
    {
        return pixels.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

// Reads game/assets/<relative>; no pixels when it cannot be read.
AssetImage LoadAsset(const std::string& relative);
