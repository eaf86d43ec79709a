// Checks the committed enemy and unicorn sheets for what their behaviours and
// object files rely on: the sheet shapes, a picture in every cell that is
// played and nothing in the others, clear cell edges, the way each creature
// faces and is stored, a flash on the hit cells and a death that fades to
// almost nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "PlayedFrames.h"

#include "AssetImage.h"

namespace {

using Image = AssetImage;

// One square cell, read as stored or with its rows mirrored (the way the
// game shows a cell drawn with a negative y scale).
struct Cell {
    const Image& sheet;
    int left = 0;
    int top = 0;
    int size = 0;
    bool rowsMirrored = false;

    const unsigned char* At(int x, int y) const { return sheet.At(left + x, top + (rowsMirrored ? size - 1 - y : y)); }
    bool Solid(int x, int y) const { return At(x, y)[3] >= 128; }
    // The pale, lit body of the eye's ball (not its shaded rim).
    bool Bright(int x, int y) const
    {
        const unsigned char* p = At(x, y);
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
                const unsigned char* p = At(x, y);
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
    int left = -1, right = -1;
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
            e.left = e.left < 0 ? x : std::min(e.left, x);
            e.right = std::max(e.right, x);
            sumX += x;
            ++e.count;
        }
    }
    if (e.count > 0) e.meanX = sumX / static_cast<double>(e.count);
    return e;
}

// A sheet's grid and the cells its object plays; every other cell is clear.
struct SheetLayout {
    const char* path;
    int cols;
    int rows;
    int cellSize;
    const FrameRange* begin;  // the ranges shown
    const FrameRange* end;
    int loops;                // how many of the first ranges loop
    FrameRange death;         // empty where nothing dies on the sheet
    bool rowsMirrored;        // drawn with a negative y scale
};

void PrintTo(const SheetLayout& sheet, std::ostream* out) { *out << sheet.path; }

Cell CellOf(const Image& image, const SheetLayout& s, int frame)
{
    return {image, (frame % s.cols) * s.cellSize, (frame / s.cols) * s.cellSize, s.cellSize, s.rowsMirrored};
}

bool IsShown(const SheetLayout& s, int frame)
{
    return std::any_of(s.begin, s.end, [frame](const FrameRange& r) { return frame >= r.first && frame < r.end; });
}

constexpr FrameRange kNoDeath{"none", 0, 0};

const SheetLayout kSheets[] = {
    {"sprites/Dog.png", 10, 7, 256, std::begin(kDogFrames), std::end(kDogFrames), 1, kDogFrames[2], false},
    {"sprites/Eye.png", 15, 4, 256, std::begin(kEyeFrames), std::end(kEyeFrames), 1, kEyeFrames[2], true},
    {"sprites/Skully.png", 24, 4, 170, std::begin(kSkullyFrames), std::end(kSkullyFrames), 1, kSkullyFrames[2], false},
    {"sprites/HoC.png", 5, 1, 640, std::begin(kHoCFrames), std::end(kHoCFrames), 1, kNoDeath, false},
    {"sprites/SkullyShot.png", 4, 3, 128, std::begin(kSkullyShotFrames), std::end(kSkullyShotFrames), 3, kNoDeath, false},
    {"sprites/Unicorn.png", 4, 1, 256, std::begin(kUnicornFrames), std::end(kUnicornFrames), 1, kNoDeath, false},
};

// Each sheet by name.
const SheetLayout& kDog = kSheets[0];
const SheetLayout& kEye = kSheets[1];
const SheetLayout& kSkully = kSheets[2];
const SheetLayout& kBoss = kSheets[3];
const SheetLayout& kShot = kSheets[4];
const SheetLayout& kUnicorn = kSheets[5];

class SheetArt : public testing::TestWithParam<SheetLayout> {
protected:
    void SetUp() override
    {
        image = LoadAsset(GetParam().path);
        ASSERT_NE(image.pixels, nullptr) << GetParam().path;
    }
    Cell CellAt(int frame) const { return CellOf(image, GetParam(), frame); }
    Image image;
};

