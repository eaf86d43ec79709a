/*
 * Brings the Wwise sound engine up in dependency order, feeds it once per frame and takes it down
 * again. Init records its progress in stepsDone, and Shutdown reads that number to decide what to
 * terminate, so a start that broke off halfway can still be undone. The mute and focus handlers
 * make no engine calls: they set a flag and may copy the current volumes into the saved pair, from
 * which the next Update works out what to send.
 */
#include "AudioSystem.h"

#include "AkMemoryMgr.h"
#include "AkMusicEngine.h"
#include "AkSpatialAudio.h"
#include "AkStreamMgr.h"
#include "SoundIds.h"

namespace {
std::unique_ptr<AudioSystem> instance;

constexpr const char* kBankFolder = "../Hexforge_Wwise/GeneratedSoundBanks/Windows/";
constexpr const char* kLanguage = "English(US)";

// Steps of Init whose undoing Shutdown must know about.
constexpr int kMemoryStep = 1;
// Shutdown tests these with >=, so they must match the numbers Init stores in stepsDone. If
// spatial audio fails, stepsDone stays 5 and both engines are still terminated.
constexpr int kSoundEngineStep = 4;
constexpr int kMusicStep = 5;
}  // namespace

AudioSystem* AudioSystem::GetInstance()
{
    if (!instance) {
        instance.reset(new AudioSystem());
    }
    return instance.get();
}

void AudioSystem::Init()
{
    // Each step that fails ends start-up silently; the game then runs without sound.
    stepsDone = 0;
    AkMemSettings memSettings;
    AK::MemoryMgr::GetDefaultSettings(memSettings);
    if (AK::MemoryMgr::Init(&memSettings) != AK_Success) {
        return;
    }
    stepsDone = 1;

    AkStreamMgrSettings streamSettings;
    AK::StreamMgr::GetDefaultSettings(streamSettings);
    if (AK::StreamMgr::Create(streamSettings) == nullptr) {
        return;
    }
    stepsDone = 2;

    AkDeviceSettings deviceSettings;
    AK::StreamMgr::GetDefaultDeviceSettings(deviceSettings);
    if (ioHook.Init(deviceSettings) != AK_Success) {
        return;
    }
    stepsDone = 3;

    AkInitSettings initSettings;
    AkPlatformInitSettings platformSettings;
    AK::SoundEngine::GetDefaultInitSettings(initSettings);
    AK::SoundEngine::GetDefaultPlatformInitSettings(platformSettings);
    if (AK::SoundEngine::Init(&initSettings, &platformSettings) != AK_Success) {
        return;
    }
    stepsDone = 4;

    AkMusicSettings musicSettings;
    AK::MusicEngine::GetDefaultInitSettings(musicSettings);
    if (AK::MusicEngine::Init(&musicSettings) != AK_Success) {
        return;
    }
    stepsDone = 5;

    const AkSpatialAudioInitSettings spatialSettings{8, 1.0f, 100, 1, 10000.0f, 0.0f, true, true, true, true, true};
    if (AK::SpatialAudio::Init(spatialSettings) != AK_Success) {
        return;
    }
    stepsDone = 6;

    // The folder and language come before the LoadBank calls, because the bank files are looked up
    // through this hook.
    ioHook.SetBasePath(kBankFolder);
    AK::StreamMgr::SetCurrentLanguage(kLanguage);

    // A bank that fails to load leaves its cues silent.
    AK::SoundEngine::LoadBank("Init.bnk", initBankId);
    AK::SoundEngine::LoadBank("Main.bnk", mainBankId);

    AK::SoundEngine::RegisterGameObj(listener, "My Default Listener");
    AK::SoundEngine::SetDefaultListeners(&listener, 1);
    AK::SoundEngine::RegisterGameObj(emitter, "My Emitter");
    AK::SoundEngine::RegisterGameObj(listener2, "My Listener #2");
    // An explicit listener list replaces the default one, so the emitter is heard through
    // listener2 and not through listener.
    AK::SoundEngine::SetListeners(emitter, &listener2, 1);
    stepsDone = 10;
}

void AudioSystem::Update(float)
{
    // Runs also while paused (dt 0) and after a failed start, where every call does nothing.
    AK::SoundEngine::RenderAudio(true);

    // Either flag alone silences, so regaining focus does not lift a mute set by the player.
    if (focusMuted || muted) {
        volume1 = 0.0f;
        volume2 = 0.0f;
    } else {
        volume1 = savedVolume1;
        volume2 = savedVolume2;
    }
    // A saved 120 is sent as 99 and a saved -5 as 0.
    volume1 = volume1 >= 99.0f ? 99.0f : (volume1 <= 0.0f ? 0.0f : volume1);
    volume2 = volume2 >= 99.0f ? 99.0f : (volume2 <= 0.0f ? 0.0f : volume2);

    // Applied by the next frame's render.
    AK::SoundEngine::SetRTPCValue(SoundIds::Rtpc::Volume1, volume1, listener, 0, AkCurveInterpolation_Linear, false);
    AK::SoundEngine::SetRTPCValue(SoundIds::Rtpc::Volume2, volume2, listener, 0, AkCurveInterpolation_Linear, false);
}

void AudioSystem::Shutdown()
{
    if (stepsDone >= kSoundEngineStep) {
        AK::SoundEngine::UnregisterAllGameObj();
        AK::SoundEngine::ClearBanks();
    }
    // The music engine runs on top of the sound engine and must end before it; the memory manager
    // goes last because the other parts allocate from it.
    if (stepsDone >= kMusicStep) {
        AK::MusicEngine::Term();
    }
    if (stepsDone >= kSoundEngineStep) {
        AK::SoundEngine::Term();
    }
    // The hook undoes only what it did: its resolver entry and its device.
    ioHook.Term();
    if (AK::IAkStreamMgr* streams = AK::IAkStreamMgr::Get()) {
        streams->Destroy();
    }
    if (stepsDone >= kMemoryStep) {
        AK::MemoryMgr::Term();
    }
    stepsDone = 0;
}

void AudioSystem::ToggleMute()
{
    const bool wasMuted = muted;
    muted = !wasMuted;
    // After a muted Update both volumes are 0, and saving those would make unmuting restore
    // silence. From 75, muting saves 75, Update writes 0, and unmuting skips the copy, so 75
    // returns.
    if (volume1 != 0.0f && volume2 != 0.0f && (focusMuted || !wasMuted)) {
        savedVolume1 = volume1;
        savedVolume2 = volume2;
    }
}

void AudioSystem::OnFocusLost()
{
    focusMuted = true;
    if (volume1 != 0.0f && volume2 != 0.0f) {
        savedVolume1 = volume1;
        savedVolume2 = volume2;
    }
}

void AudioSystem::OnFocusGained()
{
    focusMuted = false;
    if (volume1 != 0.0f && volume2 != 0.0f && muted) {
        savedVolume1 = volume1;
        savedVolume2 = volume2;
    }
}
