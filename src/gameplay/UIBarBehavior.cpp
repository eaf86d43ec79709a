#include "UIBarBehavior.h"

#include <algorithm>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Mat4.h"
#include "Transform.h"

namespace {

// The width reference of the UI layer: a quad of scale s is s / 360 clip
// units wide, so moving by s / 810 keeps the bar's left end at the icon.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kIconGap = 1.5f;

}  // namespace

Transform* UIBarBehavior::RecordFullScale()
{
    Transform* bar = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    if (bar && !scaleRecorded) {
        fullScaleX = bar->scale.x;
        scaleRecorded = true;
    }
    return bar;
}

void UIBarBehavior::SetValue(int value, int max)
{
    // Whichever comes first, this or the first update, takes the full width:
    // a value set before the first update must not scale from 0.
    Transform* bar = RecordFullScale();
    if (!bar) {
        return;
    }
    if (max <= 0) {
        bar->scale.x = 0.0f;
        return;
    }
    const int shown = std::clamp(value, 0, max);
    bar->scale.x = fullScaleX / static_cast<float>(max) * static_cast<float>(shown);
}

void UIBarBehavior::OnUpdate(float)
{
    Transform* bar = RecordFullScale();
    if (!bar) {
        return;
    }
    if (!iconTransform) {
        const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
        GameObject* icon = objects ? objects->FindObject(iconName) : nullptr;
        iconTransform = icon ? icon->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    }
    if (iconTransform) {
        FollowIcon(*bar);
    }
}

void UIBarBehavior::FollowIcon(Transform& bar)
{
    const GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    const Camera* camera = graphics ? graphics->camera.get() : nullptr;
    if (!camera) {
        return;
    }
    // Into camera units, right by the bar's half width at the reference
    // size, and back into clip units.
    const Mat4 projection = camera->ProjectionMatrix();
    const Vec4 icon = Mat4MulVec4(Mat4Inverse(projection), iconTransform->position());
    const Vec4 beside{icon.x + bar.scale.x * camera->width / kReferenceWidth / kIconGap, icon.y, icon.z, icon.w};
    bar.SetPosition(Mat4MulVec4(projection, beside));
}
