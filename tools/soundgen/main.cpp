// Writes the placeholder sounds and the two banks into the folder given as
// the only argument (the game's bank folder, or a scratch folder to compare).
#include <cstdio>
#include <fstream>
#include <string>

#include "BankWriter.h"
#include "PlaceholderSounds.h"
#include "WavWriter.h"

namespace {
bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    const auto sounds = PlaceholderSounds::All();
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
