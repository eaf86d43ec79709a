// Checks the committed placeholder art for what the game relies on: the
// exact file names, sizes and ratios the scenes scale by, the cursor's hot
// spot, the upside-down last opening panel, the sheet cells the player and
// the spells play, and the particle images' colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "PlayedFrames.h"

#include "AssetImage.h"

namespace {

using Image = AssetImage;

struct ArtCase {
    const char* path;
    int width;
    int height;
    bool opaque; // every pixel opaque (full-screen pictures)
};

// Names the case by its file in test listings.
void PrintTo(const ArtCase& art, std::ostream* out) { *out << art.path; }

// Each row of the table below runs as a test of its own, so one missing or wrongly sized file does
// not hide the state of the others.
class ArtFile : public testing::TestWithParam<ArtCase> {};

TEST_P(ArtFile, LoadsWithItsSize)
{
    const ArtCase& art = GetParam();
    const Image image = LoadAsset(art.path);
    // Has to stop the test here: the opacity loop further down reads pixels and must not run on a
    // picture that failed to load.
    ASSERT_NE(image.pixels, nullptr) << art.path;
    EXPECT_EQ(image.width, art.width);
    EXPECT_EQ(image.height, art.height);
    if (art.opaque) {
        // A sample on a grid of 7 keeps the test quick: a 960 by 540 picture takes 138 x 78 =
        // 10764 reads instead of 518400. The assertion ends the test at the first clear pixel, so
        // a wrong picture gives one message and not thousands.
        for (int y = 0; y < image.height; y += 7) {
            for (int x = 0; x < image.width; x += 7) ASSERT_EQ(image.Alpha(x, y), 255) << art.path << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, ArtFile,
                         testing::Values(ArtCase{"TC_Cursor_032_MagicWand.png", 32, 32, false},
                                         ArtCase{"ui/TarnLogo.png", 1094, 308, false},
                                         ArtCase{"ui/AudioLogo.png", 540, 502, false},
                                         ArtCase{"ui/LoadingScreenBackground.png", 960, 540, true},
                                         ArtCase{"ui/LoadingScreen.png", 600, 150, false},
                                         ArtCase{"ui/Opening1.png", 960, 648, true},
                                         ArtCase{"ui/Opening2.png", 960, 648, true},
                                         ArtCase{"ui/Opening3.png", 960, 648, true},
                                         ArtCase{"ui/Opening4.png", 960, 640, true},
                                         ArtCase{"sprites/Mage.png", 11 * 128, 6 * 128, false},
                                         ArtCase{"sprites/Spells.png", 8 * 64, 4 * 64, false},
                                         ArtCase{"particles/Particle_Light.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Fire.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Lightning.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Water.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Magic.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Dust.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Shield.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Hurt.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Soul.png", 32, 32, false},
                                         ArtCase{"particles/Particle_Spark.png", 32, 32, false}),
                         [](const testing::TestParamInfo<ArtCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "ui/Opening1.png" becomes "ui_Opening1_png". The results must also
                             // be unique, so two paths may not differ in punctuation alone.
                             std::string name = info.param.path;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(ArtAssets, LogosHaveTheRatiosTheSplashScalesBy)
{
    const Image tarn = LoadAsset("ui/TarnLogo.png");
    const Image audio = LoadAsset("ui/AudioLogo.png");
    ASSERT_NE(tarn.pixels, nullptr);
    ASSERT_NE(audio.pixels, nullptr);
    // The ratios are written out again here, so a change to the constants in SceneSplash has to be
    // made here too. 308 / 1094 is about 0.2815356, within the tolerance of 1e-5, while one pixel
    // row more or less would move it by about 0.0009 and fail.
    EXPECT_NEAR(static_cast<double>(tarn.height) / tarn.width, 0.281537, 1e-5);
    EXPECT_NEAR(static_cast<double>(audio.height) / audio.width, 0.92962963, 1e-8);
}

// Fixes the picture's orientation as well: mirrored or turned, it would bring a clear corner to
// (0, 0) and put the opaque tip in one of the other three, failing two checks at once.
TEST(ArtAssets, CursorTipIsTheTopLeftPixel)
{
    const Image cursor = LoadAsset("TC_Cursor_032_MagicWand.png");
    ASSERT_NE(cursor.pixels, nullptr);
    EXPECT_EQ(cursor.Alpha(0, 0), 255);
    // Transparent around the wand: the other three corners are clear.
    EXPECT_EQ(cursor.Alpha(31, 0), 0);
    EXPECT_EQ(cursor.Alpha(0, 31), 0);
    EXPECT_EQ(cursor.Alpha(31, 31), 0);
}

TEST(ArtAssets, LoadingBannerIsTransparentAroundItsPlate)
{
    const Image banner = LoadAsset("ui/LoadingScreen.png");
    ASSERT_NE(banner.pixels, nullptr);
    // Two opposite corners and the centre are enough to tell a plate with a clear surround from a
    // fully opaque or a blank picture.
    EXPECT_EQ(banner.Alpha(0, 0), 0);
    EXPECT_EQ(banner.Alpha(banner.width - 1, banner.height - 1), 0);
    EXPECT_EQ(banner.Alpha(banner.width / 2, banner.height / 2), 255);
}

// The caption band is one flat dark colour along the panel's bottom edge.
bool IsCaptionRow(const Image& image, int y)
{
    for (int x = 0; x < image.width; x += 5) {
        const unsigned char* p = image.At(x, y);
        // The match is exact, with no tolerance, so one sampled pixel that is off by a single
        // colour step rejects the row. Alpha is not compared.
        if (p[0] != 10 || p[1] != 8 || p[2] != 20) return false;
    }
    return true;
}

TEST(ArtAssets, LastOpeningPanelIsStoredUpsideDown)
{
    // Both ends are tested because the bottom row alone would also pass for a picture filled with
    // the caption colour. Row 0 is the top row as stored.
    for (const char* upright : {"ui/Opening1.png", "ui/Opening2.png", "ui/Opening3.png"}) {
        const Image panel = LoadAsset(upright);
        ASSERT_NE(panel.pixels, nullptr) << upright;
        EXPECT_TRUE(IsCaptionRow(panel, panel.height - 1)) << upright;
        EXPECT_FALSE(IsCaptionRow(panel, 0)) << upright;
    }
    const Image last = LoadAsset("ui/Opening4.png");
    ASSERT_NE(last.pixels, nullptr);
    // The expectations are swapped on purpose: saving this picture the right way up makes the test
    // fail.
    EXPECT_TRUE(IsCaptionRow(last, 0));
    EXPECT_FALSE(IsCaptionRow(last, last.height - 1));
}

// One square cell of a sheet, read either as stored or turned half a turn
// (the way the game shows a cell drawn with both scales negative).
struct SheetCell {
    // Held by reference, so a cell must not outlive the image it was cut from; never build one
    // from a temporary.
    const Image& sheet;
    int left = 0;
    int top = 0;
    int size = 0;
    bool turned = false;

    const unsigned char* At(int x, int y) const
    {
        // A half turn mirrors both axes. In a cell of 128, (10, 20) reads the stored pixel (117,
        // 107), and (0, 0) reads (127, 127). Every other reader here goes through At, so they all
        // see the turned picture.
        if (turned) {
            x = size - 1 - x;
            y = size - 1 - y;
        }
        return sheet.At(left + x, top + y);
    }
    bool Solid(int x, int y) const { return At(x, y)[3] >= 128; }
    // Solid and not one of the white-hot glints of light drawn over the body.
    bool Body(int x, int y) const
    {
        const unsigned char* p = At(x, y);
        // The three channels together must stay under 600, an average of 200: (210, 200, 190)
        // already counts as a glint, (200, 200, 190) still as body.
        return p[3] >= 128 && p[0] + p[1] + p[2] < 600;
    }
    int VisibleCount() const
    {
        int count = 0;
        for (int y = 0; y < size; ++y) {
            // The bar of 32 is low, about an eighth of full opacity, so soft glows count as
            // visible though they would be far too faint for Body.
            for (int x = 0; x < size; ++x) count += At(x, y)[3] >= 32 ? 1 : 0;
        }
        return count;
    }
    // Weighs pixels by opacity instead of counting them, so a spell that turns paler gives a
    // smaller sum even if its outline stays the same.
    long AlphaSum() const
    {
        long sum = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) sum += At(x, y)[3];
        }
        return sum;
    }
};

// Frames count from left to right, then down. On the mage sheet, 1408 wide with 11 columns, a cell
// is 128 and frame 14 is column 3 of row 1, so it starts at (384, 128). The size comes from the
// width alone, which holds only for square cells.
SheetCell CellOf(const Image& sheet, int cols, int frame, bool turned = false)
{
    const int size = sheet.width / cols;
    return {sheet, (frame % cols) * size, (frame / cols) * size, size, turned};
}

struct SheetCase {
    const char* path;
    int cols;
    int rows;
    // A pair of pointers, end excluded, lets the two frame tables differ in length.
    const FrameRange* begin;
    const FrameRange* end;
};

const SheetCase kSheets[] = {
    {"sprites/Mage.png", 11, 6, std::begin(kPlayerFrames), std::end(kPlayerFrames)},
    {"sprites/Spells.png", 8, 4, std::begin(kSpellFrames), std::end(kSpellFrames)},
};

} // namespace

TEST(ArtAssets, SheetsAreSquareCellsEachPlayedOneDrawnAndEveryEdgeClear)
{
    for (const SheetCase& s : kSheets) {
        const Image sheet = LoadAsset(s.path);
        ASSERT_NE(sheet.pixels, nullptr) << s.path;
        // Whole-number division would hide leftover columns of pixels, hence the separate
        // remainder check. Both must hold before CellOf can be used on the sheet.
        ASSERT_EQ(sheet.width / s.cols, sheet.height / s.rows) << s.path;
        ASSERT_EQ(sheet.width % s.cols, 0) << s.path;
        for (const FrameRange* range = s.begin; range != s.end; ++range) {
            for (int frame = range->first; frame < range->end; ++frame) {
                // The share asked for is a fortieth of the cell: more than 409 visible pixels of
                // 16384 at size 128, more than 102 of 4096 at size 64. It is an expectation, not
                // an assertion, so one run lists all the blank frames.
                const SheetCell cell = CellOf(sheet, s.cols, frame);
                // Something to see in every cell shown: a blank cell makes the object vanish.
                EXPECT_GT(cell.VisibleCount(), cell.size * cell.size / 40) << s.path << " " << range->name << " " << frame;
            }
        }
        // Cells are sampled nearest-texel, so a pixel on a cell's edge can show
        // on the neighbouring cell's quad.
        for (int frame = 0; frame < s.cols * s.rows; ++frame) {
            // Covers the whole grid, including cells outside the played ranges, as those may
            // border a cell that is shown.
            const SheetCell cell = CellOf(sheet, s.cols, frame);
            // One index walks the top, bottom, left and right edges together; the corners are
            // simply read twice.
            for (int i = 0; i < cell.size; ++i) {
                for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, cell.size - 1}, std::pair{0, i},
                                           std::pair{cell.size - 1, i}}) {
                    ASSERT_EQ(cell.At(x, y)[3], 0) << s.path << " cell " << frame << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ArtAssets, MageCellsHoldTheUprightRightFacingMageTurnedHalfATurn)
{
    const Image sheet = LoadAsset("sprites/Mage.png");
    ASSERT_NE(sheet.pixels, nullptr);
    // The standing and walking cells; hurt and collapse lean and fall.
    for (const FrameRange& range : kPlayerFrames) {
        // With 11 columns, frame 44 opens row 4, so only ranges that start in the first four rows
        // are examined. The test looks at the start of a range, not at each frame.
        if (range.first >= 44) continue;
        for (int frame = range.first; frame < range.end; ++frame) {
            SCOPED_TRACE(std::string(range.name) + " " + std::to_string(frame));
            // Read with the half turn, since the sheet stores the mage upside down; from here on y
            // grows towards the feet and x in the direction the mage faces.
            const SheetCell upright = CellOf(sheet, 11, frame, true);
            int top = -1, bottom = -1, tipX = -1;
            // Kept as a sum and a count so that the last check can compare the tip with the mean
            // column without rounding. A tip at 50 against 10 pixels that sum to 505 gives 500 <
            // 505, while 505 / 10 in whole numbers would be 50 and look like a tie.
            long sumX = 0, count = 0;
            for (int y = 0; y < upright.size; ++y) {
                for (int x = 0; x < upright.size; ++x) {
                    if (!upright.Body(x, y)) continue;
                    // Rows are scanned downwards, so the first body pixel met is the leftmost one
                    // of the highest row, taken as the tip of the hat.
                    if (top < 0) {
                        top = y;
                        tipX = x;
                    }
                    bottom = y;
                    sumX += x;
                    ++count;
                }
            }
            // Without a body pixel, top, bottom and tipX would still be -1 and the comparisons
            // below would mean nothing.
            ASSERT_GT(count, 0);
            // Counts body pixels in the rows from "from" up to but not including "to", so the two
            // halves share no row.
            const auto solidInRows = [&](int from, int to) {
                int n = 0;
                for (int y = from; y < to; ++y) {
                    for (int x = 0; x < upright.size; ++x) n += upright.Body(x, y) ? 1 : 0;
                }
                return n;
            };
            // The robe flares down to the feet: more of the mage below its middle than above,
            const int middle = (top + bottom + 1) / 2;
            // The lower half needs over a tenth more: 1000 pixels above call for at least 1101
            // below. With top 20 and bottom 99 the halves are rows 20 to 59 and 60 to 99; an odd
            // row goes to the lower half.
            EXPECT_GT(solidInRows(middle, bottom + 1), solidInRows(top, middle) * 11 / 10);
            // and the tip bends back, away from the way the mage faces.
            EXPECT_LT(tipX * count, sumX);
        }
    }
}

TEST(ArtAssets, SpellsFlyHeadFirstAlongPlusXAndFizzleOut)
{
    const Image sheet = LoadAsset("sprites/Spells.png");
    ASSERT_NE(sheet.pixels, nullptr);
    for (int row = 0; row < 4; ++row) {
        // Columns 3 to 5 of a row are the flight and 6 and 7 the dying. Row 2 therefore tests
        // frames 19, 20 and 21.
        for (int column = 3; column < 6; ++column) {
            const int frame = row * 8 + column;
            SCOPED_TRACE("frame " + std::to_string(frame));
            const SheetCell cell = CellOf(sheet, 8, frame);
            // The white-hot head, then how far the drawing reaches either side of it.
            long headX = 0, bright = 0;
            int left = cell.size, right = -1;
            for (int y = 0; y < cell.size; ++y) {
                for (int x = 0; x < cell.size; ++x) {
                    const unsigned char* p = cell.At(x, y);
                    // Even the faintest pixel counts towards the extent, so a thin tail is
                    // measured to its end; only the head needs the high bars below.
                    if (p[3] == 0) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    // Blue may be lower than red and green, which lets a slightly warm white pass
                    // as the head.
                    if (p[3] >= 200 && p[0] >= 230 && p[1] >= 230 && p[2] >= 200) {
                        headX += x;
                        ++bright;
                    }
                }
            }
            // Also guards the division that turns the sum into the head's mean column.
            ASSERT_GT(bright, 0);
            headX /= bright;
            EXPECT_GT(headX, cell.size / 2);
            // In a cell of 64, a head at 45 with the drawing from 5 to 55 passes: 45 is right of
            // 32, and 40 pixels trail behind it against 10 in front.
            EXPECT_GT(headX - left, right - headX) << "the tail trails behind the head";
        }
        // Dying shows less and less of the spell.
        const long flight = CellOf(sheet, 8, row * 8 + 3).AlphaSum();
        // Column 3 speaks for the whole flight. For row 1 the sums of frames 11, 14 and 15 must
        // fall strictly, so two equal dying cells fail.
        const long first = CellOf(sheet, 8, row * 8 + 6).AlphaSum();
        const long last = CellOf(sheet, 8, row * 8 + 7).AlphaSum();
        EXPECT_LT(first, flight) << "row " << row;
        EXPECT_LT(last, first) << "row " << row;
    }
}

TEST(ArtAssets, ParticleImagesCarryTheirColourAndFadeBeforeTheirEdges)
{
    struct Mean {
        double r, g, b;
    };
    struct Case {
        const char* path;
        // Each lambda has a type of its own; std::function gives the table one type to hold them
        // all.
        std::function<bool(const Mean&)> colour;
    };
    // For images whose colour is left open: they still have to load, hold something visible, have
    // clear corners and a solid centre.
    const auto any = [](const Mean&) { return true; };
    const Case cases[] = {
        {"particles/Particle_Light.png", [](const Mean& m) { return m.r >= 230 && m.g >= 220 && m.b < m.g; }},
        {"particles/Particle_Fire.png", [](const Mean& m) { return m.r > m.g && m.g > m.b && m.r - m.b >= 100; }},
        {"particles/Particle_Lightning.png", [](const Mean& m) { return m.r > m.b && m.g > m.b && m.r - m.b >= 60; }},
        {"particles/Particle_Water.png", [](const Mean& m) { return m.b > m.g && m.g > m.r; }},
        {"particles/Particle_Shield.png", [](const Mean& m) { return m.b >= m.r + 60 && m.g >= m.r + 60; }},
        {"particles/Particle_Hurt.png", [](const Mean& m) { return m.r >= m.g + 100; }},
        {"particles/Particle_Magic.png", any},
        {"particles/Particle_Dust.png", any},
        {"particles/Particle_Soul.png", any},
        {"particles/Particle_Spark.png", any},
    };
    for (const Case& c : cases) {
        const Image image = LoadAsset(c.path);
        ASSERT_NE(image.pixels, nullptr) << c.path;
        // Particles are drawn untinted, so the colour is the image's own.
        Mean mean{0, 0, 0};
        double weight = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = image.At(x, y);
                // Weighted by alpha, so colour stored in clear pixels has no say. A red of 200 at
                // alpha 255 beside a red of 0 at alpha 0 gives 200, where a plain mean would give
                // 100.
                mean.r += p[0] * p[3];
                mean.g += p[1] * p[3];
                mean.b += p[2] * p[3];
                weight += p[3];
            }
        }
        // A fully clear image would otherwise divide by zero in the next step.
        ASSERT_GT(weight, 0) << c.path;
        mean = {mean.r / weight, mean.g / weight, mean.b / weight};
        EXPECT_TRUE(c.colour(mean)) << c.path << ": " << mean.r << ", " << mean.g << ", " << mean.b;
        // A particle is a whole quad: a solid corner would show it as a square.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{image.width - 1, 0}, std::pair{0, image.height - 1},
                                   std::pair{image.width - 1, image.height - 1}}) {
            EXPECT_EQ(image.Alpha(x, y), 0) << c.path;
        }
        // Together with the clear corners this demands a fade: opaque enough at (16, 16) of a 32
        // pixel image, gone at its corners.
        EXPECT_GE(image.Alpha(image.width / 2, image.height / 2), 200) << c.path;
    }
}
