#pragma once

#include <cstdint>

// A tiny fixed random sequence for scattering stars and sparks: the art must
// come out the same on every run and every machine, so no library generator.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state(seed) {}

    // Next value in 0 .. limit - 1 (limit > 0).
    int Next(int limit)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(limit));
    }

private:
    std::uint32_t state;
};
