#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A temporary game tree for audio tests: an `assets/` working directory with
// the bank folder "../Hexforge_Wwise/GeneratedSoundBanks/Windows/" beside it,
// and OpenAL Soft pointed (through ALSOFT_CONF) at its wave-file writer, so the
// mix lands in a file instead of a sound card. Must be made before the sound
// engine opens its device. Removed, and the old working directory restored,
// when it goes.
class AudioTestTree {
public:
    // None: no bank folder at all (WriteFile creates what a test needs).
    enum class Banks { Committed, None };
    // NoDevice: the wave writer has no file and opens nothing. NoisyFailure:
    // its file cannot be created, and the libraries complain while failing.
    enum class Output { WaveFile, NoDevice, NoisyFailure };

    explicit AudioTestTree(Banks banks = Banks::Committed, Output output = Output::WaveFile);
    ~AudioTestTree();
    AudioTestTree(const AudioTestTree&) = delete;
    AudioTestTree& operator=(const AudioTestTree&) = delete;

    const std::string& Root() const { return root; }
    std::string BankFolder() const;
    std::string CapturePath() const { return root + "/capture.wav"; }
    void WriteFile(const std::string& relativeToRoot, const std::string& bytes) const;

    // The captured mix as 16-bit samples (all channels); empty when unreadable.
    // Read it after the device was closed, so that the file is complete.
    std::vector<std::int16_t> CapturedSamples() const;
    static int PeakOf(const std::vector<std::int16_t>& samples);

private:
    std::string root;
    std::string previousDirectory;
};
