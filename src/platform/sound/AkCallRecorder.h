#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "AkTypes.h"

// Test-only record of the calls made into the sound engine, one line each,
// such as "SoundEngine::PostEvent(0x67D68D22, 0)", and of what RenderAudio
// applies ("apply SetRTPCValue(0x3C00EEEB, 75, 0)"). Off until started.
// Only the test build of the core has it (see AkTestSeams.h).
class AkCallRecorder {
public:
    static void Start();
    static void Stop();
    static bool Recording();
    static std::vector<std::string> Calls();
    static void Clear();

    static void Record(std::string line);

    // Formatting helpers for the call lines.
    static std::string Hex(unsigned long long value);
    static std::string Number(double value);
    // A game object id, "global" for AK_INVALID_GAME_OBJECT.
    static std::string Object(AkGameObjectID object);
    // A list of game object ids, "{1, 2}".
    static std::string List(const AkGameObjectID* ids, AkUInt32 count);

private:
    static AkCallRecorder& Instance();

    std::mutex lock;
    bool recording = false;
    std::vector<std::string> calls;
};
