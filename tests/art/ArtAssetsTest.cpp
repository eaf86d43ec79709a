// Checks the committed placeholder art for what the game relies on: the
// exact file names, sizes and ratios the scenes scale by, the cursor's hot
// spot and the upside-down last opening panel.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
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
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Image Load(const std::string& relative)
{
    const std::string path = std::string(HEXFORGE_SOURCE_DIR) + "/game/assets/" + relative;
    Image image;
    int channels = 0;
    image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 4));
    return image;
}

struct ArtCase {
    const char* path;
    int width;
    int height;
    bool opaque; // every pixel opaque (full-screen pictures)
};

// Names the case by its file in test listings.
void PrintTo(const ArtCase& art, std::ostream* out) { *out << art.path; }

class ArtFile : public testing::TestWithParam<ArtCase> {};

TEST_P(ArtFile, LoadsWithItsSize)
{
    const ArtCase& art = GetParam();
    const Image image = Load(art.path);
    ASSERT_NE(image.pixels, nullptr) << art.path;
    EXPECT_EQ(image.width, art.width);
    EXPECT_EQ(image.height, art.height);
    if (art.opaque) {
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
                                         ArtCase{"ui/Opening1.png", 960, 540, true},
                                         ArtCase{"ui/Opening2.png", 960, 540, true},
                                         ArtCase{"ui/Opening3.png", 960, 540, true},
                                         ArtCase{"ui/Opening4.png", 960, 540, true}),
                         [](const testing::TestParamInfo<ArtCase>& info) {
                             std::string name = info.param.path;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(ArtAssets, LogosHaveTheRatiosTheSplashScalesBy)
{
    const Image tarn = Load("ui/TarnLogo.png");
    const Image audio = Load("ui/AudioLogo.png");
    ASSERT_NE(tarn.pixels, nullptr);
    ASSERT_NE(audio.pixels, nullptr);
    EXPECT_NEAR(static_cast<double>(tarn.height) / tarn.width, 0.281537, 1e-5);
    EXPECT_NEAR(static_cast<double>(audio.height) / audio.width, 0.92962963, 1e-8);
}

TEST(ArtAssets, CursorTipIsTheTopLeftPixel)
{
    const Image cursor = Load("TC_Cursor_032_MagicWand.png");
    ASSERT_NE(cursor.pixels, nullptr);
    EXPECT_EQ(cursor.Alpha(0, 0), 255);
    // Transparent around the wand: the other three corners are clear.
    EXPECT_EQ(cursor.Alpha(31, 0), 0);
    EXPECT_EQ(cursor.Alpha(0, 31), 0);
    EXPECT_EQ(cursor.Alpha(31, 31), 0);
}

TEST(ArtAssets, LoadingBannerIsTransparentAroundItsPlate)
{
    const Image banner = Load("ui/LoadingScreen.png");
    ASSERT_NE(banner.pixels, nullptr);
    EXPECT_EQ(banner.Alpha(0, 0), 0);
    EXPECT_EQ(banner.Alpha(banner.width - 1, banner.height - 1), 0);
    EXPECT_EQ(banner.Alpha(banner.width / 2, banner.height / 2), 255);
}

// The caption band is one flat dark colour along the panel's bottom edge.
bool IsCaptionRow(const Image& image, int y)
{
    for (int x = 0; x < image.width; x += 5) {
        const stbi_uc* p = image.At(x, y);
        if (p[0] != 10 || p[1] != 8 || p[2] != 20) return false;
    }
    return true;
}

TEST(ArtAssets, LastOpeningPanelIsStoredUpsideDown)
{
    for (const char* upright : {"ui/Opening1.png", "ui/Opening2.png", "ui/Opening3.png"}) {
        const Image panel = Load(upright);
        ASSERT_NE(panel.pixels, nullptr) << upright;
        EXPECT_TRUE(IsCaptionRow(panel, panel.height - 1)) << upright;
        EXPECT_FALSE(IsCaptionRow(panel, 0)) << upright;
    }
    const Image last = Load("ui/Opening4.png");
    ASSERT_NE(last.pixels, nullptr);
    EXPECT_TRUE(IsCaptionRow(last, 0));
    EXPECT_FALSE(IsCaptionRow(last, last.height - 1));
}

} // namespace
