// RenderAudio with 32 voices playing, through OpenAL Soft's wave writer (no
// sound card needed). Target: well under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AkEngineProbe.h"
#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "SoundIds.h"

namespace {

namespace fs = std::filesystem;

// Two benchmarks share one temporary game tree, which Tree() builds on first use and the program's
// exit tears down. Its constructor writes a tone, two banks and an OpenAL Soft configuration,
// starts the audio system on them and posts the looping event once per voice. Both cases read the
// ok flag first and skip with an error if the voice count came out wrong. One then times the
// render call alone, the other a whole AudioSystem update.
constexpr AkUniqueID kLoopEvent = 0x00B0B0B0;
constexpr int kVoices = 32;

// The parent folders come first because std::ofstream creates none. The stream is a temporary, so
// the file is flushed and closed by the end of the statement.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One second of a 440 Hz tone, mono and 16-bit. It holds 440 whole cycles, so the end meets the
// start without a jump when the sound loops.
std::string SineWav()
{
    const int rate = 22050;
    std::string samples;
    for (int i = 0; i < rate; ++i) {
        const auto v = static_cast<std::int16_t>(8000.0 * std::sin(6.283185307 * 440.0 * i / rate));
        samples += static_cast<char>(v & 0xFF);
        samples += static_cast<char>((v >> 8) & 0xFF);
    }
    const auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The 36 counts what follows the RIFF size field apart from the samples: 4 for "WAVE", 24 for
    // the format chunk and 8 for the data chunk's header. With 22050 samples of 2 bytes that makes
    // 36 + 44100 = 44136.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(samples.size())) +
           samples;
}

// A temporary game tree with one looping sound, the audio system started on
// it and 32 voices playing.
class PlayingTree {
public:
    PlayingTree()
    {
        std::string pattern = (fs::temp_directory_path() / "hexforge-audiobench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards the string holds the name of the folder
        // it made.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = pattern;
        const fs::path banks = root / "Hexforge_Wwise/GeneratedSoundBanks/Windows";
        WriteFile(banks / "loop.wav", SineWav());
        WriteFile(banks / "Init.bnk",
                  R"({"Format": "HexforgeBank", "Version": 1, "Parameters": [
                       {"Id": "0x3C00EEEB", "Min": 0, "Max": 99, "Default": 75},
                       {"Id": "0x5D3B9143", "Min": 0, "Max": 99, "Default": 75}]})");
        WriteFile(banks / "Main.bnk", R"({"Format": "HexforgeBank", "Version": 1,
                       "Sounds": [{"Name": "loop", "File": "loop.wav", "Loop": true}],
                       "Events": [{"Id": "0x00B0B0B0", "Play": "loop"}]})");
        // ALSOFT_CONF must be set before audio.Init(), since the library reads its configuration
        // when it starts up.
        WriteFile(root / "alsoft.conf", "[general]\ndrivers=wave\nsample-type=int16\n[wave]\nfile=" +
                                            (root / "capture.wav").string() + "\n");
        ::setenv("ALSOFT_CONF", (root / "alsoft.conf").c_str(), 1);
        fs::create_directories(root / "assets");
        previous = fs::current_path();
        // Set before Init so that relative paths resolve inside the temporary tree; the old folder
        // is kept for the destructor.
        fs::current_path(root / "assets");
        audio.Init();
        for (int i = 0; i < kVoices; ++i) {
            AK::SoundEngine::PostEvent(kLoopEvent, SoundIds::kListener);
        }
        audio.Update(0.0f);
        ok = AkEngineProbe::ActiveVoices() == kVoices;
    }
    ~PlayingTree()
    {
        // Audio stops before its files go, and the working directory moves out of the tree before
        // the tree is removed. The error_code overloads keep a failed cleanup from throwing out of
        // a destructor.
        audio.Shutdown();
        std::error_code ignored;
        fs::current_path(previous, ignored);
        fs::remove_all(root, ignored);
    }

    AudioSystem& audio = *AudioSystem::GetInstance();
    bool ok = false;

private:
    fs::path root;
    fs::path previous;
};

PlayingTree& Tree()
{
    // Built by whichever benchmark runs first, ahead of its timed loop, so the setup is not
    // measured.
    static PlayingTree tree;
    return tree;
}

void BM_RenderAudio32Voices(benchmark::State& state)
{
    if (!Tree().ok) {
        state.SkipWithError("no 32 voices playing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(AK::SoundEngine::RenderAudio(true));
    }
    state.counters["voices"] = static_cast<double>(AkEngineProbe::ActiveVoices());
}
BENCHMARK(BM_RenderAudio32Voices);

// A whole AudioSystem frame whose volume changes every frame, so every voice's
// gain is set again at each render: the worst case.
void BM_AudioFrame32VoicesChangingVolume(benchmark::State& state)
{
    if (!Tree().ok) {
        state.SkipWithError("no 32 voices playing");
        return;
    }
    AudioSystem& audio = Tree().audio;
    bool flip = false;
    for (auto _ : state) {
        // The first frame writes 74, the second 75, so neighbouring frames always differ.
        audio.savedVolume1 = flip ? 75.0f : 74.0f;
        flip = !flip;
        audio.Update(0.0f);
    }
    // The tree outlives this run, so the volume is left at a fixed value whichever one the last
    // frame wrote.
    audio.savedVolume1 = 75.0f;
    state.counters["voices"] = static_cast<double>(AkEngineProbe::ActiveVoices());
}
BENCHMARK(BM_AudioFrame32VoicesChangingVolume);

}  // namespace
