#pragma once

#include <memory>

#include "Behavior.h"
#include "Stats.h"

class Sprite;

// The level clock's program-wide state. It outlives every moon object, so a
// level can pick up a clock saved by the one before (see the restore rule in
// OnEnter).
extern float MoonTimeLeft;   // seconds left; -1 until a design file is read
extern float MoonTimeMax;    // "TimerMax": the full time and the cap of a gain
extern float MoonTimeGain;   // "TimerGainPerZone": seconds added per area
// The level's time ran out; the player dies on the next update. Cleared when
// the moon object goes, so the next game does not start expired.
extern bool MoonTimerExpired;
extern float SavedMoonTime;     // the time left at level completion or removal
extern bool HasSavedMoonTime;   // SavedMoonTime holds a value; never cleared
extern bool MoonTimeRestored;   // while false a saved time is taken over once

// The moon in the corner of a level: counts MoonTimeLeft down and shows how
// much is gone as sheet frame 0 (full) to 7 (the last eighth).
class UIMoonTimerBehavior : public Behavior, public Stats {
public:
    static constexpr const char* kStatsFile = "./Stats/Stats_MoonTimer";
    static constexpr int kStart = 0;
    static constexpr int kCounting = 2;
    static constexpr int kExpired = 3;
    static constexpr int kLastFrame = 7;

    UIMoonTimerBehavior() : Behavior(-1, kStart) {}

    std::unique_ptr<Component> Clone() const override;
    // Saves the time left and clears the expiry: the object left the game
    // (removed after its scene, or at shutdown).
    void Finalize() override;
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
    // A missing key reads as 0; the values are program-wide.
    void Read(const JsonValue& root) override;

    // The sheet frame for `timeLeft` of `timeMax` seconds, always 0..7.
    static int FrameFor(float timeLeft, float timeMax);

    Sprite* sprite = nullptr;  // the owner's, not owned; taken on entering 0
};
