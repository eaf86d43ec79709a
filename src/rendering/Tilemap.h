#pragma once

#include <memory>
#include <vector>

#include "JsonRead.h"
#include "Sprite.h"

// A grid of sheet cells drawn as one object on the background layer.
class Tilemap : public Sprite {
public:
    // A grid over either cap reads as empty. Each cell is a draw call every
    // frame and a tiny scale puts them all in view, so the cell cap bounds the
    // frame: 8192 tiles take 25-35 ms on llvmpipe (RenderBench, ~3 us of driver
    // time a tile), so 1-2 frames on a GPU. The side cap stops a zero-width grid
    // of countless empty rows; both admit the levels' 9-row maps of 13 columns
    // per area up to 68 areas.
    static constexpr int kMaxSide = 1024;
    static constexpr long long kMaxCells = 8192;

    // True when a width x height grid is within both caps.
    static constexpr bool WithinCaps(long long width, long long height)
    {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxCells;
    }

    Tilemap() : Sprite(ComponentType::Tilemap) {}
    // Same source, own copy of the grid.
    std::unique_ptr<Component> Clone() const override;
    void Finalize() override;

    // Fills a fresh tilemap from the root's "Tilemap" block, if any.
    void Read(const JsonValue& root);

    // height rows of width cells; row i, column j is data[i][j].
    std::vector<std::vector<int>> data;
    int width = 0;
    int height = 0;

private:
    Tilemap(const Tilemap&) = default;
};
