#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Component.h"

class GameObject {
public:
    explicit GameObject(std::string objectName);
    // Archetypes and clones: name, active and layer copied, components cloned.
    GameObject(const GameObject& other);
    GameObject& operator=(const GameObject&) = delete;

    Component* GetComponent(ComponentType t) const;
    template <class T>
    T* GetComponent(ComponentType t) const
    {
        return dynamic_cast<T*>(GetComponent(t));
    }
    // Takes ownership, sets the owner and appends (update order = append order).
    Component* AddComponent(std::unique_ptr<Component> component);
    // Finalises every component in list order; the records stay.
    void FinalizeComponents();

    std::string name;
    bool destroyed = false;
    bool active = true;
    std::vector<std::unique_ptr<Component>> components;
    int layer = -1;
};
