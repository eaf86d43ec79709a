#include "UIMoonTimerBehavior.h"

#include "GameObject.h"
#include "SceneReference.h"
#include "Sprite.h"

float MoonTimeLeft = -1.0f;
float MoonTimeMax = -1.0f;
float MoonTimeGain = -1.0f;
bool MoonTimerExpired = false;
float SavedMoonTime = 0.0f;
bool HasSavedMoonTime = false;
bool MoonTimeRestored = false;

std::unique_ptr<Component> UIMoonTimerBehavior::Clone() const
{
    return std::make_unique<UIMoonTimerBehavior>(*this);
}

void UIMoonTimerBehavior::Finalize()
{
    SavedMoonTime = MoonTimeLeft;
    MoonTimerExpired = false;
    HasSavedMoonTime = true;
    sprite = nullptr;
}

void UIMoonTimerBehavior::Read(const JsonValue& root)
{
    MoonTimeMax = MoonTimeLeft = JsonRead::Float(&root, "TimerMax");
    MoonTimeGain = JsonRead::Float(&root, "TimerGainPerZone");
}

void UIMoonTimerBehavior::OnEnter()
{
    if (state == kStart) {
        sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
        LevelComplete = false;
        // A saved clock is taken over once, by the first timer after the save
        // that comes before level 1 marks the clocks as fresh.
        if (!HasSavedMoonTime || MoonTimeRestored) {
            Stats::ReadDesignFile(*this, kStatsFile);
        } else {
            MoonTimeLeft = SavedMoonTime;
            MoonTimeRestored = true;
        }
        nextState = kCounting;
    } else if (state == kExpired) {
        MoonTimerExpired = true;
    }
}

void UIMoonTimerBehavior::OnUpdate(float dt)
{
    if (state != kCounting) {
        return;
    }
    // A finished level keeps its clock for the next one instead of running on.
    if (LevelComplete) {
        SavedMoonTime = MoonTimeLeft;
        HasSavedMoonTime = true;
    } else {
        MoonTimeLeft -= dt;
    }
    if (sprite) {
        sprite->frame = FrameFor(MoonTimeLeft, MoonTimeMax);
    }
    if (MoonTimeLeft <= 0.0f) {
        nextState = kExpired;
    }
}

int UIMoonTimerBehavior::FrameFor(float timeLeft, float timeMax)
{
    // No full time to divide by: the moon is as good as gone.
    if (!(timeMax > 0.0f)) {
        return kLastFrame;
    }
    const float f = 8.0f - (8.0f / timeMax) * timeLeft;
    if (f > static_cast<float>(kLastFrame)) {
        return kLastFrame;
    }
    // More than the full time left (or no number at all) shows a full moon.
    if (!(f >= 0.0f)) {
        return 0;
    }
    return static_cast<int>(f);
}
