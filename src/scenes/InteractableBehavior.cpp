#include "InteractableBehavior.h"

#include <cmath>

#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "ButtonActions.h"
#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ParticleEmitter.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "Transform.h"
#include "VirtualKeys.h"

bool HoverSoundArmed = true;
bool PressSoundArmed = true;

namespace {

// The scene emitter's layer that bursts at the mouse on a click.
constexpr int kClickBurstLayer = 2;

// Positions in `InteractableBehavior::systems`.
constexpr std::size_t kGraphicsSlot = 1;
constexpr std::size_t kInputSlot = 2;

// The order of the systems an action may be handed, by "ISystemNeeded".
constexpr SystemType kSystemOrder[] = {
    SystemType::SceneManager, SystemType::GraphicsSystem, SystemType::Input,
    SystemType::PauseMenu,    SystemType::AudioSystem,
};

template <class T>
T* SystemAt(const std::vector<ISystem*>& systems, std::size_t slot)
{
    return slot < systems.size() ? dynamic_cast<T*>(systems[slot]) : nullptr;
}

}  // namespace

InteractableBehavior::InteractableBehavior(std::string action, int system, int passedValue, int marginSteps)
    : Behavior(-1, kNormal)
{
    CollectSystems();
    // The first button made fills the table; later ones find it full.
    if (ButtonActions.empty()) {
        RegisterButtonActions();
    }
    actionName = std::move(action);
    systemIndex = system;
    value = passedValue;
    margin = marginSteps;
}

std::unique_ptr<Component> InteractableBehavior::Clone() const
{
    auto copy = std::make_unique<InteractableBehavior>(*this);
    // The source's components belong to its own object: the copy finds its
    // own owner's on its first state entry.
    copy->sprite = nullptr;
    copy->transform = nullptr;
    return copy;
}

void InteractableBehavior::Finalize()
{
    actionName.clear();
    actionName.shrink_to_fit();
    systems.clear();
    systems.shrink_to_fit();
}

void InteractableBehavior::CollectSystems()
{
    const Engine* engine = Engine::GetInstance();
    for (const SystemType type : kSystemOrder) {
        systems.push_back(engine->GetSystem(type));
    }
}

void InteractableBehavior::UpdateBounds()
{
    if (!transform) {
        return;
    }
    // In double and stored once as float, so each corner is rounded once.
    const Vec4& position = transform->position();
    const double x = position.x;
    const double y = position.y;
    const double halfWidth = std::fabs(static_cast<double>(transform->scale.x)) / 1.2 - 10.0 * margin;
    const double halfHeight = std::fabs(static_cast<double>(transform->scale.y)) / 1.2 - 10.0 * margin;
    worldMin = {static_cast<float>(x - halfWidth), static_cast<float>(y + halfHeight), 0.0f, 1.0f};
    worldMax = {static_cast<float>(x + halfWidth), static_cast<float>(y - halfHeight), 0.0f, 1.0f};
}

void InteractableBehavior::OnEnter()
{
    if (!sprite && owner) {
        sprite = owner->GetComponent<Sprite>(ComponentType::Sprite);
        transform = owner->GetComponent<Transform>(ComponentType::Transform);
        const auto* graphics = SystemAt<GraphicsSystem>(systems, kGraphicsSlot);
        camera = graphics ? graphics->camera.get() : nullptr;
    }
    if (transform) {
        UpdateBounds();
        windowMin = WorldToWindow(worldMin);
        windowMax = WorldToWindow(worldMax);
    }
    if (sprite && state >= kNormal && state <= kPressed) {
        sprite->frame = state;
    }
}

void InteractableBehavior::OnExit()
{
    if (sprite && state >= kNormal && state <= kPressed) {
        sprite->frame = state;
    }
}

