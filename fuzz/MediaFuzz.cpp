// Any bytes as a sound media file, through the decoder the sound engine uses
// for every bank media file (WAV or Ogg Vorbis, chosen by the first bytes).
// Mutations rarely keep an Ogg page's checksum right, and libogg drops a page
// whose checksum is wrong; so Ogg input is decoded a second time with every
// page's checksum recomputed, which lets the fuzzer reach the Vorbis packets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "PcmDecoder.h"

namespace {

void Check(const std::optional<PcmData>& pcm, std::size_t maxFrames = PcmDecoder::kMaxFrames)
{
    if (!pcm) {
        return;
    }
    const bool sane = pcm->channels >= 1 && pcm->channels <= 2 && pcm->sampleRate >= 1000 &&
                      pcm->sampleRate <= 192000 && !pcm->samples.empty() &&
                      pcm->samples.size() % pcm->channels == 0 && pcm->FrameCount() <= maxFrames;
    if (!sane) {
        std::abort();
    }
}

std::uint32_t OggCrc(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= std::uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// The same bytes with the checksum of every page whose header holds together made right.
std::vector<std::uint8_t> WithRightChecksums(std::span<const std::uint8_t> input)
{
    std::vector<std::uint8_t> b(input.begin(), input.end());
    std::size_t at = 0;
    while (b.size() - at >= 27 && b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') {
        const std::size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) {
            break;
        }
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            size += b[at + 27 + i];
        }
        if (size > b.size() - at) {
            break;
        }
        for (std::size_t i = 22; i < 26; ++i) {
            b[at + i] = 0;
        }
        const std::uint32_t crc = OggCrc(b.data() + at, size);
        for (std::size_t i = 0; i < 4; ++i) {
            b[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        at += size;
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Check(PcmDecoder::Decode(bytes));
    if (size >= 4 && data[0] == 'O' && data[1] == 'g' && data[2] == 'g' && data[3] == 'S') {
        const std::vector<std::uint8_t> fixed = WithRightChecksums(bytes);
        Check(PcmDecoder::Decode(fixed));
        // A small bound as well, so that the refusal while decoding is reached often.
        Check(PcmDecoder::DecodeOggVorbis(fixed, 1000), 1000);
    }
    return 0;
}
