#pragma once

// The sheet cells that the behaviours play, as [first, end) ranges; the
// shipped sheets and their art must cover each.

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

// The enemies' and the unicorn's cells, as their behaviours and object files
// play them.
inline constexpr FrameRange kDogFrames[] = {{"Run", 0, 4}, {"Hit", 34, 39}, {"Death", 54, 68}};
inline constexpr FrameRange kEyeFrames[] = {{"Fly", 0, 7}, {"Hit", 30, 35}, {"Death", 45, 59}};
inline constexpr FrameRange kSkullyFrames[] = {{"Hover", 0, 6}, {"Hit", 48, 52}, {"Death", 72, 95}};
// The shot's three looks, by the element its debug keys pick.
inline constexpr FrameRange kSkullyShotFrames[] = {{"Water", 1, 4}, {"Lightning", 5, 8}, {"Fire", 9, 12}};
// The hit shows cell 4 alone.
inline constexpr FrameRange kHoCFrames[] = {{"Idle", 0, 4}, {"Hit", 4, 5}};
inline constexpr FrameRange kUnicornFrames[] = {{"Gallop", 0, 4}};
