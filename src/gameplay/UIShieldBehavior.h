#pragma once

#include "UIBarBehavior.h"

// The player's shield bar, "UI_shield", beside "UI_shieldicon". B is a
// development key: each press shrinks the bar by 0.01 reference pixels.
class UIShieldBehavior : public UIBarBehavior {
public:
    UIShieldBehavior() : UIBarBehavior("UI_shieldicon") {}
    std::unique_ptr<Component> Clone() const override;

    void OnUpdate(float dt) override;
};
