// The winning slideshow's pictures as committed: opaque, in the shape of the
// scale the slideshow draws them at, the four story pictures captioned like
// the opening's panels and the dawn behind them bare.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssetImage.h"

namespace {

using Image = AssetImage;

// The opening's caption band: one flat dark colour across the row.
bool IsCaptionRow(const Image& image, int y)
{
    for (int x = 0; x < image.width; x += 5) {
        const unsigned char* p = image.At(x, y);
        if (p[0] != 10 || p[1] != 8 || p[2] != 20) return false;
    }
    return true;
}

}  // namespace

TEST(WinningArt, PicturesAreOpaqueInTheShapeOfTheirScaleAndCaptionedButTheDawn)
{
    for (int n = 1; n <= 5; ++n) {
        const std::string path = "ui/Winning" + std::to_string(n) + ".png";
        SCOPED_TRACE(path);
        const Image image = LoadAsset(path);
        ASSERT_NE(image.pixels, nullptr);
        EXPECT_EQ(image.width, 960);
        EXPECT_EQ(image.height, 672);
        // The objects are scaled 820 x 574.
        EXPECT_NEAR(static_cast<double>(image.width) / image.height, 820.0 / 574.0, 1e-3);
        for (int y = 0; y < image.height; y += 7) {
            for (int x = 0; x < image.width; x += 7) ASSERT_EQ(image.At(x, y)[3], 255) << x << "," << y;
        }
        EXPECT_EQ(IsCaptionRow(image, image.height - 1), n != 5);
        EXPECT_FALSE(IsCaptionRow(image, 0));
    }
}
