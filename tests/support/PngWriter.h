#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One RGBA colour of a fixture image.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// Writes width x height RGBA pixels, first row at the top, as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels);

// A sheet of cols x rows cells of cellSize pixels, cell i filled with colours[i].
bool WriteSheetPng(const std::string& path, int cols, int rows, int cellSize, const std::vector<Rgba>& colours);

// The bytes of a valid PNG of width x height all-zero samples (`channels` 1 to
// 4, `bitDepth` 8 or 16), made without holding the raw image, so a header of
// any size costs little: the zero stream compresses about 160 to 1. Its data
// stream inflates to `extraBytes` more zeros than the image needs.
std::string ZeroPng(int width, int height, int channels, int bitDepth = 8, std::size_t extraBytes = 0);
