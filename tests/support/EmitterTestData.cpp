/*
 * Builds particle emitters from key and value maps by way of JSON text, so tests go through the
 * same Read as a document from a file. DeterministicLayer gives a base, With changes single keys,
 * EmitterDocument joins the layers and ReadEmitter parses the result.
 */
#include "EmitterTestData.h"

namespace emitter_test {

Keys DeterministicLayer()
{
    return {
        {"ParticleLimit", "-1"}, {"ParticleRate", "0"},   {"ParticleRateCounter", "0"}, {"ParticlesPerUpdate", "1"},
        {"SpawnRadius", "1"},    {"Power", "0"},          {"Lifetime", "1000"},         {"LifetimeRand", "1"},
        {"Speed", "100"},        {"SpeedRand", "1"},      {"Slope", "0"},               {"SlopeRand", "1"},
        {"Alpha", "100"},        {"AlphaRand", "1"},      {"AlphaDec", "1000"},         {"Offset", "0"},
        {"OffsetRand", "1"},     {"Size", "10"},          {"SizeRand", "1"},            {"SizeDec", "0"},
        {"Rotation", "0"},       {"RotationRand", "1"},   {"FullRand", "0"},            {"LocX", "0"},
        {"LocY", "0"},           {"LocAtParent", "false"}, {"IsActive", "true"},
    };
}

Keys With(Keys base, const Keys& overrides)
{
    for (const auto& [key, value] : overrides) {
        // Replaces a key or adds it when base lacks it. base is a copy, so the caller's map stays
        // as it was.
        base[key] = value;
    }
    return base;
}

std::string ObjectText(const Keys& keys)
{
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : keys) {
        if (!first) {
            text += ", ";
        }
        first = false;
        // The value goes in without quotes, so a JSON string must bring its own.
        text += "\"" + key + "\": " + value;
    }
    return text + "}";
}

std::string EmitterDocument(int count, const Keys& layer, const std::map<int, Keys>& overrides)
{
    std::string text = "{\"ParticleEmitter\": {\"LayerCount\": " + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        // With count 2 and an override of Speed to 200 for layer 1, layer 0 is written unchanged
        // and layer 1 differs only in Speed. Overrides for layer 2 and up would never be looked
        // up.
        const auto it = overrides.find(i);
        const Keys keys = it == overrides.end() ? layer : With(layer, it->second);
        text += ", \"" + std::to_string(i) + "\": " + ObjectText(keys);
    }
    return text + "}}";
}

rapidjson::Document Parse(const std::string& text)
{
    rapidjson::Document document;
    // Malformed text does not throw here; the returned document carries the parse error.
    document.Parse(text.c_str());
    return document;
}

std::unique_ptr<ParticleEmitter> ReadEmitter(const std::string& documentText)
{
    const rapidjson::Document document = Parse(documentText);
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->Read(document);
    return emitter;
}

}  // namespace emitter_test
