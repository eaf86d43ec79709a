/*
 * Copies decoded samples into an OpenAL buffer and ties the life of that buffer to the clip, so an
 * OpenAL context must be current at both creation and destruction.
 */
#include "SoundClip.h"

#include <AL/al.h>

#include <climits>

std::shared_ptr<SoundClip> SoundClip::Create(const PcmData& pcm)
{
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.samples.empty() ||
        pcm.samples.size() * sizeof(std::int16_t) > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    // Clears any older error, so that the check below reports only on alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), static_cast<ALsizei>(pcm.sampleRate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    // Counts frames, not samples: 96000 stereo samples at 48000 Hz last one second.
    const double seconds = static_cast<double>(pcm.FrameCount()) / pcm.sampleRate;
    return std::shared_ptr<SoundClip>(new SoundClip(buffer, seconds));
}

SoundClip::SoundClip(unsigned int b, double s) : buffer(b), seconds(s) {}

SoundClip::~SoundClip()
{
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}
