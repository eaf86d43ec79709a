/*
 * Runs the shop screen. Init fixes the visit number, which picks the cart to show, and Exit stores
 * the number for the next visit. Each update finds its objects by name, shows the cart and the
 * blinking bar sets, slides the buttons and potions in, and gives each potion and its button the
 * same picture. Timing the blinks comes last, so a change in hovering reaches the bars one update
 * later. The blink flags and their single timer are globals shared by the three potions.
 */
#include "SceneShop.h"

#include <array>

#include "Camera.h"
#include "CursorTrail.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "InteractableBehavior.h"
#include "Sprite.h"
#include "Transform.h"

int ShopVisit = 1;
int ShopThisVisit = 0;
// Counts down from the period to zero, and only while a potion is hovered.
float ShopBlinkTimer = 1.0f;
float ShopBlinkPeriod = 1.0f;
bool ShopBlinkHealth = false;
bool ShopBlinkShield = false;
bool ShopBlinkSpells = false;

namespace {
constexpr std::array<const char*, 3> kCarts = {"InsideCart", "InsideCart2", "InsideCart3"};
// The index ties things together: potion i, button i, slide target i and blink flag i belong to
// one another, so a change of order must be made in each of them.
constexpr std::array<const char*, 3> kPotions = {"potion1", "potion2", "potion3"};
constexpr std::array<const char*, 3> kButtons = {"shop_button1", "shop_button2", "shop_button3"};
constexpr std::array<const char*, 4> kHealthSet = {"UI_bardecor_health", "UI_health", "UI_bardecor_orn_health",
                                                   "UI_healthicon"};
constexpr std::array<const char*, 4> kShieldSet = {"UI_bardecor_shield", "UI_shield", "UI_bardecor_orn_shield",
                                                   "UI_shieldicon"};

// Every object is looked up again each frame; a missing object or component
// leaves that object out of the step.
Sprite* SpriteOf(const GameObject* object)
{
    return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
}

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

const InteractableBehavior* ButtonOf(const GameObject* object)
{
    return object ? object->GetComponent<InteractableBehavior>(ComponentType::Behavior) : nullptr;
}

void SetAlpha(const GameObject* object, float alpha)
{
    if (Sprite* sprite = SpriteOf(object)) {
        sprite->alpha = alpha;
    }
}
}  // namespace

SceneShop::SceneShop(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Shop.json";
}

void SceneShop::Init()
{
    // ShopVisit stays as it is until Exit, so the rest of the visit works from this copy.
    ShopThisVisit = ShopVisit;
    // The emitter layers go where the level left the camera; the view moves after.
    Load();
    if (Camera* camera = GraphicsSystem::GetInstance()->camera.get()) {
        camera->position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (objectManager) {
        // Shows the first cart before any update has run. ShowCart then picks the right one for
        // visits one to three; on later visits the first cart keeps this alpha.
        SetAlpha(objectManager->FindObject(kCarts[0]), 1.0f);
    }
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Normal);
}

void SceneShop::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneShop::Update(float dt)
{
    TrailCursor();
    if (!objectManager) {
        return;
    }
    ShowCart();
    // The flags as the previous update's blink timing left them.
    ShowBlinkingSets();
    SlideIn();
    SyncPairPictures();
    TimeBlinks(dt);
}

void SceneShop::ShowCart() const
{
    for (std::size_t i = 0; i < kCarts.size(); ++i) {
        const GameObject* cart = objectManager->FindObject(kCarts[i]);
        if (Transform* transform = TransformOf(cart)) {
            const Vec4 p = transform->position();
            // Centres the cart but keeps its z.
            transform->SetPosition({0.0f, 0.0f, p.z, 1.0f});
        }
        // A visit past the third keeps whatever the carts show.
        if (ShopThisVisit >= 1 && ShopThisVisit <= static_cast<int>(kCarts.size())) {
            // Visits count from 1 and the array from 0: on visit 2 only index 1, InsideCart2, gets
            // alpha 1.
            SetAlpha(cart, static_cast<int>(i) + 1 == ShopThisVisit ? 1.0f : 0.0f);
        }
    }
}

