#pragma once

#include <cstddef>
#include <vector>

#include "JsonRead.h"
#include "Particle.h"
#include "Vec4.h"

// One numbered layer of a particle emitter: how it spawns, the look of its
// particles, and the particles it holds. Every number is an int as tuned in
// the files (hundredths, thousandths and 1/50 s units are converted at spawn).
class EmitterLayer {
public:
    // No layer ever holds more than this, whatever its limit says, so a layer
    // that is fed but never updated cannot grow without bound.
    static constexpr std::size_t kHardCap = 4096;

    // A layer from its block of the file; missing keys read as 0 or false.
    // "Image" loads its texture; without a string it stays 0.
    static EmitterLayer Read(const JsonValue* block);

    // The one spawn rule of the layer: below its limit (a negative limit never
    // stops it) and below the hard cap.
    bool CanSpawn() const;

    std::vector<Particle> particles;
    int particleLimit = 0;
    int particleRate = 0;
    int particleRateCounter = 0;
    int particlesPerUpdate = 0;
    int spawnRadius = 0;
    int power = 0;
    int lifetime = 0;
    int lifetimeRand = 0;
    int speed = 0;
    int speedRand = 0;
    int slope = 0;
    int slopeRand = 0;
    int alpha = 0;
    int alphaRand = 0;
    int alphaDec = 0;
    int offset = 0;
    int offsetRand = 0;
    int size = 0;
    int sizeRand = 0;
    int sizeDec = 0;
    int rotation = 0;
    int rotationRand = 0;
    int fullRand = 0;
    unsigned int texture = 0;
    Vec4 location{0, 0, 0, 1};
    bool locAtParent = false;
    bool isActive = false;
};
