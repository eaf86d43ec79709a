/*
 * Fades the arrow's sprite out and in while `show` is set and keeps it clear otherwise. OnUpdate
 * requests states through nextState, and OnEnter sets the opacity each one starts from.
 */
#include "UIMoveIndicator.h"

#include <algorithm>

#include "GameObject.h"
#include "Sprite.h"

std::unique_ptr<Component> UIMoveIndicator::Clone() const
{
    return std::make_unique<UIMoveIndicator>(*this);
}

void UIMoveIndicator::OnEnter()
{
    if (state == kStart) {
        sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        nextState = kHidden;
    } else if (state == kHidden && sprite) {
        sprite->alpha = 0.0f;
    } else if (state == kBlinking && sprite) {
        sprite->alpha = 1.0f;
    }
}

void UIMoveIndicator::OnUpdate(float)
{
    if (state == kHidden) {
        if (show) {
            nextState = kBlinking;
        }
        return;
    }
    if (state != kBlinking) {
        return;
    }
    if (sprite) {
        // The turn is decided on the opacity as stored, after the clamp.
        const double step = rising ? kBlinkStep : -kBlinkStep;
        // From 1.0 with `rising` false the first step gives 0.99. The clamp ends a fade at exactly
        // 0 or 1, so the tests below turn the direction.
        sprite->alpha = static_cast<float>(std::clamp(static_cast<double>(sprite->alpha) + step, 0.0, 1.0));
        if (rising && sprite->alpha >= 1.0f) {
            rising = false;
        } else if (!rising && sprite->alpha <= 0.0f) {
            rising = true;
        }
    }
    if (!show) {
        nextState = kHidden;
    }
}