void SceneShop::ShowBlinkingSets() const
{
    for (const char* name : kHealthSet) {
        // A lowered flag hides the whole set, so these bars are invisible unless the matching
        // potion is hovered.
        SetAlpha(objectManager->FindObject(name), ShopBlinkHealth ? 1.0f : 0.0f);
    }
    for (const char* name : kShieldSet) {
        SetAlpha(objectManager->FindObject(name), ShopBlinkShield ? 1.0f : 0.0f);
    }
    SetAlpha(objectManager->FindObject("UI_shopspells"), ShopBlinkSpells ? 1.0f : 0.0f);
}

void SceneShop::SlideIn() const
{
    // The braced list needs both arrays to have one type, so the button and potion lists must stay
    // equally long.
    for (const auto& names : {kButtons, kPotions}) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            Transform* transform = TransformOf(objectManager->FindObject(names[i]));
            if (!transform) {
                continue;
            }
            Vec4 p = transform->position();
            if (p.x < kTargets[i]) {
                // The step is added per update and not scaled by time, so the slide's speed
                // follows the frame rate. An object may pass its target by less than one step and
                // then rests there.
                p.x += kSlideStep;
                transform->SetPosition(p);
            }
        }
    }
}

void SceneShop::SyncPairPictures() const
{
    for (std::size_t i = 0; i < kPotions.size(); ++i) {
        const std::array<const GameObject*, 2> pair = {objectManager->FindObject(kPotions[i]),
                                                       objectManager->FindObject(kButtons[i])};
        // The higher state of the two wins; states outside 0 to 2 (a button
        // not yet updated) change nothing.
        int frame = -1;
        // States are tried from lowest to highest and a later match overwrites an earlier one: a
        // hovered potion with a normal button gives the hover frame to both.
        for (const int state : {InteractableBehavior::kNormal, InteractableBehavior::kHover,
                                InteractableBehavior::kPressed}) {
            for (const GameObject* object : pair) {
                const InteractableBehavior* button = ButtonOf(object);
                if (button && button->state == state) {
                    frame = state;
                }
            }
        }
        if (frame < 0) {
            continue;
        }
        for (const GameObject* object : pair) {
            if (Sprite* sprite = SpriteOf(object)) {
                // The button state doubles as the sprite's frame index.
                sprite->frame = frame;
            }
        }
    }
}

void SceneShop::TimeBlinks(float dt) const
{
    // Same order as kPotions, since the loop uses one index for both.
    const std::array<bool*, 3> flags = {&ShopBlinkHealth, &ShopBlinkShield, &ShopBlinkSpells};
    for (std::size_t i = 0; i < kPotions.size(); ++i) {
        const InteractableBehavior* potion = ButtonOf(objectManager->FindObject(kPotions[i]));
        // Without hovering the set is switched off and the timer is left where it stood, so the
        // next hover carries on from there.
        if (!potion || potion->state != InteractableBehavior::kHover) {
            *flags[i] = false;
            continue;
        }
        if (ShopBlinkTimer > 0.0f) {
            ShopBlinkTimer -= dt;
        }
        // Health shows in the first half of each period, the other two in the second.
        *flags[i] = i == 0 ? ShopBlinkTimer > 0.5f : ShopBlinkTimer < 0.5f;
        // Reloaded only after the flag was set, so the update that reaches zero still belongs to
        // the second half. From 1.0 with dt 0.25 the timer reads 0.75, 0.5, 0.25 and 0: health
        // shows on the first, nothing on the second, and the other sets on the last two. The fixed
        // 0.5 is half only while the period is 1.
        if (ShopBlinkTimer <= 0.0f) {
            ShopBlinkTimer = ShopBlinkPeriod;
        }
    }
}

void SceneShop::Exit()
{
    // Exit runs before the next scene is entered, so the menu's reset of ShopVisit to 1 comes
    // later and wins.
    ShopVisit = ShopThisVisit + 1;
    UnloadSceneFile();
}
