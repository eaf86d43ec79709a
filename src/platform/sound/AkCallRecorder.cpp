/*
 * Collects call lines in one shared instance whose flag and list are guarded by a single mutex.
 * Record keeps a line only between Start and Stop, and the text helpers build the arguments
 * callers put into those lines.
 */
#include "AkCallRecorder.h"

#include <cstdio>

AkCallRecorder& AkCallRecorder::Instance()
{
    static AkCallRecorder recorder;
    return recorder;
}

// Keeps lines from an earlier run; Clear is what empties the list.
void AkCallRecorder::Start()
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.recording = true;
}

void AkCallRecorder::Stop()
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.recording = false;
}

bool AkCallRecorder::Recording()
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    return r.recording;
}

// Returns a copy made under the lock, so later Record calls cannot change what the caller holds.
std::vector<std::string> AkCallRecorder::Calls()
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    return r.calls;
}

void AkCallRecorder::Clear()
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.calls.clear();
}

void AkCallRecorder::Record(std::string line)
{
    AkCallRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    if (r.recording) {
        r.calls.push_back(std::move(line));
    }
}

std::string AkCallRecorder::Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

std::string AkCallRecorder::Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string AkCallRecorder::Object(AkGameObjectID object)
{
    return object == AK_INVALID_GAME_OBJECT ? std::string("global") : std::to_string(object);
}

// A null list gives "{}" whatever the count, so bad arguments can still be logged.
std::string AkCallRecorder::List(const AkGameObjectID* ids, AkUInt32 count)
{
    std::string text = "{";
    for (AkUInt32 i = 0; ids != nullptr && i < count; ++i) {
        text += (i ? ", " : "") + std::to_string(ids[i]);
    }
    return text + "}";
}
