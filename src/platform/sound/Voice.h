#pragma once

#include <memory>
#include <string>

#include "AkTypes.h"
#include "SoundClip.h"

// One playing sound: an output source with the clip it plays and who started it.
class Voice {
public:
    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    bool Valid() const { return source != 0; }
    void Start(std::shared_ptr<SoundClip> clip, float gain, bool loop);
    void Stop();
    void SetGain(float gain);
    // False once a one-shot sound has played to its end (or after Stop).
    bool Playing() const;
    bool Active() const { return clip != nullptr; }

    AkUniqueID eventId = 0;
    AkPlayingID playingId = 0;
    AkGameObjectID gameObject = 0;
    AkUInt32 musicGroup = 0;  // 0 for cues
    std::string soundName;
    float baseVolume = 1.0f;
    float gain = 0.0f;

private:
    unsigned int source = 0;
    std::shared_ptr<SoundClip> clip;
};
