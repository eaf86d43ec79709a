#pragma once

#include "UIBarBehavior.h"

// The player's health bar, "UI_health", beside "UI_healthicon".
class UIHealthBehavior : public UIBarBehavior {
public:
    UIHealthBehavior() : UIBarBehavior("UI_healthicon") {}
    std::unique_ptr<Component> Clone() const override;
};
