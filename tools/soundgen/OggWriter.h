#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes 16-bit samples as Ogg Vorbis with libvorbisenc. A stream's serial
// number is given, not drawn at random, so the same call always writes the
// same bytes (with the same library).
class OggWriter {
public:
    struct Link {
        std::vector<std::int16_t> samples;  // interleaved when stereo
        int channels = 1;
        int sampleRate = 22050;
    };

    // One logical stream; empty when the encoder refuses the format.
    static std::vector<std::uint8_t> Encode(const Link& link, int serial);
    // Links one after another in one file (a chained stream), serials serial, serial + 1, ...
    static std::vector<std::uint8_t> EncodeChain(const std::vector<Link>& links, int serial);
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
