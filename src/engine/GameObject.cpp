/*
 * Owns an object's components in order and clones them through their virtual Clone.
 */
#include "GameObject.h"

#include <utility>

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

// The destroyed flag isn't copied, so a clone starts with it false; AddComponent points each
// cloned component at its new owner.
GameObject::GameObject(const GameObject& other) : name(other.name), active(other.active), layer(other.layer)
{
    components.reserve(other.components.size());
    for (const auto& c : other.components) {
        AddComponent(c->Clone());
    }
}

Component* GameObject::GetComponent(ComponentType t) const
{
    for (const auto& c : components) {
        if (c->type == t) {
            return c.get();
        }
    }
    return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component) {
        return nullptr;
    }
    component->owner = this;
    components.push_back(std::move(component));
    // This pointer survives growth of the vector, which moves just the unique_ptrs.
    return components.back().get();
}

void GameObject::FinalizeComponents()
{
    for (const auto& c : components) {
        c->Finalize();
    }
}
