#pragma once

// Reads the game's images (textures and the cursor) into 8-bit RGBA pixels.
// Only PNG is decoded, whatever the file's name or first bytes claim, and the
// size in the header is checked before any pixel buffer exists: a damaged or
// hostile file gives nothing, never a crash or a huge allocation. Needs no GL
// context.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ImageFile {

// Largest width or height read; the widest shipped sheet (the skully's, 4080) fits.
inline constexpr int kMaxSide = 4096;
// Files above this are refused unread (a kMaxSide square of RGBA fits well below).
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

struct PixelsFree {
    void operator()(unsigned char* pixels) const;
};

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, top row first.
    std::unique_ptr<unsigned char, PixelsFree> pixels;
};

// The image in a PNG file, or nothing when the file is missing, too large,
// not a PNG, damaged, or wider or taller than `maxSide` (at most kMaxSide).
std::optional<Image> ReadPng(const std::string& path, int maxSide = kMaxSide);
// The same for PNG bytes already in memory.
std::optional<Image> DecodePng(const unsigned char* data, std::size_t size, int maxSide = kMaxSide);

}  // namespace ImageFile
