// Checks the committed enemy sheets for what the enemies' behaviours and
// object files rely on: the sheet shapes, a picture in every cell, clear cell
// edges, the way each creature faces and is stored, a flash on the hit cells
// and a death that fades to almost nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "PlayedFrames.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    const stbi_uc* At(int x, int y) const
    {
        return pixels.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

Image Load(const std::string& relative)
{
    const std::string path = std::string(HEXFORGE_SOURCE_DIR) + "/game/assets/" + relative;
    Image image;
    int channels = 0;
    image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 4));
    return image;
}

// One square cell, read as stored or with its rows mirrored (the way the
// game shows a cell drawn with a negative y scale).
struct Cell {
    const Image& sheet;
    int left = 0;
    int top = 0;
    int size = 0;
    bool rowsMirrored = false;

    const stbi_uc* At(int x, int y) const { return sheet.At(left + x, top + (rowsMirrored ? size - 1 - y : y)); }
    bool Solid(int x, int y) const { return At(x, y)[3] >= 128; }
    // The pale, lit body of the eye's ball (not its shaded rim).
    bool Bright(int x, int y) const
    {
        const stbi_uc* p = At(x, y);
        return p[3] >= 200 && p[0] + p[1] + p[2] >= 600;
    }
    long AlphaSum() const
    {
        long sum = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) sum += At(x, y)[3];
        }
        return sum;
    }
    int CountWhere(int minAlpha) const
    {
        int n = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) n += At(x, y)[3] >= minAlpha ? 1 : 0;
        }
        return n;
    }
    // Mean brightness and redness of the solid pixels.
    struct Colour {
        double brightness = 0.0;
        double redness = 0.0;
    };
    Colour MeanColour() const
    {
        double sum = 0.0, red = 0.0;
        long n = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const stbi_uc* p = At(x, y);
                if (p[3] < 128) continue;
                sum += (p[0] + p[1] + p[2]) / 3.0;
                red += p[0] - (p[1] + p[2]) / 2.0;
                ++n;
            }
        }
        return n == 0 ? Colour{} : Colour{sum / n, red / n};
    }
};

// Bounds of the pixels that pass a test, and their mean column.
struct Extent {
    int top = -1, bottom = -1, topX = -1;
    double meanX = 0.0;
    long count = 0;
};

template <typename Test>
Extent ExtentOf(const Cell& cell, Test pass)
{
    Extent e;
    double sumX = 0.0;
    for (int y = 0; y < cell.size; ++y) {
        for (int x = 0; x < cell.size; ++x) {
            if (!pass(x, y)) continue;
            if (e.top < 0) {
                e.top = y;
                e.topX = x;
            }
            e.bottom = y;
            sumX += x;
            ++e.count;
        }
    }
    if (e.count > 0) e.meanX = sumX / static_cast<double>(e.count);
    return e;
}

struct EnemySheet {
    const char* path;
    int cols;
    int rows;
    int cellSize;
    FrameRange loop;   // run, flight or idle
    FrameRange hit;
    FrameRange death;  // empty for the boss, which vanishes at once
    bool redFlash;     // the hit cells flash red as well as white
    bool rowsMirrored; // drawn with a negative y scale
};

void PrintTo(const EnemySheet& sheet, std::ostream* out) { *out << sheet.path; }

Cell CellOf(const Image& image, const EnemySheet& s, int frame)
{
    return {image, (frame % s.cols) * s.cellSize, (frame / s.cols) * s.cellSize, s.cellSize, s.rowsMirrored};
}

const EnemySheet kEnemies[] = {
    {"sprites/Dog.png", 10, 7, 256, {"Run", 0, 4}, {"Hit", 34, 39}, {"Death", 54, 68}, true, false},
    {"sprites/Eye.png", 15, 4, 256, {"Fly", 0, 7}, {"Hit", 30, 35}, {"Death", 45, 59}, true, true},
    {"sprites/HoC.png", 5, 1, 640, {"Idle", 0, 4}, {"Hit", 4, 5}, {"Death", 0, 0}, false, false},
};

class EnemySheetArt : public testing::TestWithParam<EnemySheet> {
protected:
    void SetUp() override
    {
        image = Load(GetParam().path);
        ASSERT_NE(image.pixels, nullptr) << GetParam().path;
    }
    Cell CellAt(int frame) const { return CellOf(image, GetParam(), frame); }
    Image image;
};

TEST_P(EnemySheetArt, HasItsShapeAndAPictureInEveryCellWithClearEdges)
{
    const EnemySheet& s = GetParam();
    ASSERT_EQ(image.width, s.cols * s.cellSize);
    ASSERT_EQ(image.height, s.rows * s.cellSize);
    // The second half of a death fades out, so there only something must remain.
    const int fadeFrom = s.death.first + (s.death.end - s.death.first) / 2;
    for (int frame = 0; frame < s.cols * s.rows; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellAt(frame);
        const bool fading = frame >= fadeFrom && frame < s.death.end;
        if (fading) {
            EXPECT_GT(cell.CountWhere(1), 0);
        } else {
            EXPECT_GT(cell.CountWhere(32), s.cellSize * s.cellSize / 40);
        }
        // Cells are sampled nearest-texel, so a pixel on an edge can show on
        // the neighbouring cell's quad.
        for (int i = 0; i < s.cellSize; ++i) {
            for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, s.cellSize - 1}, std::pair{0, i}, std::pair{s.cellSize - 1, i}}) {
                ASSERT_EQ(cell.At(x, y)[3], 0) << "at " << x << "," << y;
            }
        }
    }
}

