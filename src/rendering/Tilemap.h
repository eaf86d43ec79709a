#pragma once

#include <memory>
#include <vector>

#include "JsonRead.h"
#include "Sprite.h"

// A grid of sheet cells drawn as one object on the background layer.
class Tilemap : public Sprite {
public:
    // Larger grids are refused (read as empty) rather than exhausting memory.
    static constexpr long long kMaxCells = 1 << 24;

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
