#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's placeholder sounds, each made from a fixed recipe.
struct PlaceholderSound {
    std::string name;  // file name without ".wav"
    std::vector<std::int16_t> samples;
    bool loop = false;
    double volume = 1.0;  // bank volume
};

class PlaceholderSounds {
public:
    static constexpr int kSampleRate = 22050;
    static std::vector<PlaceholderSound> All();
};
