#pragma once

#include <memory>

#include "AkSoundEngine.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

// The output device: an OpenAL Soft device and its context, made current for
// the process. OpenAL Soft does the mixing on its own thread.
class OpenAlOutput {
public:
    // Nothing when no device can be opened (a machine without sound).
    static std::unique_ptr<OpenAlOutput> Open(const AkPlatformInitSettings& settings);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Changes made between these two calls reach the mixer together.
    void BeginBatch();
    void EndBatch();

private:
    OpenAlOutput(ALCdevice_struct* device, ALCcontext_struct* context);

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    void (*deferUpdates)() = nullptr;
    void (*processUpdates)() = nullptr;
};
