#pragma once

#include <memory>

#include "ComponentType.h"

class GameObject;

// Base of every component. Records are never freed while the game runs:
// removal only finalises them, so pointers to removed objects stay usable.
class Component {
public:
    explicit Component(ComponentType componentType) : type(componentType) {}
    virtual ~Component() = default;

    // A new, independent copy of the same concrete class; owner left unset.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void Update(float dt) { (void)dt; }
    // Releases what the component owns beyond its own record (strings, lists,
    // particle layers) and leaves it valid and empty.
    virtual void Finalize() {}

    ComponentType type;
    GameObject* owner = nullptr;

protected:
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};
