/*
 * Reads a tile grid and its sheet from JSON, clones it and releases it. Read settles the size
 * before allocating, so data matches height and width whatever the file holds.
 */
#include "Tilemap.h"

#include <algorithm>

#include "SpriteSource.h"
#include "Texture.h"

using namespace JsonRead;

std::unique_ptr<Component> Tilemap::Clone() const
{
    std::unique_ptr<Tilemap> copy(new Tilemap(*this));  // private copy: grid copied cell by cell
    // The copy constructor also copied the owner pointer, which names the original's object.
    copy->owner = nullptr;
    return copy;
}

void Tilemap::Finalize()
{
    Sprite::Finalize();
    data.clear();
    data.shrink_to_fit();
}

void Tilemap::Read(const JsonValue& root)
{
    const JsonValue* block = FindObject(&root, "Tilemap");
    if (!block) {
        return;
    }
    if (const JsonValue* sheet = FindObject(block, "SpriteSource")) {
        // Without a file name there is nothing to load: no source, nothing drawn.
        if (IsString(Find(sheet, "FileName"))) {
            source = SpriteSource::Make();
            source->texture = LoadTexture(String(sheet, "FileName"));
            source->cols = TruncatedInt(sheet, "MaxCol");
            source->rows = TruncatedInt(sheet, "MaxRow");
        }
    }
    // Negative sizes become 0, as the casts to size_t below would make them huge.
    width = std::max(0, Integer(block, "Width"));
    height = std::max(0, Integer(block, "Height"));
    // For example, 1024 x 9 passes the side cap but has 9216 cells, over 8192, so it becomes 0 x
    // 0.
    if (!WithinCaps(width, height)) {
        width = 0;
        height = 0;
    }
    data.assign(static_cast<std::size_t>(height), std::vector<int>(static_cast<std::size_t>(width), 0));

    const auto rows = Elements(Find(block, "Data"));
    // Surplus rows and cells are dropped; missing ones keep the 0 assigned above.
    for (std::size_t i = 0; i < rows.size() && i < data.size(); ++i) {
        const auto cells = Elements(rows[i]);
        for (std::size_t j = 0; j < cells.size() && j < data[i].size(); ++j) {
            data[i][j] = ToInteger(cells[j]);  // a non-integer element reads as 0
        }
    }
}
