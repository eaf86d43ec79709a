/*
 * Synthesizes the game's placeholder sounds from tones and noise, with no recorded input. Each
 * function lays its parts on a Synth of fixed length, at start times in seconds, and returns the
 * rendered samples with a name, a loop flag and a volume. The short cues go through Cue, which
 * never loops; the music and its layers share one loop length so that they can run over each
 * other. All gathers them, and the names must match those that BankWriter's events refer to.
 */
#include "PlaceholderSounds.h"

#include <cmath>

#include "Synth.h"

namespace {

using Wave = Synth::Wave;
constexpr int kRate = PlaceholderSounds::kSampleRate;
// Both tracks and both layers fill this length exactly, as 16 beats of 0.5 seconds or four bars of
// 2 seconds. Changing it means changing their loops as well, or they end in silence or are cut
// off.
constexpr double kLoopSeconds = 8.0;

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
// Hz and 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The gain is worked into the samples, while the volume is only carried along and ends up in the
// bank's text.
PlaceholderSound Cue(const std::string& name, const Synth& synth, double gain, double volume = 1.0)
{
    return PlaceholderSound{name, synth.Samples(gain), false, volume};
}

PlaceholderSound Hover()
{
    Synth s(kRate, 0.09);
    s.Tone(0.0, 0.09, Midi(81), Midi(88), 0.5, Wave::Sine, 0.003);
    return Cue("hover", s, 1.0, 0.6);
}

PlaceholderSound Press()
{
    Synth s(kRate, 0.14);
    s.Tone(0.0, 0.06, Midi(76), Midi(76), 0.45, Wave::Triangle, 0.002);
    // The second note starts 0.01 seconds before the first one ends, so there is no gap between
    // them, and it stops exactly at the end of the sound.
    s.Tone(0.05, 0.09, Midi(83), Midi(83), 0.45, Wave::Triangle, 0.002);
    s.Noise(0.0, 0.01, 0.2, 0.2);
    return Cue("press", s, 1.0, 0.8);
}

PlaceholderSound Cast()
{
    Synth s(kRate, 0.35);
    s.Tone(0.0, 0.35, 300.0, 900.0, 0.35, Wave::Triangle, 0.02);
    s.Tone(0.0, 0.35, 450.0, 1350.0, 0.15, Wave::Sine, 0.02);
    s.Noise(0.0, 0.3, 0.08, 0.5, 0.05);
    return Cue("cast", s, 1.0);
}

PlaceholderSound CastFire()
{
    Synth s(kRate, 0.5);
    s.Noise(0.0, 0.5, 0.55, 0.85, 0.01);
    s.Tone(0.0, 0.45, 180.0, 90.0, 0.3, Wave::Saw, 0.01);
    for (int i = 0; i < 8; ++i) {
        // Eight bursts 0.055 seconds apart: the first is at 0.03 and the last at 0.415, still
        // inside the half second.
        s.Noise(0.03 + 0.055 * i, 0.012, 0.35, 0.1, 0.001);  // crackles
    }
    return Cue("cast_fire", s, 1.0);
}

PlaceholderSound CastLightning()
{
    Synth s(kRate, 0.4);
    const double jumps[] = {1200.0, 700.0, 1600.0, 500.0, 1400.0, 900.0};
    for (int i = 0; i < 6; ++i) {
        // Each tone slides to the frequency three places further on, wrapping round: the first
        // goes from 1200 to 500 and the fifth from 1400 to 700. Each lasts 0.08 seconds but the
        // next starts after 0.05, so they overlap.
        s.Tone(0.05 * i, 0.08, jumps[i], jumps[(i + 3) % 6], 0.25, Wave::Square, 0.001);
    }
    s.Noise(0.0, 0.4, 0.35, 0.0, 0.001);
    return Cue("cast_lightning", s, 1.0, 0.9);
}

PlaceholderSound CastWater()
{
    Synth s(kRate, 0.5);
    s.Noise(0.0, 0.5, 0.25, 0.93, 0.05);
    const double starts[] = {0.0, 0.07, 0.15, 0.22, 0.31, 0.38};
    for (int i = 0; i < 6; ++i) {
        // Multiplying by 5 modulo 6 shuffles the steps without repeating one: the bases are 350,
        // 800, 710, 620, 530 and 440 Hz.
        const double base = 350.0 + 90.0 * ((i * 5) % 6);
        s.Tone(starts[i], 0.09, base, base * 2.2, 0.3, Wave::Sine, 0.004);  // bubbles rise
    }
    return Cue("cast_water", s, 1.0);
}

PlaceholderSound Hit(const std::string& name, double pitch)
{
    Synth s(kRate, 0.16);
    s.Tone(0.0, 0.16, 160.0 * pitch, 55.0 * pitch, 0.55, Wave::Sine, 0.001);
    s.Noise(0.0, 0.03, 0.4, 0.3, 0.001);
    return Cue(name, s, 1.0);
}

PlaceholderSound ShieldAbsorb()
{
    Synth s(kRate, 0.3);
    const double partials[] = {523.0, 1307.0, 2093.0, 2771.0};
    for (int i = 0; i < 4; ++i) {
        // Higher partials are shorter and weaker: the first lasts 0.3 seconds at 0.22, the last
        // 0.15 seconds at 0.055.
        s.Tone(0.0, 0.3 - 0.05 * i, partials[i], partials[i] * 0.99, 0.22 / (1 + i), Wave::Sine, 0.002);
    }
    return Cue("shield_absorb", s, 1.0, 0.8);
}

PlaceholderSound ShieldBreak()
{
    Synth s(kRate, 0.55);
    s.Noise(0.0, 0.45, 0.5, 0.2, 0.001);
    const double partials[] = {1800.0, 2500.0, 3300.0};
    for (int i = 0; i < 3; ++i) {
        s.Tone(0.02 * i, 0.5, partials[i], partials[i] * 0.5, 0.18, Wave::Triangle, 0.001);
    }
    return Cue("shield_break", s, 1.0);
}

PlaceholderSound HealthLoss()
{
    Synth s(kRate, 0.32);
    s.Tone(0.0, 0.32, 220.0, 110.0, 0.4, Wave::Saw, 0.003);
    // About a semitone above the saw, so the two rub against each other, at 13 beats a second at
    // first and 6 at the end.
    s.Tone(0.0, 0.32, 233.0, 116.0, 0.25, Wave::Square, 0.003);
    return Cue("health_loss", s, 1.0);
}

PlaceholderSound Death()
{
    Synth s(kRate, 0.95);
    const int notes[] = {64, 60, 57, 52};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.2 seconds apart and last 0.35, so they overlap. The last ends at 0.95
        // seconds, together with the noise and the sound itself.
        s.Tone(0.2 * i, 0.35, Midi(notes[i]), Midi(notes[i]) * 0.97, 0.35, Wave::Triangle, 0.01);
    }
    s.Noise(0.6, 0.35, 0.15, 0.9, 0.05);
    return Cue("death", s, 1.0);
}

