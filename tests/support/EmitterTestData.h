#pragma once

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

#include "Engine.h"
#include "ParticleEmitter.h"

namespace emitter_test {

// Key -> raw JSON text of the value, e.g. {"Speed", "200"}, {"IsActive", "true"}.
using Keys = std::map<std::string, std::string>;

// A layer that spawns predictably: every random range 1 (no randomness),
// fully opaque, no fading by factor, no shrinking, long-lived, active.
Keys DeterministicLayer();
// `base` with `overrides` applied on top.
Keys With(Keys base, const Keys& overrides);
// {"k": v, ...}
std::string ObjectText(const Keys& keys);
// A whole document {"ParticleEmitter": {"LayerCount": n, "0": {...}, ...}}
// with `count` copies of `layer`, then `overrides` per layer number.
std::string EmitterDocument(int count, const Keys& layer, const std::map<int, Keys>& overrides = {});

rapidjson::Document Parse(const std::string& text);
// An emitter read from the document text (no owner).
std::unique_ptr<ParticleEmitter> ReadEmitter(const std::string& documentText);

// Puts a system into the Engine's list for the life of the scope, so code that
// looks systems up finds it; removes it again at the end.
template <class T>
class ScopedSystem {
public:
    template <class... Args>
    explicit ScopedSystem(Args&&... args) : system(std::make_unique<T>(std::forward<Args>(args)...))
    {
        Engine::GetInstance()->systems.push_back(system.get());
    }
    ~ScopedSystem()
    {
        auto& systems = Engine::GetInstance()->systems;
        std::erase(systems, static_cast<ISystem*>(system.get()));
    }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

    T* operator->() const { return system.get(); }
    T& operator*() const { return *system; }

private:
    std::unique_ptr<T> system;
};

}  // namespace emitter_test
