/*
 * Opens an OpenAL device with a current context and releases both on destruction. Open hands out
 * an object only when each of these steps worked, so the batch methods can rely on a live context.
 * They do nothing when the deferred-updates extension is absent.
 */
#include "OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "StderrSilencer.h"

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(const AkPlatformInitSettings& settings)
{
    // An empty name counts as none, and null makes alcOpenDevice choose the default device.
    const char* name = settings.outputDeviceName != nullptr && *settings.outputDeviceName != '\0'
                           ? settings.outputDeviceName
                           : nullptr;
    ALCdevice* device = nullptr;
    {
        const StderrSilencer quiet;
        device = alcOpenDevice(name);
    }
    if (device == nullptr) {
        return nullptr;
    }
    // The list is key, value, closing 0. A sample rate of 0 passes no list and leaves the rate to
    // OpenAL.
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(settings.sampleRate), 0};
    ALCcontext* context = alcCreateContext(device, settings.sampleRate != 0 ? attributes : nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context));
}

OpenAlOutput::OpenAlOutput(ALCdevice* d, ALCcontext* c) : device(d), context(c)
{
    // The query needs a current context, which Open has set before constructing.
    if (alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE) {
        deferUpdates = reinterpret_cast<void (*)()>(alGetProcAddress("alDeferUpdatesSOFT"));
        processUpdates = reinterpret_cast<void (*)()>(alGetProcAddress("alProcessUpdatesSOFT"));
        // Both functions or neither: deferring without a way to process would hold changes back.
        if (deferUpdates == nullptr || processUpdates == nullptr) {
            deferUpdates = processUpdates = nullptr;
        }
    }
}

OpenAlOutput::~OpenAlOutput()
{
    // The order matters: a context is released before it is destroyed, and a device closes only
    // once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OpenAlOutput::BeginBatch()
{
    if (deferUpdates != nullptr) {
        deferUpdates();
    }
}

void OpenAlOutput::EndBatch()
{
    if (processUpdates != nullptr) {
        processUpdates();
    }
}
