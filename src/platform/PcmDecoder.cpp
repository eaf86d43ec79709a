/*
 * Turns a media file held in memory into 16-bit samples. Decode chooses the path by the first four
 * bytes, and both paths apply the same limits on channels, sample rate and length. The WAV path
 * walks the chunks first and converts once format and data are both known; the Ogg path hands the
 * whole buffer to stb_vorbis.
 */
#include "PcmDecoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// Little-endian on any host: the bytes 44 AC 00 00 give 44100. Like ReadU16 and Tag it checks no
// bounds, so the caller must.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Compares exactly four bytes, so a short chunk name needs its trailing blank.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag)
{
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<PcmData> PcmDecoder::Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 4 && Tag(bytes, 0, "OggS")) {
        return DecodeOggVorbis(bytes);
    }
    return DecodeWav(bytes);
}

std::optional<PcmData> PcmDecoder::DecodeWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    // The two chunks may come in either order, and a repeated one replaces the earlier.
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    std::size_t at = 12;
    // `at` is never past the end here, so the unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 8) {
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16 || size > available) {
                return std::nullopt;
            }
            std::uint16_t format = ReadU16(bytes, body);
            if (format == kFormatExtensible) {
                // The sub-format's first two bytes are the plain format tag.
                if (size < 40) {
                    return std::nullopt;
                }
                // Within the buffer: the chunk has at least 40 bytes, all of them at hand.
                format = ReadU16(bytes, body + 24);
            }
            channels = ReadU16(bytes, body + 2);
            sampleRate = ReadU32(bytes, body + 4);
            const std::uint16_t blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            // The block size must agree with the other fields: 16-bit stereo needs 4.
            if (format != kFormatPcm || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
                sampleRate < 1000 || sampleRate > 192000 || blockAlign != channels * (bits / 8)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            // Writers that could not seek back leave a too-large size: keep what is there.
            data = bytes.subspan(body, size < available ? size : available);
            haveData = true;
        }
        if (size >= available) {
            break;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6. The pad byte may be
        // absent at the end of the file, hence the test below.
        at = body + size + (size & 1);
        if (at > bytes.size()) {
            break;
        }
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    // At least 1, since the format check has passed.
    const std::size_t frameBytes = std::size_t{channels} * (bits / 8);
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0 || frames > kMaxFrames) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = channels;
    pcm.samples.resize(frames * channels);
    if (bits == 16) {
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            pcm.samples[i] = static_cast<std::int16_t>(ReadU16(data, i * 2));
        }
    } else {
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            pcm.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
        }
    }
    return pcm;
}

std::optional<PcmData> PcmDecoder::DecodeOggVorbis(std::span<const std::uint8_t> bytes)
{
    // The decoder takes the length as an int, so a larger buffer must be turned away before the
    // cast.
    if (bytes.size() < 28 || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    int channels = 0;
    int sampleRate = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &output);
    // The decoder allocates with malloc; hand it back the same way whatever happens.
    const std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames <= 0 || output == nullptr || channels < 1 || channels > 2 || sampleRate < 1000 ||
        sampleRate > 192000 || static_cast<std::size_t>(frames) > kMaxFrames) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sampleRate = static_cast<std::uint32_t>(sampleRate);
    pcm.channels = static_cast<std::uint16_t>(channels);
    // `frames` counts samples per channel, so 1000 stereo frames copy 2000 values. The copy is
    // needed because `owned` frees the buffer on return.
    pcm.samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return pcm;
}
