#include "ImageFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "FileReadRecorder.h"

namespace {
// No buffer of a kMaxSide square needs more: 16-bit RGBA plus one filter byte
// a row. Compressed data that inflates past it is refused instead of growing
// the buffer towards 4 GB.
constexpr std::size_t kMaxBuffer =
    std::size_t{ImageFile::kMaxSide} * ImageFile::kMaxSide * 8 + ImageFile::kMaxSide;

void* BoundedMalloc(std::size_t size)
{
    return size <= kMaxBuffer ? std::malloc(size) : nullptr;
}

void* BoundedRealloc(void* pixels, std::size_t size)
{
    return size <= kMaxBuffer ? std::realloc(pixels, size) : nullptr;
}
}  // namespace

// The one translation unit that holds stb_image's code: PNG only, from memory
// only, and private to this file so every image goes through the checks here.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS ImageFile::kMaxSide
#define STBI_MALLOC(size) BoundedMalloc(size)
#define STBI_REALLOC(pixels, size) BoundedRealloc(pixels, size)
#define STBI_FREE(pixels) std::free(pixels)
#include <stb_image.h>

namespace ImageFile {

void PixelsFree::operator()(unsigned char* pixels) const
{
    stbi_image_free(pixels);
}

std::optional<Image> DecodePng(const unsigned char* data, std::size_t size, int maxSide)
{
    // Also keeps the length within the int that stb_image takes.
    if (!data || size == 0 || size > kMaxFileBytes) {
        return std::nullopt;
    }
    const int length = static_cast<int>(size);
    const int side = std::min(maxSide, kMaxSide);
    int width = 0;
    int height = 0;
    int channels = 0;
    // stb_image sizes its buffers from the header alone, so the size is
    // judged before anything is decoded.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        width > side || height > side) {
        return std::nullopt;
    }
    Image image;
    image.pixels.reset(stbi_load_from_memory(data, length, &image.width, &image.height, &channels, 4));
    if (!image.pixels || image.width != width || image.height != height) {
        return std::nullopt;
    }
    return image;
}

namespace {

std::optional<Image> ReadOpenedPng(std::ifstream& in, std::uintmax_t bytes, int maxSide)
{
    if (bytes == 0 || bytes > kMaxFileBytes) {
        return std::nullopt;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(bytes));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        return std::nullopt;
    }
    return DecodePng(data.data(), data.size(), maxSide);
}

}  // namespace

std::optional<Image> ReadPng(const std::string& path, int maxSide)
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    std::ifstream in;
    if (!error) {
        in.open(path, std::ios::binary);
    }
    std::optional<Image> image = in.is_open() ? ReadOpenedPng(in, bytes, maxSide) : std::nullopt;
    HEXFORGE_RECORD_FILE_READ(path, in.is_open(), image.has_value());
    return image;
}

}  // namespace ImageFile
