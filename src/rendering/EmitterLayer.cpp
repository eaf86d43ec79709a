/*
 * Builds a particle layer from its JSON block and answers whether it may take one more particle.
 * Read copies the tuning numbers without converting their units and loads the image when the block
 * names one; CanSpawn then weighs the number of particles held against the layer's own limit and
 * the hard cap.
 */
#include "EmitterLayer.h"

#include "Texture.h"

using namespace JsonRead;

EmitterLayer EmitterLayer::Read(const JsonValue* block)
{
    EmitterLayer layer;
    // Fractional numbers are truncated toward zero, as for every int field.
    layer.particleLimit = TruncatedInt(block, "ParticleLimit");
    layer.particleRate = TruncatedInt(block, "ParticleRate");
    layer.particleRateCounter = TruncatedInt(block, "ParticleRateCounter");
    layer.particlesPerUpdate = TruncatedInt(block, "ParticlesPerUpdate");
    layer.spawnRadius = TruncatedInt(block, "SpawnRadius");
    layer.power = TruncatedInt(block, "Power");
    layer.lifetime = TruncatedInt(block, "Lifetime");
    layer.lifetimeRand = TruncatedInt(block, "LifetimeRand");
    layer.speed = TruncatedInt(block, "Speed");
    layer.speedRand = TruncatedInt(block, "SpeedRand");
    layer.slope = TruncatedInt(block, "Slope");
    layer.slopeRand = TruncatedInt(block, "SlopeRand");
    layer.alpha = TruncatedInt(block, "Alpha");
    layer.alphaRand = TruncatedInt(block, "AlphaRand");
    layer.alphaDec = TruncatedInt(block, "AlphaDec");
    layer.offset = TruncatedInt(block, "Offset");
    layer.offsetRand = TruncatedInt(block, "OffsetRand");
    layer.size = TruncatedInt(block, "Size");
    layer.sizeRand = TruncatedInt(block, "SizeRand");
    layer.sizeDec = TruncatedInt(block, "SizeDec");
    layer.rotation = TruncatedInt(block, "Rotation");
    layer.rotationRand = TruncatedInt(block, "RotationRand");
    layer.fullRand = TruncatedInt(block, "FullRand");
    const JsonValue* image = Find(block, "Image");
    if (IsString(image)) {
        layer.texture = LoadTexture(ToString(image));
    }
    // Whole numbers here as well: LocX 1.9 becomes 1.0. The last component is 1, which makes this
    // a point that a matrix can translate.
    layer.location = {static_cast<float>(TruncatedInt(block, "LocX")), static_cast<float>(TruncatedInt(block, "LocY")),
                      0.0f, 1.0f};
    layer.locAtParent = Bool(block, "LocAtParent");
    layer.isActive = Bool(block, "IsActive");
    return layer;
}

bool EmitterLayer::CanSpawn() const
{
    const std::size_t count = particles.size();
    // Tested first, so the cap holds for a negative limit and for one above 4096 alike.
    if (count >= kHardCap) {
        return false;
    }
    // Limit 100 with 99 particles allows one more, with 100 it does not; limit 0 never spawns, and
    // -1 leaves only the hard cap.
    return particleLimit < 0 || count < static_cast<std::size_t>(particleLimit);
}