void InteractableBehavior::OnUpdate(float)
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    // A hidden button keeps its state and flags.
    if (!owner || !owner->active) {
        return;
    }
    UpdateBounds();
    windowMin = WorldToWindow(worldMin);
    windowMax = WorldToWindow(worldMax);

    const auto* input = SystemAt<Input>(systems, kInputSlot);
    if (!input) {
        return;  // no mouse to follow
    }
    const float mouseX = input->mousePosition.x;
    const float mouseY = input->mousePosition.y;
    // Down up to and including the frame of the release.
    const bool leftDown = input->GetKey(platform::VK_LBUTTON) != KeyState::Up;
    const bool over = enabled && windowMin.x <= mouseX && mouseX <= windowMax.x && windowMin.y <= mouseY &&
                      mouseY <= windowMax.y;
    const AkGameObjectID listener = audioSystem ? audioSystem->listener : SoundIds::kListener;

    if (over) {
        nextState = kHover;
        if (HoverSoundArmed) {
            AK::SoundEngine::PostEvent(SoundIds::Event::Hover, listener);
            HoverSoundArmed = false;
            PressSoundArmed = true;
        }
        if (leftDown && !pressedOutside) {
            if (PressSoundArmed) {
                AK::SoundEngine::PostEvent(SoundIds::Event::Press, listener);
                PressSoundArmed = false;
            }
            nextState = kPressed;
            armed = true;
            return;
        }
        // The driver has just carried the button from pressed back to hover:
        // the press is complete.
        if (prevState == kPressed && armed) {
            nextState = kHover;
            PressSoundArmed = true;
            armed = false;
            // find, not [], so a misspelt name adds no empty entry.
            const auto found = ButtonActions.find(actionName);
            const bool validIndex = systemIndex >= 0 && systemIndex < systemCount &&
                                    static_cast<std::size_t>(systemIndex) < systems.size();
            if (found != ButtonActions.end() && found->second && validIndex) {
                found->second(systems[static_cast<std::size_t>(systemIndex)], value);
            }
            if (SceneEmitter) {
                SceneEmitter->SetLayerToMouse(kClickBurstLayer);
                if (SceneEmitter->HasLayer(kClickBurstLayer)) {
                    SceneEmitter->layers[kClickBurstLayer].particleRateCounter = 0;
                }
            }
            return;
        }
        if (!leftDown && pressedOutside) {
            pressedOutside = false;
        }
        return;
    }

    if (state != kNormal && !armed) {
        nextState = kNormal;
        HoverSoundArmed = true;
        PressSoundArmed = true;
        return;
    }
    if (!leftDown && armed) {
        armed = false;  // released off the button: the press is dropped
    }
    if (leftDown) {
        pressedOutside = true;
    }
}

Vec4 WorldToWindow(const Vec4& point, const Camera& camera, int framebufferWidth, int framebufferHeight)
{
    // In double, stored as float: a box edge that falls on a pixel then lands
    // on it exactly, so the inclusive test takes the edge pixel.
    // The view is the inverse of the camera basis; the camera only ever turns
    // about z, so its basis is a 2D affine one and a 2 x 2 solve inverts it.
    const double rx = camera.right.x;
    const double ry = camera.right.y;
    const double ux = camera.up.x;
    const double uy = camera.up.y;
    const double det = rx * uy - ry * ux;
    double alongRight = point.x;
    double alongUp = point.y;
    if (det != 0.0 && std::isfinite(det)) {
        const double dx = static_cast<double>(point.x) - camera.position.x;
        const double dy = static_cast<double>(point.y) - camera.position.y;
        alongRight = (dx * uy - dy * ux) / det;
        alongUp = (rx * dy - ry * dx) / det;
    }
    // An empty view projects as the identity, as the camera's own matrix does.
    const bool emptyView = camera.width == 0.0f || camera.height == 0.0f;
    const double clipX = emptyView ? alongRight : alongRight * 2.0 / camera.width;
    const double clipY = emptyView ? alongUp : alongUp * 2.0 / camera.height;
    const double halfWidth = framebufferWidth / 2.0;
    const double halfHeight = framebufferHeight / 2.0;
    return {static_cast<float>(halfWidth * (clipX + 1.0)), static_cast<float>(halfHeight * (1.0 - clipY)), 0.0f, 1.0f};
}

Vec4 WorldToWindow(const Vec4& point)
{
    const GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    const Camera fallback;
    return WorldToWindow(point, graphics->camera ? *graphics->camera : fallback, graphics->FramebufferWidth(),
                         graphics->FramebufferHeight());
}
