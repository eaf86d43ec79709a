/*
 * Mixes tones and noise bursts into a buffer of doubles and turns the sum into 16-bit samples.
 * Tone and Noise each compute a sample, scale it by Envelope and pass it to Add, which sums it
 * with whatever is already there. Noise calls share one generator state, so their order and
 * lengths change the result. Samples reads the buffer without changing it.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// After the attack the gain is the square of the time left: with duration 0.105 and attack 0.005,
// t = 0.055 leaves 0.5 and gives 0.25. A zero attack skips the division and starts at full level.
double Envelope(double t, double duration, double attack)
{
    if (t < attack) {
        return t / attack;
    }
    const double rest = 1.0 - (t - attack) / std::max(duration - attack, 1e-9);
    return rest <= 0.0 ? 0.0 : rest * rest;
}

double Shape(Synth::Wave wave, double phase)
{
    // phase in [0, 1)
    switch (wave) {
    case Synth::Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Synth::Wave::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Synth::Wave::Square:
        return phase < 0.5 ? 0.7 : -0.7;
    case Synth::Wave::Saw:
        return (2.0 * phase - 1.0) * 0.7;
    }
    return 0.0;
}
}  // namespace

Synth::Synth(int sampleRate, double seconds, bool wrapAround)
    : rate(sampleRate), wrap(wrapAround), buffer(static_cast<std::size_t>(std::lround(sampleRate * seconds)), 0.0)
{
}

double Synth::NextRandom()
{
    // xorshift32: the same stream on every machine.
    noiseState ^= noiseState << 13;
    // The state must never be zero, since xorshift would stay there. A nonzero seed never reaches
    // it.
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<double>(noiseState) / 2147483647.5 - 1.0;
}

void Synth::Add(long index, double value)
{
    const long size = static_cast<long>(buffer.size());
    if (wrap) {
        index %= size;
    } else if (index >= size) {
        return;
    }
    // In C++ % keeps the sign, so a negative index is dropped even when wrapping.
    if (index >= 0) {
        buffer[static_cast<std::size_t>(index)] += value;
    }
}

void Synth::Tone(double start, double duration, double fromHz, double toHz, double amplitude, Wave wave,
                 double attack)
{
    const long first = std::lround(start * rate);
    const long count = std::lround(duration * rate);
    const double ratio = toHz / fromHz;
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = fromHz * std::pow(ratio, t / duration);
        Add(first + i, amplitude * Envelope(t, duration, attack) * Shape(wave, phase));
        // Phase is accumulated from the current frequency, which keeps the wave continuous while
        // the pitch sweeps.
        phase += hz / rate;
        phase -= std::floor(phase);
    }
}

void Synth::Noise(double start, double duration, double amplitude, double smoothing, double attack)
{
    const long first = std::lround(start * rate);
    const long count = std::lround(duration * rate);
    double state = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        state = smoothing * state + (1.0 - smoothing) * NextRandom();
        Add(first + i, amplitude * Envelope(t, duration, attack) * state);
    }
}

std::vector<std::int16_t> Synth::Samples(double gain) const
{
    std::vector<std::int16_t> out(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Clipping happens only here, so overlapping sounds may exceed 1.0 in the buffer and gain
        // can still bring them back.
        const double v = std::clamp(buffer[i] * gain, -1.0, 1.0) * 32767.0;
        out[i] = static_cast<std::int16_t>(std::floor(v + 0.5));
    }
    return out;
}
