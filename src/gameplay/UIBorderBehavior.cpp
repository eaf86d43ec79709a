/*
 * Dresses a level border in the frame for the current level and slides it against the player's
 * walk. The start state records the sprite and its base frame, then hands over to the level's own
 * state, whose entry picks the frame. Each update requests a new state when the level changes,
 * then runs the parallax, which relies on the player found at the last state entry.
 */
#include "UIBorderBehavior.h"

#include <algorithm>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "PlayerBehavior.h"
#include "SceneReference.h"
#include "Sprite.h"
#include "Transform.h"

std::unique_ptr<Component> UIRockBorderBehavior::Clone() const
{
    return std::make_unique<UIRockBorderBehavior>(*this);
}

std::unique_ptr<Component> UITreeBorderBehavior::Clone() const
{
    return std::make_unique<UITreeBorderBehavior>(*this);
}

void UIBorderBehavior::Finalize()
{
    // The player is looked up on every entry but the sprite only in kStart, so level states change
    // no frame until kStart runs again.
    sprite = nullptr;
    player = nullptr;
}

void UIBorderBehavior::OnEnter()
{
    const auto* objects = Engine::GetInstance()->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    player = objects ? objects->FindObject("player") : nullptr;

    if (state == kStart) {
        sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        baseFrame = sprite ? sprite->frame : 0;
        nextState = CurrentLevel;
        return;
    }
    if (state == kWrap) {
        nextState = 1;
        return;
    }
    if (state < 1 || state > kLastLevel || !sprite) {
        return;
    }
    // Level 4 wears level 3's look.
    const int look = std::min(state, 3) - 1;
    // Counted from baseFrame, so re-entry never accumulates: states 3 and 4 both give baseFrame +
    // 2 * frameStep.
    sprite->frame = baseFrame + look * frameStep;
}

void UIBorderBehavior::OnUpdate(float)
{
    // The level copies CurrentLevel at the end of its update; until then a
    // change of level is new here.
    if (CurrentLevel != LastUpdatedLevel) {
        nextState = CurrentLevel;
    }
    Parallax();
}

void UIBorderBehavior::Parallax()
{
    auto* transform = owner ? owner->GetComponent<Transform>(ComponentType::Transform) : nullptr;
    // A player that has left the game stands still for good: nothing to follow.
    if (!transform || !player || player->destroyed) {
        return;
    }
    const auto* walker = player->GetComponent<Transform>(ComponentType::Transform);
    const auto* behavior = player->GetComponent<PlayerBehavior>(ComponentType::Behavior);
    const Camera* camera = GraphicsSystem::GetInstance()->camera.get();
    if (!walker || !behavior || !camera) {
        return;
    }
    const float x = walker->position().x;
    const float halfWidth = camera->width / 2.0f;
    // The edges themselves count as in view.
    playerOffView = x < camera->position.x - halfWidth || x > camera->position.x + halfWidth;

    // Only this update's step counts, so a blocked or off-view player leaves the border where it
    // is, with no catching up later.
    const float dx = x - walker->previousPosition.x;
    if (dx == 0.0f || behavior->blocked || playerOffView) {
        return;
    }
    Vec4 position = transform->position();
    position.x = static_cast<float>(static_cast<double>(position.x) - static_cast<double>(dx) * drift);
    transform->SetPosition(position);
}
