/*
 * Carries the owner from the left edge of the wrap band to the right one, changing x alone.
 */
#include "UnicornBehavior.h"

#include "GameObject.h"
#include "Transform.h"
#include "ViewWrap.h"

std::unique_ptr<Component> UnicornBehavior::Clone() const
{
    return std::make_unique<UnicornBehavior>(*this);
}

void UnicornBehavior::OnUpdate(float)
{
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    // Read anew on each update, because the band follows the camera.
    const std::optional<WrapBand> band = CurrentWrapBand();
    if (!transform || !band) {
        return;
    }
    // Only the left edge: unicorns run leftward.
    if (transform->position().x < band->left) {
        // With a band of -960 to 960, x = -961 becomes 960, while -960 stays.
        Vec4 position = transform->position();
        position.x = band->right;
        transform->SetPosition(position);
    }
}
