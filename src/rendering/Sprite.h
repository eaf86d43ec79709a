#pragma once

#include <memory>
#include <string>

#include "Component.h"

class SpriteSource;

// The sheet cell and opacity an object is drawn with.
class Sprite : public Component {
public:
    Sprite() : Component(ComponentType::Sprite) {}
    std::unique_ptr<Component> Clone() const override;
    void Finalize() override;

    // Cell drawn: column frame mod cols, row frame div cols.
    int frame = 0;
    float alpha = 1.0f;
    // Shared, not owned; null draws untextured.
    SpriteSource* source = nullptr;
    // Kept and copied, never drawn.
    std::string text;

protected:
    // For kinds of sprite with their own component type (the tilemap).
    explicit Sprite(ComponentType componentType) : Component(componentType) {}
    Sprite(const Sprite&) = default;
};
