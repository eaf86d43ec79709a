/*
 * Runs a beam shot from launch to removal. The constructor queues Launch, OnEnter gives the
 * owner's Physics its velocity and asks for Flying, and OnUpdate then handles the development
 * keys, the life timer and the one-time animation start. The shot ends when the timer runs out or
 * it hits the named target; both only set the owner's destroyed flag and delete nothing here.
 */
#include "BeamBehavior.h"

#include <cstdint>
#include <iterator>

#include "AkSoundEngine.h"
#include "Animation.h"
#include "AudioSystem.h"
#include "Engine.h"
#include "GameObject.h"
#include "Input.h"
#include "KeyState.h"
#include "Physics.h"
#include "SoundIds.h"

namespace {

// The shot sheet's loops by BeamElement: fire, water, lightning.
struct Look {
    int frameStart;
    int frameEnd;
};
constexpr Look kLooks[] = {{9, 12}, {1, 4}, {5, 8}};
// Length of each range above with both ends counted: 9 to 12 is four frames. A range of another
// length would need its own count.
constexpr int kLookFrameCount = 4;

// Development keys: each sets the element switch, the first three also the
// look of the next shots (V only the switch).
struct DebugKey {
    int key;
    std::uint32_t element;
    int look;  // -1: leaves BeamElement
};
constexpr DebugKey kDebugKeys[] = {
    {'Z', SoundIds::Switch::Fire, 0},
    {'X', SoundIds::Switch::Water, 1},
    {'C', SoundIds::Switch::Lightning, 2},
    {'V', SoundIds::Switch::Lightning, -1},
};

}  // namespace

BeamBehavior::BeamBehavior() : Behavior(BeamState::Made, BeamState::Launch)
{
    prevState = BeamState::Made;
    Stats::ReadDesignFile(*this, kStatsFile);
}

std::unique_ptr<Component> BeamBehavior::Clone() const
{
    // Nothing is copied from this object: the clone goes through the constructor, which reads the
    // design file again.
    return std::make_unique<BeamBehavior>();
}

void BeamBehavior::Read(const JsonValue& root)
{
    // A missing or mistyped key keeps the current value; a damage of 2.5 is not an integer and is
    // ignored as well.
    JsonRead::ReadInteger(&root, "FireDMG", damage);
    JsonRead::ReadFloat(&root, "FireTravelSpeed", BeamTravelSpeed);
}

void BeamBehavior::OnEnter()
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    if (state != BeamState::Launch) {
        return;
    }
    if (auto* physics = owner ? owner->GetComponent<Physics>(ComponentType::Physics) : nullptr) {
        // The shot flies toward negative x. Entering Flying returns above, so the velocity is set
        // at launch only.
        physics->velocity.x = -BeamTravelSpeed;
        physics->velocity.y = 0.0f;
    }
    nextState = BeamState::Flying;
}

void BeamBehavior::OnUpdate(float dt)
{
    const auto* input = Engine::GetInstance()->GetSystem<Input>(SystemType::Input);
    if (!input) {
        return;
    }
    for (const DebugKey& debug : kDebugKeys) {
        // Acts on the release of the key, not while it is held.
        if (input->GetKey(debug.key) == KeyState::Released) {
            AK::SoundEngine::SetSwitch(SoundIds::Switch::ElementGroup, debug.element, SoundIds::kListener);
            if (debug.look >= 0) {
                BeamElement = debug.look;
            }
        }
    }

    // A timer that starts at zero or below never expires the shot. From 0.01, a dt of 0.016 takes
    // it below zero and marks the owner once.
    if (lifeTimer > 0.0f) {
        lifeTimer -= dt;
        if (!(lifeTimer > 0.0f) && owner) {
            owner->destroyed = true;
        }
    }

    // Comes after the key loop, so a look picked in this update is already used.
    if (animStart) {
        if (auto* animation = owner ? owner->GetComponent<Animation>(ComponentType::Animation) : nullptr) {
            // An element outside the table falls back to the first look instead of indexing past
            // the array.
            const bool known = BeamElement >= 0 && BeamElement < static_cast<int>(std::size(kLooks));
            const Look& look = kLooks[known ? BeamElement : 0];
            animation->frameCount = kLookFrameCount;
            animation->Play(look.frameStart, look.frameEnd, look.frameStart, true);
        }
        // Cleared even when there is no Animation, so the start is tried once.
        animStart = false;
    }
}

void BeamBehavior::OnCollision(GameObject* other)
{
    // Matched by exact object name; a collision with anything else leaves the shot flying.
    if (other && owner && other->name == "eye_object") {
        owner->destroyed = true;
    }
}
