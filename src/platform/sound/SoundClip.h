#pragma once

#include <memory>

#include "PcmDecoder.h"

// A decoded sound uploaded to the output as one buffer, shared by the voices
// that play it.
class SoundClip {
public:
    // Nothing when the output refuses the data.
    static std::shared_ptr<SoundClip> Create(const PcmData& pcm);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    unsigned int Buffer() const { return buffer; }
    double Seconds() const { return seconds; }

private:
    SoundClip(unsigned int buffer, double seconds);

    unsigned int buffer;
    double seconds;
};
