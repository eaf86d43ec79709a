#pragma once

#include <cstdint>
#include <vector>

// A tiny deterministic synthesiser: notes and noise bursts added into one
// mono buffer. The same calls always give the same samples, so the committed
// sounds can be checked against a fresh run.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // With `wrap`, sound running past the end continues at the start, which
    // makes loops seamless.
    Synth(int sampleRate, double seconds, bool wrap = false);

    // A note sweeping exponentially from `fromHz` to `toHz`; linear attack,
    // then a squared fade to silence at its end.
    void Tone(double start, double duration, double fromHz, double toHz, double amplitude, Wave wave,
              double attack = 0.005);
    // White noise through a one-pole low-pass (`smoothing` 0 = none, towards 1 = darker).
    void Noise(double start, double duration, double amplitude, double smoothing, double attack = 0.002);

    // 16-bit samples, clamped.
    std::vector<std::int16_t> Samples(double gain = 1.0) const;
    int SampleRate() const { return rate; }

private:
    double NextRandom();
    void Add(long index, double value);

    int rate;
    bool wrap;
    std::vector<double> buffer;
    std::uint32_t noiseState = 0x12345678u;
};
