#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Behavior.h"
#include "Vec4.h"

class AudioSystem;
class Camera;
class ISystem;
class Sprite;
class Transform;

// The hover and press cues may play; shared by every button.
extern bool HoverSoundArmed;
extern bool PressSoundArmed;

// A clickable button: hit box from the Transform, button state shown as the
// sprite frame, hover and press cues, and on a completed click the named
// action from ButtonActions, then a particle burst at the mouse.
class InteractableBehavior : public Behavior {
public:
    static constexpr int kNormal = 0;
    static constexpr int kHover = 1;
    static constexpr int kPressed = 2;

    InteractableBehavior(std::string action, int system, int passedValue, int marginSteps);

    std::unique_ptr<Component> Clone() const override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;
    void OnCollision(GameObject*) override {}
    // Drops the action name and the system list.
    void Finalize() override;

    // The five systems an action may be handed, by "ISystemNeeded".
    void CollectSystems();
    // Recomputes the hit box in world units from the Transform.
    void UpdateBounds();

    bool enabled = true;
    AudioSystem* audioSystem = nullptr;
    Vec4 windowMin{-100, -100, 0, 1};
    Vec4 windowMax{100, 100, 0, 1};
    Vec4 worldMin{-100, -100, 0, 1};
    Vec4 worldMax{100, 100, 0, 1};
    int margin = 0;
    Sprite* sprite = nullptr;
    Transform* transform = nullptr;
    bool armed = false;
    bool pressedOutside = false;
    Camera* camera = nullptr;
    std::vector<ISystem*> systems;
    int systemCount = 5;
    std::string actionName;
    int systemIndex = 0;
    int value = 0;
};

// A world point in window pixels (y down), through the graphics camera and
// the framebuffer size.
Vec4 WorldToWindow(const Vec4& point);
// The same with an explicit camera and framebuffer size.
Vec4 WorldToWindow(const Vec4& point, const Camera& camera, int framebufferWidth, int framebufferHeight);
