// Decoding bank media as the sound engine does at bank load: the committed
// Ogg test clips and WAVs, and a damaged Ogg file that once took seconds and
// over a gigabyte (now refused at once). Targets: a short Ogg clip under a
// millisecond (most of it reading the codebook header), and a damaged file no
// slower than a good one of its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PcmDecoder.h"

namespace {

std::vector<std::uint8_t> Source(const std::string& relative)
{
    std::ifstream file(std::string(HEXFORGE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Decode(benchmark::State& state, const std::string& relative)
{
    const std::vector<std::uint8_t> bytes = Source(relative);
    if (bytes.empty()) {
        state.SkipWithError(("missing " + relative).c_str());
        return;
    }
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto pcm = PcmDecoder::Decode(bytes);
        frames = pcm ? pcm->FrameCount() : 0;
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(Decode, OggToneMono, std::string("tests/fixtures/ogg/tone_mono.ogg"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, OggClipStereo, std::string("tests/fixtures/ogg/clip_stereo.ogg"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, OggMusicTwoSeconds, std::string("tests/fixtures/ogg/music_mono.ogg"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, OggDamagedTimeout, std::string("tests/fixtures/damaged/ogg-timeout.raw"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, WavHover, std::string("game/Hexforge_Wwise/GeneratedSoundBanks/Windows/hover.wav"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Decode, WavMusicEightSeconds,
                  std::string("game/Hexforge_Wwise/GeneratedSoundBanks/Windows/music_level.wav"))
    ->Unit(benchmark::kMicrosecond);
