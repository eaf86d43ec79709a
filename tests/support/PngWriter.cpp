/*
 * Makes PNG fixtures in two ways: given pixels go through stb_image_write, while all-zero images
 * are assembled by hand so that their raw data is never held in memory. For those, ZeroPng lays
 * out the signature and chunks, and ZlibZeros produces the compressed data through BitWriter.
 * Chunk lengths and checksums are big-endian, whereas deflate's bits fill each byte from the low
 * end.
 */
#include "PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <array>

namespace {

std::uint32_t Crc32(const std::string& bytes)
{
    // Built once, on the first call. Entry n holds the effect of eight shift steps on byte n, so
    // the loop below handles a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void AppendChunk(std::string& png, const char* type, const std::string& data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the two are joined first.
    const std::string typed = type + data;
    png += typed;
    AppendBigEndian(png, Crc32(typed));
}

// Deflate's bits go out least significant first; Huffman codes most significant first.
class BitWriter {
public:
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            // The first bit lands in bit 0: Bits(1, 1) followed by Bits(1, 2) leaves binary 011
            // pending with three bits used.
            pending |= ((value >> i) & 1u) << used;
            if (++used == 8) {
                bytes.push_back(static_cast<char>(pending));
                pending = 0;
                used = 0;
            }
        }
    }
    void Code(std::uint32_t code, int length)
    {
        // Code 0x30 of length 8 goes out as 0, 0, 1, 1, 0, 0, 0, 0, the reverse of what Bits would
        // send.
        for (int i = length - 1; i >= 0; --i) {
            Bits((code >> i) & 1u, 1);
        }
    }
    std::string Finish()
    {
        // The unused high bits of the last byte are already zero and serve as padding.
        if (used > 0) {
            bytes.push_back(static_cast<char>(pending));
        }
        return bytes;
    }

private:
    std::string bytes;
    std::uint32_t pending = 0;
    int used = 0;
};

// A zlib stream of `count` zero bytes: one fixed-Huffman block of a literal
// zero and then copies of the previous 258 bytes.
std::string ZlibZeros(std::size_t count)
{
    constexpr std::uint32_t kLiteralZero = 0x30;  // 8 bits
    constexpr std::uint32_t kLength258 = 0xC5;    // 8 bits, no extra bits
    constexpr std::uint32_t kEndOfBlock = 0;      // 7 bits
    BitWriter bits;
    bits.Bits(1, 1);  // last block
    bits.Bits(1, 2);  // fixed codes
    if (count > 0) {
        bits.Code(kLiteralZero, 8);
        // The first literal gives the copies a byte to repeat. For a count of 1000 the rest is
        // 999: three copies make 774 zeros and 225 literals supply the remainder.
        const std::size_t rest = count - 1;
        for (std::size_t i = 0; i < rest / 258; ++i) {
            bits.Code(kLength258, 8);
            bits.Code(0, 5);  // distance 1
        }
        for (std::size_t i = 0; i < rest % 258; ++i) {
            bits.Code(kLiteralZero, 8);
        }
    }
    bits.Code(kEndOfBlock, 7);
    std::string stream = "\x78\x01" + bits.Finish();
    // Adler-32 of zeros: the first sum stays 1, the second counts the bytes.
    AppendBigEndian(stream, static_cast<std::uint32_t>((count % 65521) << 16 | 1));
    return stream;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels)
{
    // The sign checks come first, so a negative size is never converted to a huge unsigned one.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        return false;
    }
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool WriteSheetPng(const std::string& path, int cols, int rows, int cellSize, const std::vector<Rgba>& colours)
{
    const int width = cols * cellSize;
    const int height = rows * cellSize;
    std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 4 columns of 16-pixel cells, pixel (35, 20) falls in cell 1 * 4 + 2 = 6. Cells
            // beyond the given colours become opaque black, the default Rgba.
            const auto cell = static_cast<std::size_t>((y / cellSize) * cols + x / cellSize);
            pixels[static_cast<std::size_t>(y) * width + x] = cell < colours.size() ? colours[cell] : Rgba{};
        }
    }
    return WritePng(path, width, height, pixels);
}

std::string ZeroPng(int width, int height, int channels, int bitDepth, std::size_t extraBytes)
{
    constexpr char kColourType[] = {0, 0, 4, 2, 6};  // by channel count
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // The closing zeros select the compression method, the filter method and no interlacing. The
    // channel count indexes the table directly, so it must be 1 to 4.
    header += {static_cast<char>(bitDepth), kColourType[channels], 0, 0, 0};
    // Filter type 0 is a zero byte too, so the whole stream is zeros.
    const std::size_t row = 1 + static_cast<std::size_t>(width) * channels * (bitDepth / 8);
    std::string png = "\x89PNG\r\n\x1A\n";
    AppendChunk(png, "IHDR", header);
    // A 2 x 2 image with four 8-bit channels has rows of 1 + 8 = 9 bytes, so 18 zeros plus the
    // extra ones are compressed.
    AppendChunk(png, "IDAT", ZlibZeros(row * static_cast<std::size_t>(height) + extraBytes));
    AppendChunk(png, "IEND", "");
    return png;
}
