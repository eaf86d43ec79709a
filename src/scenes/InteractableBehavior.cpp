#include "InteractableBehavior.h"

// Filled in with the buttons.

bool HoverSoundArmed = true;
bool PressSoundArmed = true;

InteractableBehavior::InteractableBehavior(std::string action, int system, int passedValue, int marginSteps)
    : Behavior(-1, 0), margin(marginSteps), actionName(std::move(action)), systemIndex(system), value(passedValue)
{
}

std::unique_ptr<Component> InteractableBehavior::Clone() const
{
    return std::make_unique<InteractableBehavior>(*this);
}

void InteractableBehavior::OnEnter() {}

void InteractableBehavior::OnUpdate(float) {}

void InteractableBehavior::OnExit() {}

void InteractableBehavior::CollectSystems() {}

void InteractableBehavior::UpdateBounds() {}

Vec4 WorldToWindow(const Vec4& point)
{
    return point;
}
