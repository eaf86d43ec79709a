#include "PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        return false;
    }
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool WriteSheetPng(const std::string& path, int cols, int rows, int cellSize, const std::vector<Rgba>& colours)
{
    const int width = cols * cellSize;
    const int height = rows * cellSize;
    std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto cell = static_cast<std::size_t>((y / cellSize) * cols + x / cellSize);
            pixels[static_cast<std::size_t>(y) * width + x] = cell < colours.size() ? colours[cell] : Rgba{};
        }
    }
    return WritePng(path, width, height, pixels);
}
