#pragma once

#include <memory>
#include <string>

#include "Component.h"

class SpriteSource;

// The sheet cell and opacity an object is drawn with. Placeholder until the
// renderer's sprite lands: the object reader does not create it yet.
class Sprite : public Component {
public:
    Sprite() : Component(ComponentType::Sprite) {}
    std::unique_ptr<Component> Clone() const override;

    int frame = 0;
    float alpha = 1.0f;
    SpriteSource* source = nullptr;
    std::string text;
};
