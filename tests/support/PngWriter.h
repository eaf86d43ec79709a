#pragma once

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