PlaceholderSound Footstep()
{
    Synth s(kRate, 0.07);
    s.Noise(0.0, 0.07, 0.5, 0.75, 0.002);
    s.Tone(0.0, 0.05, 110.0, 70.0, 0.3, Wave::Sine, 0.001);
    return Cue("footstep", s, 1.0, 0.6);
}

// 120 beats a minute: four bars of A minor, F, C, G with bass, kick and arpeggio.
PlaceholderSound MusicLevel()
{
    Synth s(kRate, kLoopSeconds, true);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const double beat = 0.5;
    for (int bar = 0; bar < 4; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const double t = (bar * 4 + b) * beat;
            s.Tone(t, 0.25, 120.0, 45.0, 0.5, Wave::Sine, 0.001);  // kick
            // The first note of each chord is its root; 24 lower is two octaves down, so A at 220
            // Hz becomes a bass of 55 Hz.
            s.Tone(t, 0.45, Midi(chords[bar][0] - 24), Midi(chords[bar][0] - 24), 0.22, Wave::Saw, 0.01);
            for (int step = 0; step < 4; ++step) {
                // The beat rotates the chord and the fourth step repeats the first an octave up:
                // in the first bar, beat 0 plays 57, 60, 64, 69 and beat 1 plays 60, 64, 57, 72.
                const int note = chords[bar][(b + step) % 3] + 12 * (step == 3 ? 1 : 0);
                s.Tone(t + step * beat / 4, 0.12, Midi(note), Midi(note), 0.12, Wave::Triangle, 0.003);
            }
        }
    }
    return PlaceholderSound{"music_level", s.Samples(0.9), true, 0.7};
}