TEST_P(EnemySheetArt, LoopingCellsMoveFromOneToTheNext)
{
    const EnemySheet& s = GetParam();
    for (int frame = s.loop.first; frame < s.loop.end; ++frame) {
        const int next = frame + 1 < s.loop.end ? frame + 1 : s.loop.first;
        const Cell a = CellAt(frame), b = CellAt(next);
        int differing = 0;
        for (int y = 0; y < s.cellSize; ++y) {
            for (int x = 0; x < s.cellSize; ++x) differing += a.Solid(x, y) != b.Solid(x, y) ? 1 : 0;
        }
        EXPECT_GT(differing, s.cellSize * s.cellSize / 400) << "cells " << frame << " and " << next;
    }
}

TEST_P(EnemySheetArt, HitCellsFlash)
{
    const EnemySheet& s = GetParam();
    const Cell::Colour normal = CellAt(s.loop.first).MeanColour();
    double brightest = 0.0, reddest = -255.0;
    for (int frame = s.hit.first; frame < s.hit.end; ++frame) {
        const Cell::Colour c = CellAt(frame).MeanColour();
        brightest = std::max(brightest, c.brightness);
        reddest = std::max(reddest, c.redness);
    }
    EXPECT_GT(brightest, normal.brightness + 40.0);
    if (s.redFlash) {
        EXPECT_GT(reddest, normal.redness + 40.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, EnemySheetArt, testing::ValuesIn(kEnemies),
                         [](const testing::TestParamInfo<EnemySheet>& info) {
                             const std::string path = info.param.path;
                             return path.substr(path.find('/') + 1, path.find('.') - path.find('/') - 1);
                         });

TEST(EnemyDeaths, FadeToAlmostNothing)
{
    // The dog and the eye; the boss vanishes at once, without death cells.
    for (const EnemySheet& s : {kEnemies[0], kEnemies[1]}) {
        SCOPED_TRACE(s.path);
        const Image sheet = Load(s.path);
        ASSERT_NE(sheet.pixels, nullptr);
        const long whole = CellOf(sheet, s, s.loop.first).AlphaSum();
        // Over the second half of the death, less and less is left.
        const int middle = s.death.first + (s.death.end - s.death.first) / 2;
        long previous = CellOf(sheet, s, middle).AlphaSum();
        for (int frame = middle + 1; frame < s.death.end; ++frame) {
            const long now = CellOf(sheet, s, frame).AlphaSum();
            EXPECT_LE(now, previous) << "cell " << frame;
            previous = now;
        }
        EXPECT_LT(previous, whole / 30) << "the last cell shows almost nothing";
    }
}

TEST(EnemyPoses, DogRunsRightOnItsFeet)
{
    const EnemySheet& s = kEnemies[0];
    const Image sheet = Load(s.path);
    ASSERT_NE(sheet.pixels, nullptr);
    int lowest = 0;
    for (int frame = s.loop.first; frame < s.loop.end; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, s, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        ASSERT_GT(solid.count, 0);
        // Its ears are its highest point, ahead of the middle: the head leads.
        EXPECT_GT(solid.topX, s.cellSize / 2);
        // Upright: the paws hang in the lowest quarter even in mid-leap,
        EXPECT_GT(solid.bottom, s.cellSize * 3 / 4);
        lowest = std::max(lowest, solid.bottom);
    }
    // and reach the floor when they land.
    EXPECT_GT(lowest, s.cellSize * 9 / 10);
}

TEST(EnemyPoses, EyeFacesLeftAndIsStoredUpsideDown)
{
    const EnemySheet& s = kEnemies[1];
    const Image sheet = Load(s.path);
    ASSERT_NE(sheet.pixels, nullptr);
    // The first flight cell, read the way the game shows it: wings raised.
    const Cell cell = CellOf(sheet, s, s.loop.first);
    const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
    const Extent ball = ExtentOf(cell, [&](int x, int y) { return cell.Bright(x, y); });
    ASSERT_GT(ball.count, 0);
    // The ball leads; wings and tendrils trail to the right.
    EXPECT_LT(ball.meanX + 8.0, solid.meanX);
    // Raised wings reach far above the ball, and nothing hangs far below it.
    EXPECT_GT(ball.top - solid.top, 3 * (solid.bottom - ball.bottom));
}

TEST(EnemyPoses, BossStandsUprightAndMirrored)
{
    const EnemySheet& s = kEnemies[2];
    const Image sheet = Load(s.path);
    ASSERT_NE(sheet.pixels, nullptr);
    for (int frame = 0; frame < s.cols; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, s, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        ASSERT_GT(solid.count, 0);
        // Horn tips on top, off the middle line; hooves at the bottom.
        EXPECT_GT(std::abs(solid.topX - s.cellSize / 2), s.cellSize / 5);
        EXPECT_GT(solid.bottom, s.cellSize * 9 / 10);
        // Facing the viewer: the left half mirrors the right, but for the
        // flicker of the flames.
        int unlike = 0;
        for (int y = 0; y < s.cellSize; ++y) {
            for (int x = 0; x < s.cellSize / 2; ++x) unlike += cell.Solid(x, y) != cell.Solid(s.cellSize - 1 - x, y) ? 1 : 0;
        }
        EXPECT_LT(unlike, solid.count / 20);
    }
}

} // namespace
