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
// PCM, or Ogg Vorbis (through libvorbisfile), mono or stereo at 1 to 192 kHz.
// Any malformed input gives nothing; every length is checked against the
// bytes at hand, and no sound longer than kMaxFrames is decoded.
class PcmDecoder {
public:
    // Ogg Vorbis when the bytes begin with "OggS", whatever the file's name; else WAV.
    static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes);
    // A chained file plays only when every link has the first link's format.
    // Refused as soon as the declared or the decoded length passes maxFrames.
    static std::optional<PcmData> DecodeOggVorbis(std::span<const std::uint8_t> bytes,
                                                  std::size_t maxFrames = kMaxFrames);

    // Longest sound we accept, so that a hostile header cannot ask for gigabytes.
    static constexpr std::size_t kMaxFrames = std::size_t{48000} * 600;
};