// 60 beats a minute: slow pads of D minor 7, G, B flat major 7 and A with a bell.
PlaceholderSound MusicMenu()
{
    Synth s(kRate, kLoopSeconds, true);
    const int chords[4][4] = {{50, 57, 60, 65}, {43, 55, 59, 62}, {46, 53, 57, 62}, {45, 52, 57, 61}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int n = 0; n < 4; ++n) {
            // Each chord lasts 0.4 seconds into the next, so the pads blend. The last one runs to
            // 8.4 seconds, past the end of the loop.
            s.Tone(bar * 2.0, 2.4, Midi(chords[bar][n]), Midi(chords[bar][n]), 0.11, Wave::Sine, 0.5);
            // A second voice 0.3 percent sharp makes the pad waver slowly: at 220 Hz the two
            // differ by 0.66 Hz.
            s.Tone(bar * 2.0, 2.4, Midi(chords[bar][n]) * 1.003, Midi(chords[bar][n]) * 1.003, 0.05,
                   Wave::Triangle, 0.6);
        }
        const int bell = chords[bar][3] + 12;
        s.Tone(bar * 2.0 + 1.0, 0.9, Midi(bell), Midi(bell), 0.12, Wave::Sine, 0.005);
    }
    return PlaceholderSound{"music_menu", s.Samples(0.9), true, 0.7};
}

// Second layer, starting variant: hi-hats and a shaker at 120 beats a minute.
PlaceholderSound LayerA()
{
    Synth s(kRate, kLoopSeconds, true);
    for (int eighth = 0; eighth < 32; ++eighth) {
        // 32 hits at 0.25 seconds fill the loop. Even ones fall on the beat and are louder; the
        // shaker comes halfway between two hits.
        s.Noise(eighth * 0.25, 0.05, eighth % 2 ? 0.18 : 0.28, 0.0, 0.001);
        s.Noise(eighth * 0.25 + 0.125, 0.08, 0.08, 0.4, 0.02);
    }
    return PlaceholderSound{"layer_a", s.Samples(1.0), true, 0.6};
}

// Second layer, other variant: a plucked counter-melody over the same bars.
PlaceholderSound LayerB()
{
    Synth s(kRate, kLoopSeconds, true);
    const int melody[16] = {69, 72, 76, 74, 65, 69, 72, 69, 67, 72, 76, 79, 67, 71, 74, 71};
    for (int i = 0; i < 16; ++i) {
        s.Tone(i * 0.5, 0.4, Midi(melody[i]), Midi(melody[i]), 0.16, Wave::Square, 0.002);
        // A quieter echo an octave up, half a beat after its note; the last one ends at 7.95
        // seconds, within the loop.
        s.Tone(i * 0.5 + 0.25, 0.2, Midi(melody[i] + 12), Midi(melody[i] + 12), 0.06, Wave::Triangle, 0.002);
    }
    return PlaceholderSound{"layer_b", s.Samples(2.0), true, 0.5};
}

}  // namespace

// Renders everything anew on each call. The order here is also the order of the sounds in the main
// bank when this list is passed to it.
std::vector<PlaceholderSound> PlaceholderSounds::All()
{
    return {Hover(),       Press(),        Cast(),        CastFire(),     CastLightning(), CastWater(),
            Hit("hit_1", 1.0), Hit("hit_2", 1.25), ShieldAbsorb(), ShieldBreak(), HealthLoss(), Death(),
            Footstep(),    MusicLevel(),   MusicMenu(),   LayerA(),       LayerB()};
}
