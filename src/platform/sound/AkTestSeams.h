#pragma once

// The sound engine's test seams: the call recorder and forced start-up faults.
// Only the test build of the core (HEXFORGE_TEST_SEAMS) has them. In the game
// each use compiles to nothing: the arguments are still checked, inside
// sizeof, but never evaluated, so the game links none of the test code.

#include "AkCallRecorder.h"
#include "AkFaultInjection.h"

#ifdef HEXFORGE_TEST_SEAMS
#define HEXFORGE_RECORD_SOUND_CALL(...) AkCallRecorder::Record(__VA_ARGS__)
#define HEXFORGE_SOUND_FAULT(fault) AkFaultInjection::IsForced(AkFault::fault)
#else
#define HEXFORGE_RECORD_SOUND_CALL(...) static_cast<void>(sizeof(__VA_ARGS__))
#define HEXFORGE_SOUND_FAULT(fault) (static_cast<void>(AkFault::fault), false)
#endif
