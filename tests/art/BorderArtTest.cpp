// Checks the committed border strips: one look per row in the level's
// colours, the rocks resting on the bottom edge and the leaves hanging from
// the top, with the rest of each strip clear so the level shows through.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "AssetImage.h"

namespace {

using Image = AssetImage;

struct Cell {
    const Image& image;
    int x0, y0, w, h;

    // Share of pixels with alpha 128 or more in rows from..to (0 to 1 of the cell, top down).
    double Solid(double from, double to) const
    {
        long solid = 0;
        long all = 0;
        for (int y = y0 + static_cast<int>(from * h); y < y0 + static_cast<int>(to * h); ++y) {
            for (int x = x0; x < x0 + w; x += 2) {
                solid += image.At(x, y)[3] >= 128 ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<double>(solid) / static_cast<double>(all) : 0.0;
    }

    // The mean colour of the opaque pixels.
    void Mean(int& r, int& g, int& b) const
    {
        long sums[3] = {0, 0, 0};
        long count = 0;
        for (int y = y0; y < y0 + h; y += 2) {
            for (int x = x0; x < x0 + w; x += 2) {
                const unsigned char* p = image.At(x, y);
                if (p[3] < 200) continue;
                for (int i = 0; i < 3; ++i) sums[i] += p[i];
                ++count;
            }
        }
        r = count ? static_cast<int>(sums[0] / count) : 0;
        g = count ? static_cast<int>(sums[1] / count) : 0;
        b = count ? static_cast<int>(sums[2] / count) : 0;
    }
};

enum Look { Green, Blue, Purple };

// Stone greys warm, frosted or dusky; leaves green, teal or violet.
bool RockLooks(Look look, int r, int g, int b)
{
    switch (look) {
    case Green: return r >= b + 10 && r - g < 15 && g - r < 15;
    case Blue: return b > r + 20 && b > g + 10;
    default: return b > g + 25 && r > g + 10;
    }
}

bool LeafLooks(Look look, int r, int g, int b)
{
    switch (look) {
    case Green: return g > r + 30 && g > b + 30;
    case Blue: return b > r + 30 && g > r + 20;
    default: return b > g + 40 && r > g + 20;
    }
}

}  // namespace

TEST(BorderArt, RocksRestOnTheBottomEdgeInEachLevelsColours)
{
    const Image image = LoadAsset("ui/RockBorder.png");
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.width, 2 * 1728);
    ASSERT_EQ(image.height, 3 * 144);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << col);
            const Cell cell{image, col * 1728, row * 144, 1728, 144};
            // A solid foot all along, the top third clear.
            EXPECT_GE(cell.Solid(0.8, 0.98), 0.95);
            EXPECT_LT(cell.Solid(0.0, 0.3), 0.01);
            int r = 0;
            int g = 0;
            int b = 0;
            cell.Mean(r, g, b);
            EXPECT_TRUE(RockLooks(static_cast<Look>(row), r, g, b)) << r << ", " << g << ", " << b;
        }
        // The two columns are two arrangements, not one copied.
        long differ = 0;
        for (int y = row * 144; y < (row + 1) * 144; y += 2) {
            for (int x = 0; x < 1728; x += 2) {
                differ += image.At(x, y)[3] != image.At(x + 1728, y)[3] ? 1 : 0;
            }
        }
        EXPECT_GT(differ, 72L * 864L / 10L) << "row " << row;
    }
}

TEST(BorderArt, LeavesHangFromTheTopEdgeInEachLevelsColours)
{
    const Image image = LoadAsset("ui/TreeBorder.png");
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.width, 1728);
    ASSERT_EQ(image.height, 3 * 160);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const Cell cell{image, 0, row * 160, 1728, 160};
        // A dense band along the top, the bottom fifth all but clear.
        EXPECT_GE(cell.Solid(0.02, 0.2), 0.95);
        EXPECT_LT(cell.Solid(0.8, 1.0), 0.02);
        int r = 0;
        int g = 0;
        int b = 0;
        cell.Mean(r, g, b);
        EXPECT_TRUE(LeafLooks(static_cast<Look>(row), r, g, b)) << r << ", " << g << ", " << b;
    }
}
