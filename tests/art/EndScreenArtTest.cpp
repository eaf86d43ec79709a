// The end screen's two pictures as committed. The game swaps one for the
// other on the same quad, so they share size and outline; a player must
// tell a win from a loss at a glance: by the cloth, and by the moon of the
// small picture beside the words, bright over the hollow or dark over the
// mage's fallen hat.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "AssetImage.h"

namespace {

using Image = AssetImage;

double Luminance(const unsigned char* p)
{
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

struct Mean {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double luminance = 0.0;
};

// The mean colour of the opaque pixels within `radius` of (cx, cy); the
// whole picture with a radius of 0.
Mean MeanColour(const Image& image, int cx = 0, int cy = 0, int radius = 0)
{
    Mean mean;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.At(x, y);
            if (p[3] < 255 || (radius > 0 && std::hypot(x - cx, y - cy) > radius)) continue;
            mean.r += p[0];
            mean.g += p[1];
            mean.b += p[2];
            mean.luminance += Luminance(p);
            ++count;
        }
    }
    if (count > 0) {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
        mean.luminance /= count;
    }
    return mean;
}

// Pixels of the words' cream lettering in a band of rows.
int LetterPixels(const Image& image, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.At(x, y);
            count += std::abs(p[0] - 246) <= 6 && std::abs(p[1] - 236) <= 6 && std::abs(p[2] - 212) <= 6 ? 1 : 0;
        }
    }
    return count;
}

// Where the small picture's moon stands in both banners.
constexpr int kMoonX = 157;
constexpr int kMoonY = 77;
constexpr int kMoonInside = 12;

}  // namespace

TEST(EndScreenArt, LoseAndWinShareSizeAndOutlineInTheQuadsShape)
{
    const Image win = LoadAsset("ui/SB_WinScreen_001.png");
    const Image lose = LoadAsset("ui/SB_LoseScreen_001.png");
    ASSERT_NE(win.pixels, nullptr);
    ASSERT_NE(lose.pixels, nullptr);
    EXPECT_EQ(win.width, 640);
    EXPECT_EQ(win.height, 200);
    EXPECT_EQ(lose.width, win.width);
    EXPECT_EQ(lose.height, win.height);
    // "winscreen" is scaled 320 x 100: drawn unstretched.
    EXPECT_NEAR(static_cast<double>(win.width) / win.height, 320.0 / 100.0, 1e-9);
    ASSERT_EQ(lose.width, win.width);
    ASSERT_EQ(lose.height, win.height);
    // A swap changes the picture, never the ribbon's outline over the scene.
    int outlineDiffers = 0;
    for (int y = 0; y < win.height; ++y) {
        for (int x = 0; x < win.width; ++x) outlineDiffers += win.At(x, y)[3] != lose.At(x, y)[3] ? 1 : 0;
    }
    EXPECT_EQ(outlineDiffers, 0);
    // Clear around the ribbon, so the scene shows past it.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 0}, std::pair{0, 199}, std::pair{639, 199}}) {
        EXPECT_EQ(win.At(x, y)[3], 0);
    }
}

TEST(EndScreenArt, LoseTellsFromWinAtAGlanceAndBothKeepTheirWords)
{
    const Image win = LoadAsset("ui/SB_WinScreen_001.png");
    const Image lose = LoadAsset("ui/SB_LoseScreen_001.png");
    ASSERT_NE(win.pixels, nullptr);
    ASSERT_NE(lose.pixels, nullptr);
    ASSERT_EQ(lose.width, win.width);

    // The cloth: a dark red loss against a green-blue win.
    const Mean winMean = MeanColour(win);
    const Mean loseMean = MeanColour(lose);
    EXPECT_GT(std::abs(winMean.r - loseMean.r) + std::abs(winMean.g - loseMean.g) + std::abs(winMean.b - loseMean.b), 90.0);
    EXPECT_GT(loseMean.r, loseMean.g + 30.0);
    EXPECT_GT(winMean.g, winMean.r + 20.0);

    // The moon: full and bright on a win, dark on a loss.
    EXPECT_GT(MeanColour(win, kMoonX, kMoonY, kMoonInside).luminance, 200.0);
    EXPECT_LT(MeanColour(lose, kMoonX, kMoonY, kMoonInside).luminance, 40.0);

    // The big word is there on both, in the same band of rows.
    for (const Image* image : {&win, &lose}) {
        EXPECT_GT(LetterPixels(*image, 40, 110), 3000);
    }
}
