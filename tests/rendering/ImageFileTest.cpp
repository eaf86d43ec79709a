#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ImageFile.h"
#include "PngWriter.h"
#include "TempGameTree.h"

namespace {

const std::filesystem::path kSource = HEXFORGE_SOURCE_DIR;
const std::filesystem::path kAssets = kSource / "game" / "assets";
const std::filesystem::path kDamaged = kSource / "tests" / "fixtures" / "damaged";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<ImageFile::Image> Decode(const std::string& bytes, int maxSide = ImageFile::kMaxSide)
{
    return ImageFile::DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), maxSide);
}

}  // namespace

TEST(ImageFile, ShippedImagesReadAtTheirSize)
{
    struct Case {
        const char* path;
        int width;
        int height;
        bool opaque;  // stored without alpha: every pixel must come back opaque
    };
    const Case cases[] = {
        {"TC_Cursor_032_MagicWand.png", 32, 32, false},
        {"ui/LoadingScreen.png", 600, 150, false},
        {"ui/TarnLogo.png", 1094, 308, false},
        {"ui/Opening1.png", 960, 648, true},
    };
    for (const Case& c : cases) {
        const auto image = ImageFile::ReadPng((kAssets / c.path).string());
        ASSERT_TRUE(image) << c.path;
        EXPECT_EQ(image->width, c.width) << c.path;
        EXPECT_EQ(image->height, c.height) << c.path;
        ASSERT_NE(image->pixels, nullptr);
        if (c.opaque) {
            const std::size_t count = static_cast<std::size_t>(c.width) * c.height;
            std::size_t clear = 0;
            for (std::size_t i = 0; i < count; ++i) {
                clear += image->pixels.get()[i * 4 + 3] != 255 ? 1 : 0;
            }
            EXPECT_EQ(clear, 0u) << c.path;
        }
    }
}

TEST(ImageFile, PixelsComeBackAsWrittenTopRowFirst)
{
    TempGameTree tree;
    const std::vector<Rgba> written = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40},
                                       {1, 2, 3, 4},     {250, 251, 252, 253}};
    ASSERT_TRUE(WritePng("three-by-two.png", 3, 2, written));
    const auto image = ImageFile::ReadPng("three-by-two.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const unsigned char* p = image->pixels.get() + i * 4;
        EXPECT_EQ(p[0], written[i].r) << i;
        EXPECT_EQ(p[1], written[i].g) << i;
        EXPECT_EQ(p[2], written[i].b) << i;
        EXPECT_EQ(p[3], written[i].a) << i;
    }
}

// Each sample layout becomes four 8-bit channels; 16-bit samples go through
// the same narrowing step that over-read on a 16-bit PNM.
TEST(ImageFile, EveryPngLayoutBecomesRgba)
{
    struct Case {
        int channels;
        int bitDepth;
        unsigned char alpha;
    };
    const Case cases[] = {{1, 8, 255}, {2, 8, 0}, {3, 8, 255}, {4, 8, 0}, {1, 16, 255}, {2, 16, 0}, {3, 16, 255},
                          {4, 16, 0}};
    for (const Case& c : cases) {
        const auto image = Decode(ZeroPng(5, 3, c.channels, c.bitDepth));
        ASSERT_TRUE(image) << c.channels << " channels, " << c.bitDepth << " bits";
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 3);
        const std::vector<unsigned char> expected = {0, 0, 0, c.alpha};
        for (int i = 0; i < 15; ++i) {
            const unsigned char* p = image->pixels.get() + i * 4;
            EXPECT_EQ(std::vector<unsigned char>(p, p + 4), expected) << c.channels << "/" << c.bitDepth << " " << i;
        }
    }
}

// Once fatal: a heap over-read (the 16-bit PNM), an out-of-bounds Huffman
// index (the JPEG) and a 2 GB allocation (the GIF). Only PNG is decoded now.
TEST(ImageFile, DamagedFilesOfOtherFormatsAreRefused)
{
    for (const char* name : {"pgm16-1x1.pgm", "jpeg-dht.min", "img-oom.raw"}) {
        const std::filesystem::path path = kDamaged / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_FALSE(ImageFile::ReadPng(path.string())) << name;
    }
}

TEST(ImageFile, EveryTruncationOfAPngIsRefused)
{
    const std::string cursor = ReadBytes(kAssets / "TC_Cursor_032_MagicWand.png");
    ASSERT_GT(cursor.size(), 12u);
    ASSERT_TRUE(Decode(cursor));
    // Anything short of the closing 12-byte IEND chunk lacks part of the image.
    for (std::size_t length = 1; length <= cursor.size() - 12; ++length) {
        EXPECT_FALSE(Decode(cursor.substr(0, length))) << "first " << length << " bytes";
    }
}

TEST(ImageFile, FilesThatCannotBeReadAreRefused)
{
    TempGameTree tree;
    tree.Write("assets/empty.png", "");
    tree.Write("assets/text.png", "not a png");
    std::filesystem::create_directory("folder.png");
    // A good PNG padded past the byte bound: refused before it is read.
    const std::string cursor = ReadBytes(kAssets / "TC_Cursor_032_MagicWand.png");
    tree.Write("assets/padded.png", cursor);
    std::filesystem::resize_file("padded.png", ImageFile::kMaxFileBytes + 1);
    tree.Write("assets/at-bound.png", cursor);
    std::filesystem::resize_file("at-bound.png", ImageFile::kMaxFileBytes);

    for (const char* path : {"missing.png", "empty.png", "text.png", "folder.png", "padded.png"}) {
        EXPECT_FALSE(ImageFile::ReadPng(path)) << path;
    }
    EXPECT_TRUE(ImageFile::ReadPng("at-bound.png")) << "trailing bytes after the image are allowed";
    EXPECT_FALSE(ImageFile::DecodePng(nullptr, 0));
}

// The size is judged from the header, before stb_image sizes a buffer by it:
// the 20000-pixel square would need 400 MB here and 1.6 GB as RGBA.
TEST(ImageFile, SizeIsJudgedFromTheHeader)
{
    struct Case {
        int width;
        int height;
        int maxSide;
        bool accepted;
    };
    const Case cases[] = {
        {20000, 20000, ImageFile::kMaxSide, false},
        {4097, 1, ImageFile::kMaxSide, false},
        {1, 4097, ImageFile::kMaxSide, false},
        {4096, 1, ImageFile::kMaxSide, true},
        {1, 4096, ImageFile::kMaxSide, true},
        // A smaller limit, as a GL with a small texture size gives.
        {64, 64, 64, true},
        {65, 1, 64, false},
        {1, 65, 64, false},
        // A limit above the reader's own does not raise it.
        {4097, 1, 8192, false},
    };
    for (const Case& c : cases) {
        const auto image = Decode(ZeroPng(c.width, c.height, 1), c.maxSide);
        EXPECT_EQ(image.has_value(), c.accepted) << c.width << "x" << c.height << " under " << c.maxSide;
        if (image) {
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
        }
    }
}

// A 1-pixel PNG whose few megabytes of data inflate to 200 MB: stb_image
// would grow its buffer to hold it all, and keep the one pixel.
TEST(ImageFile, DataThatInflatesFarPastTheImageIsRefused)
{
    EXPECT_TRUE(Decode(ZeroPng(1, 1, 4, 8, 4096))) << "some trailing data is harmless";
    EXPECT_FALSE(Decode(ZeroPng(1, 1, 4, 8, std::size_t{200} << 20)));
}
