#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Decoded sound: interleaved signed 16-bit samples.
struct PcmData {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t FrameCount() const { return channels == 0 ? 0 : samples.size() / channels; }
};

// Turns the bytes of a media file into samples: RIFF/WAVE with 8- or 16-bit
// PCM (mono or stereo), or Ogg Vorbis. Any malformed input gives nothing;
// every length is checked against the bytes at hand.
class PcmDecoder {
public:
    static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes);
    static std::optional<PcmData> DecodeOggVorbis(std::span<const std::uint8_t> bytes);

    // Longest sound we accept, so that a hostile header cannot ask for gigabytes.
    static constexpr std::size_t kMaxFrames = std::size_t{48000} * 600;
};
