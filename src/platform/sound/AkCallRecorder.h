#pragma once

#include <mutex>
#include <string>
#include <vector>

// Test-only record of the calls made into the sound engine, one line each,
// such as "SoundEngine::PostEvent(0x67D68D22, 0)", and of what RenderAudio
// applies ("apply SetRTPCValue(0x3C00EEEB, 75, 0)"). Off until started.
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

private:
    static AkCallRecorder& Instance();

    std::mutex lock;
    bool recording = false;
    std::vector<std::string> calls;
};