TEST_P(SheetArt, HasItsGridOfSquareCellsAPictureInEachShownCellAndTheRestClear)
{
    const SheetLayout& s = GetParam();
    ASSERT_EQ(image.width, s.cols * s.cellSize);
    ASSERT_EQ(image.height, s.rows * s.cellSize);
    // The second half of a death fades out, so there only something must remain.
    const int fadeFrom = s.death.first + (s.death.end - s.death.first) / 2;
    for (int frame = 0; frame < s.cols * s.rows; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellAt(frame);
        if (!IsShown(s, frame)) {
            EXPECT_EQ(cell.CountWhere(1), 0) << "a cell nothing plays";
            continue;
        }
        if (frame >= fadeFrom && frame < s.death.end) {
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

TEST_P(SheetArt, LoopingCellsMoveFromOneToTheNext)
{
    const SheetLayout& s = GetParam();
    for (const FrameRange* loop = s.begin; loop != s.begin + s.loops; ++loop) {
        for (int frame = loop->first; frame < loop->end; ++frame) {
            const int next = frame + 1 < loop->end ? frame + 1 : loop->first;
            const Cell a = CellAt(frame), b = CellAt(next);
            int differing = 0;
            for (int y = 0; y < s.cellSize; ++y) {
                for (int x = 0; x < s.cellSize; ++x) differing += a.Solid(x, y) != b.Solid(x, y) ? 1 : 0;
            }
            EXPECT_GT(differing, s.cellSize * s.cellSize / 400) << loop->name << " cells " << frame << " and " << next;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, SheetArt, testing::ValuesIn(kSheets), [](const testing::TestParamInfo<SheetLayout>& info) {
    const std::string path = info.param.path;
    return path.substr(path.find('/') + 1, path.find('.') - path.find('/') - 1);
});

TEST(EnemyHits, FlashWhiteAndMostRed)
{
    for (const SheetLayout* s : {&kDog, &kEye, &kSkully, &kBoss}) {
        SCOPED_TRACE(s->path);
        const Image sheet = LoadAsset(s->path);
        ASSERT_NE(sheet.pixels, nullptr);
        const FrameRange& loop = s->begin[0];
        const FrameRange& hit = s->begin[1];
        const Cell::Colour normal = CellOf(sheet, *s, loop.first).MeanColour();
        double brightest = 0.0, reddest = -255.0;
        for (int frame = hit.first; frame < hit.end; ++frame) {
            const Cell::Colour c = CellOf(sheet, *s, frame).MeanColour();
            brightest = std::max(brightest, c.brightness);
            reddest = std::max(reddest, c.redness);
        }
        EXPECT_GT(brightest, normal.brightness + 40.0);
        // The boss's one hit cell is white only.
        if (s != &kBoss) {
            EXPECT_GT(reddest, normal.redness + 40.0);
        }
    }
}

TEST(EnemyDeaths, FadeToAlmostNothing)
{
    // The boss vanishes at once, without death cells.
    for (const SheetLayout* s : {&kDog, &kEye, &kSkully}) {
        SCOPED_TRACE(s->path);
        const Image sheet = LoadAsset(s->path);
        ASSERT_NE(sheet.pixels, nullptr);
        const long whole = CellOf(sheet, *s, s->begin[0].first).AlphaSum();
        // Over the second half of the death, less and less is left.
        const int middle = s->death.first + (s->death.end - s->death.first) / 2;
        long previous = CellOf(sheet, *s, middle).AlphaSum();
        for (int frame = middle + 1; frame < s->death.end; ++frame) {
            const long now = CellOf(sheet, *s, frame).AlphaSum();
            EXPECT_LE(now, previous) << "cell " << frame;
            previous = now;
        }
        EXPECT_LT(previous, whole / 30) << "the last cell shows almost nothing";
    }
}

TEST(EnemyPoses, DogRunsRightOnItsFeet)
{
    const Image sheet = LoadAsset(kDog.path);
    ASSERT_NE(sheet.pixels, nullptr);
    const FrameRange& run = kDogFrames[0];
    int lowest = 0;
    for (int frame = run.first; frame < run.end; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, kDog, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        ASSERT_GT(solid.count, 0);
        // Its ears are its highest point, ahead of the middle: the head leads.
        EXPECT_GT(solid.topX, kDog.cellSize / 2);
        // Upright: the paws hang in the lowest quarter even in mid-leap,
        EXPECT_GT(solid.bottom, kDog.cellSize * 3 / 4);
        lowest = std::max(lowest, solid.bottom);
    }
    // and reach the floor when they land.
    EXPECT_GT(lowest, kDog.cellSize * 9 / 10);
}

TEST(EnemyPoses, EyeFacesLeftAndIsStoredUpsideDown)
{
    const Image sheet = LoadAsset(kEye.path);
    ASSERT_NE(sheet.pixels, nullptr);
    // The first flight cell, read the way the game shows it: wings raised.
    const Cell cell = CellOf(sheet, kEye, kEyeFrames[0].first);
    const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
    const Extent ball = ExtentOf(cell, [&](int x, int y) { return cell.Bright(x, y); });
    ASSERT_GT(ball.count, 0);
    // The ball leads; wings and tendrils trail to the right.
    EXPECT_LT(ball.meanX + 8.0, solid.meanX);
    // Raised wings reach far above the ball, and nothing hangs far below it.
    EXPECT_GT(ball.top - solid.top, 3 * (solid.bottom - ball.bottom));
}

// Bone: pale and hardly tinted, unlike the flames' white-hot cores.
bool IsBone(const Cell& cell, int x, int y)
{
    const unsigned char* p = cell.At(x, y);
    return p[3] >= 200 && p[0] + p[1] + p[2] >= 600 && p[0] - p[2] < 45;
}

// A dark hole in the skull: the eye socket, the nose, the open mouth. The
// ink outline lies round the outside, with no bone beyond it.
bool IsHoleInTheBone(const Cell& cell, int x, int y)
{
    const unsigned char* p = cell.At(x, y);
    if (p[3] < 200 || p[0] + p[1] + p[2] >= 200) return false;
    const auto boneWithin = [&](int step) {
        for (int d = 1; d <= 30; ++d) {
            const int xx = x + step * d;
            if (xx >= 0 && xx < cell.size && IsBone(cell, xx, y)) return true;
        }
        return false;
    };
    return boneWithin(-1) && boneWithin(1);
}

TEST(EnemyPoses, SkullyFacesLeftAndChattersItsJaw)
{
    const Image sheet = LoadAsset(kSkully.path);
    ASSERT_NE(sheet.pixels, nullptr);
    const FrameRange& hover = kSkullyFrames[0];
    int jawHighest = kSkully.cellSize, jawLowest = 0;
    for (int frame = hover.first; frame < hover.end; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, kSkully, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        const Extent bone = ExtentOf(cell, [&](int x, int y) { return IsBone(cell, x, y); });
        const Extent holes = ExtentOf(cell, [&](int x, int y) { return IsHoleInTheBone(cell, x, y); });
        ASSERT_GT(bone.count, 0);
        ASSERT_GT(holes.count, 0);
        // The face's holes lead; flames and vertebrae trail behind.
        EXPECT_LT(holes.meanX + 10.0, bone.meanX);
        EXPECT_LT(bone.meanX + 4.0, solid.meanX);
        // The chin: the lowest bone ahead of the middle.
        int chin = -1;
        for (int y = 0; y < kSkully.cellSize; ++y) {
            for (int x = 0; x < static_cast<int>(bone.meanX); ++x) chin = IsBone(cell, x, y) ? y : chin;
        }
        jawHighest = std::min(jawHighest, chin);
        jawLowest = std::max(jawLowest, chin);
    }
    EXPECT_GE(jawLowest - jawHighest, 8) << "the jaw opens and shuts";
}

TEST(EnemyPoses, BossStandsUprightAndMirrored)
{
    const Image sheet = LoadAsset(kBoss.path);
    ASSERT_NE(sheet.pixels, nullptr);
    for (int frame = 0; frame < kBoss.cols; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, kBoss, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        ASSERT_GT(solid.count, 0);
        // Horn tips on top, off the middle line; hooves at the bottom.
        EXPECT_GT(std::abs(solid.topX - kBoss.cellSize / 2), kBoss.cellSize / 5);
        EXPECT_GT(solid.bottom, kBoss.cellSize * 9 / 10);
        // Facing the viewer: the left half mirrors the right, but for the
        // flicker of the flames.
        int unlike = 0;
        for (int y = 0; y < kBoss.cellSize; ++y) {
            for (int x = 0; x < kBoss.cellSize / 2; ++x) unlike += cell.Solid(x, y) != cell.Solid(kBoss.cellSize - 1 - x, y) ? 1 : 0;
        }
        EXPECT_LT(unlike, solid.count / 20);
    }
}

TEST(EnemyPoses, ShotsFlyHeadFirstToTheLeft)
{
    const Image sheet = LoadAsset(kShot.path);
    ASSERT_NE(sheet.pixels, nullptr);
    for (const FrameRange& look : kSkullyShotFrames) {
        for (int frame = look.first; frame < look.end; ++frame) {
            SCOPED_TRACE(std::string(look.name) + " " + std::to_string(frame));
            const Cell cell = CellOf(sheet, kShot, frame);
            // The white-hot head, then how far the drawing reaches either side of it.
            const Extent head = ExtentOf(cell, [&](int x, int y) {
                const unsigned char* p = cell.At(x, y);
                return p[3] >= 200 && p[0] >= 230 && p[1] >= 230 && p[2] >= 200;
            });
            const Extent drawn = ExtentOf(cell, [&](int x, int y) { return cell.At(x, y)[3] != 0; });
            ASSERT_GT(head.count, 0);
            EXPECT_LT(head.meanX, kShot.cellSize / 2);
            EXPECT_GT(drawn.right - head.meanX, 2 * (head.meanX - drawn.left)) << "the trail streams out behind";
        }
    }
}

// The horn's gold, which nothing else on the unicorn wears.
bool IsHorn(const Cell& cell, int x, int y)
{
    const unsigned char* p = cell.At(x, y);
    return p[3] >= 200 && p[0] >= 220 && p[1] >= 150 && p[1] <= 225 && p[2] <= 130;
}

TEST(EnemyPoses, UnicornGallopsLeftHornFirstOnItsHooves)
{
    const Image sheet = LoadAsset(kUnicorn.path);
    ASSERT_NE(sheet.pixels, nullptr);
    int lowest = 0;
    for (int frame = 0; frame < kUnicorn.cols; ++frame) {
        SCOPED_TRACE("cell " + std::to_string(frame));
        const Cell cell = CellOf(sheet, kUnicorn, frame);
        const Extent solid = ExtentOf(cell, [&](int x, int y) { return cell.Solid(x, y); });
        const Extent horn = ExtentOf(cell, [&](int x, int y) { return IsHorn(cell, x, y); });
        ASSERT_GT(horn.count, 0);
        // The horn leads, high up at the front; its tip (thin, so fainter)
        // is the highest point.
        EXPECT_LT(horn.meanX + 40.0, solid.meanX);
        EXPECT_LE(horn.top, solid.top + 8);
        EXPECT_GT(solid.bottom, kUnicorn.cellSize * 3 / 4);
        lowest = std::max(lowest, solid.bottom);
    }
    EXPECT_GT(lowest, kUnicorn.cellSize * 9 / 10) << "its hooves reach the floor";
}

} // namespace
