/*
 * Builds a WAV file as a byte vector, header first and then the samples, and writes it out in one
 * go. The helpers append to the vector in file order, so the sequence of calls in Encode is the
 * file layout.
 */
#include "WavWriter.h"

#include <fstream>

namespace {
// Shifting puts the low byte first on any host, as RIFF requires.
void U32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void U16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Tag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}
}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 100 samples give 200 data bytes, 236
    // here and a 244-byte file.
    U32(out, 36 + dataBytes);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    U32(out, 16);
    U16(out, 1);  // PCM
    U16(out, 1);  // mono
    U32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame and bits per sample.
    U32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    U16(out, 2);
    U16(out, 16);
    Tag(out, "data");
    U32(out, dataBytes);
    for (const std::int16_t s : samples) {
        U16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

bool WavWriter::Write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate)
{
    const std::vector<std::uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write do nothing and the result false.
    return static_cast<bool>(file);
}
