/*
 * Encode builds the whole file in memory; Write saves those bytes and returns false if opening
 * fails.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes mono 16-bit PCM RIFF/WAVE files.
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples, int sampleRate);
    static bool Write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);
};
