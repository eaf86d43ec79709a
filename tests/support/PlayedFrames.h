#pragma once

// The sheet cells that the player's and the spells' behaviours play, as
// [first, end) ranges; the shipped sheets and their art must cover each.

struct FrameRange {
    const char* name;
    int first;
    int end;  // one past the last cell shown
};

inline constexpr FrameRange kPlayerFrames[] = {
    {"Idle", 0, 6},        {"Walk", 11, 18}, {"Charge", 23, 25}, {"ChargeWalk", 33, 38},
    {"Cast", 23, 28},      {"Hurt", 44, 49}, {"Death", 55, 66},
};

// Each kind's flight loop, then the two cells after it that dying shows once.
inline constexpr FrameRange kSpellFrames[] = {
    {"Light", 3, 6},   {"Light dying", 6, 8},   {"Fire", 11, 14},      {"Fire dying", 14, 16},
    {"Water", 19, 22}, {"Water dying", 22, 24}, {"Lightning", 27, 30}, {"Lightning dying", 30, 32},
};
