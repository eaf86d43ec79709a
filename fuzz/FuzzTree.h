#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzz targets read through the game's fixed "../data/" paths: this makes
// a private tree once and writes each input where the game will look for it.
class FuzzTree {
public:
    static FuzzTree& Get();
    void Write(const std::string& relativePath, const std::uint8_t* data, std::size_t size) const;

private:
    FuzzTree();
    std::string root;
};
