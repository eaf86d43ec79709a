#include "UIShieldBehavior.h"

#include "Engine.h"
#include "GameObject.h"
#include "Input.h"
#include "KeyState.h"
#include "Transform.h"

namespace {

constexpr int kKeyB = 'B';
constexpr int kIdle = 0;
constexpr int kShrink = 1;

}  // namespace

std::unique_ptr<Component> UIShieldBehavior::Clone() const
{
    return std::make_unique<UIShieldBehavior>(*this);
}

// Runs the shared bar update first, then a two-step key handler on top of it. B in kIdle requests
// kShrink, whose update trims the bar and goes back to kIdle.
void UIShieldBehavior::OnUpdate(float dt)
{
    UIBarBehavior::OnUpdate(dt);
    Transform* bar = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (!bar) {
        return;
    }
    if (state == kShrink) {
        // In clip units; the next update places it beside the icon again.
        bar->scale.x -= 0.01f;
        Vec4 position = bar->position();
        // Half of the width taken off: for a bar scaled about its centre, 0.01 less width and
        // 0.005 to the left keep the left edge in place.
        position.x -= 0.005f;
        bar->SetPosition(position);
        nextState = kIdle;
    } else if (state == kIdle) {
        const Input* input = Engine::GetInstance()->GetSystem<Input>(SystemType::Input);
        if (input && input->GetKey(kKeyB) == KeyState::Pressed) {
            nextState = kShrink;
        }
    }
}
