#pragma once

#include <mutex>
#include <set>

// Test-only: makes one start-up operation of the sound engine fail, so every
// early stop of the audio start-up can be exercised. Nothing is forced unless
// a test asks. Only the test build of the core has it (see AkTestSeams.h).
enum class AkFault {
    MemoryMgrInit,
    StreamMgrCreate,
    NonBlockingDeviceSettings,  // GetDefaultDeviceSettings offers a deferred scheduler
    CreateDevice,
    SoundEngineInit,
    MusicEngineInit,
    SpatialAudioInit,
};

class AkFaultInjection {
public:
    static void Force(AkFault fault);
    static void ClearAll();
    static bool IsForced(AkFault fault);

private:
    static AkFaultInjection& Instance();

    std::mutex lock;
    std::set<AkFault> forced;
};
