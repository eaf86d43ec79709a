// Writes the placeholder sounds and the two banks into the folder given as
// the only argument (the game's bank folder, or a scratch folder to compare).
// With --ogg-seeds it writes instead a few of those sounds as Ogg Vorbis, the
// decoder's test files and fuzz seeds (tests/fixtures/ogg, fuzz/corpus/MediaFuzz).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "BankWriter.h"
#include "OggWriter.h"
#include "PlaceholderSounds.h"
#include "WavWriter.h"

namespace {
bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

const std::vector<std::int16_t>& SamplesOf(const std::vector<PlaceholderSound>& sounds, const std::string& name)
{
    for (const PlaceholderSound& sound : sounds) {
        if (sound.name == name) {
            return sound.samples;
        }
    }
    static const std::vector<std::int16_t> none;
    return none;
}

// Two mono sounds of one length as the left and right channels.
std::vector<std::int16_t> Stereo(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right)
{
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        out.push_back(left[i]);
        out.push_back(right[i]);
    }
    return out;
}

bool WriteOggSeeds(const std::string& folder, const std::vector<PlaceholderSound>& sounds)
{
    // "HXFG": fixed so that every run writes the same files.
    constexpr int kSerial = 0x48584647;
    constexpr int kRate = PlaceholderSounds::kSampleRate;
    const OggWriter::Link tone{SamplesOf(sounds, "hover"), 1, kRate};
    const OggWriter::Link step{SamplesOf(sounds, "footstep"), 1, kRate};
    const OggWriter::Link slowStep{SamplesOf(sounds, "footstep"), 1, kRate / 2};
    const OggWriter::Link clip{Stereo(SamplesOf(sounds, "hit_1"), SamplesOf(sounds, "hit_2")), 2, kRate};
    // Two seconds of music: long enough for several audio pages.
    const std::vector<std::int16_t>& music = SamplesOf(sounds, "music_level");
    const OggWriter::Link musicStart{{music.begin(), music.begin() + std::min<std::size_t>(music.size(), 2 * kRate)},
                                     1, kRate};
    bool ok = OggWriter::Write(folder + "tone_mono.ogg", OggWriter::Encode(tone, kSerial));
    ok = OggWriter::Write(folder + "clip_stereo.ogg", OggWriter::Encode(clip, kSerial)) && ok;
    ok = OggWriter::Write(folder + "music_mono.ogg", OggWriter::Encode(musicStart, kSerial)) && ok;
    ok = OggWriter::Write(folder + "chain_same.ogg", OggWriter::EncodeChain({tone, step}, kSerial)) && ok;
    ok = OggWriter::Write(folder + "chain_rate.ogg", OggWriter::EncodeChain({tone, slowStep}, kSerial)) && ok;
    ok = OggWriter::Write(folder + "chain_channels.ogg", OggWriter::EncodeChain({tone, clip}, kSerial)) && ok;
    return ok;
}
}  // namespace

int main(int argc, char** argv)
{
    const bool oggSeeds = argc == 3 && std::string(argv[1]) == "--ogg-seeds";
    if (argc != 2 && !oggSeeds) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n       soundgen --ogg-seeds <output folder>\n");
        return 2;
    }
    std::string folder = argv[argc - 1];
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    const auto sounds = PlaceholderSounds::All();
    if (oggSeeds) {
        if (!WriteOggSeeds(folder, sounds)) {
            std::fprintf(stderr, "soundgen: could not write the Ogg files into %s\n", folder.c_str());
            return 1;
        }
        return 0;
    }
    bool ok = true;
    for (const PlaceholderSound& sound : sounds) {
        ok = WavWriter::Write(folder + sound.name + ".wav", sound.samples, PlaceholderSounds::kSampleRate) && ok;
    }
    ok = WriteText(folder + "Init.bnk", BankWriter::InitBank()) && ok;
    ok = WriteText(folder + "Main.bnk", BankWriter::MainBank(sounds)) && ok;
    if (!ok) {
        std::fprintf(stderr, "soundgen: could not write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
