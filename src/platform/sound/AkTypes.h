/*
 * Defines the number types, id aliases, invalid-id constants, result codes and curve numbers that
 * the sound engine shares. The ids are plain integer aliases, so the compiler does not notice when
 * one kind of id is passed for another.
 */
#pragma once

#include <cstdint>

// Basic types and results shared by every part of our sound engine. The names
// are the ones the game's audio code was written against.
using AkUInt8 = std::uint8_t;
using AkUInt16 = std::uint16_t;
using AkUInt32 = std::uint32_t;
using AkUInt64 = std::uint64_t;
using AkInt32 = std::int32_t;
using AkInt64 = std::int64_t;
using AkReal32 = float;
using AkOSChar = char;

using AkUniqueID = std::uint32_t;
using AkStateGroupID = std::uint32_t;
using AkStateID = std::uint32_t;
using AkSwitchGroupID = std::uint32_t;
using AkSwitchStateID = std::uint32_t;
using AkRtpcID = std::uint32_t;
using AkRtpcValue = float;
using AkGameObjectID = std::uint64_t;
using AkPlayingID = std::uint32_t;
using AkTimeMs = std::int32_t;
using AkBankID = std::uint32_t;
using AkFileID = std::uint32_t;
using AkDeviceID = std::uint32_t;

// Game objects and devices use all bits set as their invalid value, playing and bank ids use 0. A
// zeroed field therefore reads as invalid only for the latter two.
constexpr AkGameObjectID AK_INVALID_GAME_OBJECT = ~AkGameObjectID{0};
constexpr AkPlayingID AK_INVALID_PLAYING_ID = 0;
constexpr AkBankID AK_INVALID_BANK_ID = 0;
constexpr AkDeviceID AK_INVALID_DEVICE_ID = ~AkDeviceID{0};

// Compare results with AK_Success by name: AK_Fail is 2 and would count as true in a plain
// condition.
enum AKRESULT : int {
    AK_NotImplemented = 0,
    AK_Success = 1,
    AK_Fail = 2,
    AK_FileNotFound = 66,
    AK_InvalidParameter = 31,
    AK_NotInitialized = 102,
    AK_AlreadyInitialized = 103,
    AK_InsufficientMemory = 52,
};

enum AkCurveInterpolation : int {
    AkCurveInterpolation_Log3 = 0,
    AkCurveInterpolation_Sine = 1,
    AkCurveInterpolation_Log1 = 2,
    AkCurveInterpolation_InvSCurve = 3,
    AkCurveInterpolation_Linear = 4,
    AkCurveInterpolation_SCurve = 5,
    AkCurveInterpolation_Exp1 = 6,
    AkCurveInterpolation_SineRecip = 7,
    AkCurveInterpolation_Exp3 = 8,
};

struct AkCallbackInfo;
using AkCallbackFunc = void (*)(int type, AkCallbackInfo* info);
struct AkExternalSourceInfo;
