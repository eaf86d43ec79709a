// The winning slideshow's pictures as committed: opaque, in the shape of the
// scale the slideshow draws them at, the four story pictures captioned like
// the opening's panels and the dawn behind them bare.

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// The opening's caption band: one flat dark colour across the row.
bool IsCaptionRow(const Image& image, int y)
{
    for (int x = 0; x < image.width; x += 5) {
        const stbi_uc* p = image.At(x, y);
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
        const Image image = Load(path);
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
