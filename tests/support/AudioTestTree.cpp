/*
 * Builds a throwaway folder, points OpenAL Soft at a config file inside it and makes its assets
 * folder the working directory. Sound played afterwards can be read back through CapturedSamples
 * and measured with PeakOf. The environment variable and working directory belong to the whole
 * process, so two trees alive at once would disturb each other.
 */
#include "AudioTestTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "PcmDecoder.h"

namespace fs = std::filesystem;

AudioTestTree::AudioTestTree(Banks banks, Output output)
{
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "hexforge-audio-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root = pattern;
    previousDirectory = fs::current_path().string();
    fs::create_directories(root + "/assets");
    if (banks == Banks::Committed) {
        fs::create_directories(BankFolder());
        const fs::path committed = fs::path(HEXFORGE_SOURCE_DIR) / "game/Hexforge_Wwise/GeneratedSoundBanks/Windows";
        for (const auto& entry : fs::directory_iterator(committed)) {
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), fs::path(BankFolder()) / entry.path().filename());
            }
        }
    }
    // The wave writer needs its file; without one it opens no device at all.
    std::string config = "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=22050\ndither=false\n[wave]\n";
    if (output == Output::WaveFile) {
        config += "file=" + CapturePath() + "\n";
    } else if (output == Output::NoisyFailure) {
        // The parent folder is never created, which is what makes opening this file fail.
        config += "file=" + root + "/no-such-folder/capture.wav\n";
    }
    WriteFile("alsoft.conf", config);
    ::setenv("ALSOFT_CONF", (root + "/alsoft.conf").c_str(), 1);
    fs::current_path(root + "/assets");
}

AudioTestTree::~AudioTestTree()
{
    // The error_code overloads keep filesystem errors from throwing out of the destructor. Leaving
    // the folder comes first, since it is about to be deleted.
    std::error_code ignored;
    fs::current_path(previousDirectory, ignored);
    fs::remove_all(root, ignored);
}

std::string AudioTestTree::BankFolder() const { return root + "/Hexforge_Wwise/GeneratedSoundBanks/Windows"; }

void AudioTestTree::WriteFile(const std::string& relativeToRoot, const std::string& bytes) const
{
    const fs::path path = fs::path(root) / relativeToRoot;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

std::vector<std::int16_t> AudioTestTree::CapturedSamples() const
{
    std::ifstream file(CapturePath(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto pcm = PcmDecoder::DecodeWav(bytes);
    return pcm ? pcm->samples : std::vector<std::int16_t>{};
}

int AudioTestTree::PeakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (const std::int16_t s : samples) {
        // Widening to int first matters for -32768, whose absolute value 32768 does not fit in 16
        // bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}
