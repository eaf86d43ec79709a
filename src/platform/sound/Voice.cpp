#include "Voice.h"

#include <AL/al.h>

Voice::Voice()
{
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    source = s;
    // Every sound plays on the listener itself: no distance, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

Voice::~Voice()
{
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        ALuint s = source;
        alDeleteSources(1, &s);
    }
}

void Voice::Start(std::shared_ptr<SoundClip> newClip, float newGain, bool loop)
{
    if (source == 0 || !newClip) {
        return;
    }
    alGetError();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(newClip->Buffer()));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, newGain);
    alSourcePlay(source);
    gain = newGain;
    // A start the output refused would otherwise hold this voice for ever.
    if (alGetError() != AL_NO_ERROR) {
        alSourcei(source, AL_BUFFER, 0);
        return;
    }
    clip = std::move(newClip);
}

void Voice::Stop()
{
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    clip.reset();
    eventId = 0;
    playingId = 0;
    musicGroup = 0;
    soundName.clear();
}

void Voice::SetGain(float newGain)
{
    if (source != 0 && newGain != gain) {
        alSourcef(source, AL_GAIN, newGain);
        gain = newGain;
    }
}

bool Voice::Playing() const
{
    if (source == 0 || !clip) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A start not yet seen by the mixer still counts as playing.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}
