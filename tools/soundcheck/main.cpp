// soundcheck <game folder>: starts the audio system as the game does and plays
// each cue in turn, then the two music states and the second layer.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "SoundIds.h"

namespace {

// Frames at about 60 a second for the given time, as the game's loop would.
void Run(AudioSystem& audio, double seconds)
{
    // The count is truncated to whole frames: 0.8 seconds gives 48 updates and 8.0 gives 480.
    const auto frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
        audio.Update(1.0f / 60.0f);
        // The sleep keeps the updates near real time, so the sound is heard at its own pace.
        // Without it all the updates would run at once and the next cue would follow immediately.
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundcheck <game folder>\n");
        return 2;
    }
    // Any folder beside Hexforge_Wwise finds the banks at "../Hexforge_Wwise/...".
    const std::string beside = std::string(argv[1]) + "/Hexforge_Wwise";
    // A relative argument is resolved against the folder the tool was started in, so the path is
    // built before the change. The change itself must come before Init, because the banks are
    // looked up relative to the working folder.
    if (::chdir(beside.c_str()) != 0) {
        std::fprintf(stderr, "soundcheck: no folder %s\n", beside.c_str());
        return 1;
    }
    AudioSystem& audio = *AudioSystem::GetInstance();
    audio.Init();
    // The outcome of Init is read from the engine itself. Shutdown is still called on this early
    // way out.
    if (!AK::SoundEngine::IsInitialized()) {
        std::printf("no sound device: the game would run silent\n");
        audio.Shutdown();
        return 1;
    }
    // A missing bank is only reported: the run goes on and can still end with 0.
    std::printf("banks: Init %s, Main %s\n", audio.initBankId ? "loaded" : "missing",
                audio.mainBankId ? "loaded" : "missing");

    using namespace SoundIds;
    struct Cue {
        const char* name;
        AkUniqueID event;
        // Zero means that the cue sets no switch before its event is posted.
        AkSwitchStateID element;
    };
    // The plain cast must come before the elemental ones. A switch stays set on the listener and
    // nothing here clears it, so a later plain cast would sound as the last element.
    const Cue cues[] = {{"hover", Event::Hover, 0},
                        {"press", Event::Press, 0},
                        {"cast", Event::ElementalCast, 0},
                        {"fire cast", Event::ElementalCast, Switch::Fire},
                        {"lightning cast", Event::ElementalCast, Switch::Lightning},
                        {"water cast", Event::ElementalCast, Switch::Water},
                        {"hit", Event::Hit, 0},
                        {"hit", Event::Hit, 0},
                        {"shield absorb", Event::ShieldAbsorb, 0},
                        {"shield break", Event::ShieldBreak, 0},
                        {"health loss", Event::HealthLoss, 0},
                        {"footstep", Event::Footstep, 0}};
    for (const Cue& cue : cues) {
        std::printf("%s\n", cue.name);
        if (cue.element != 0) {
            AK::SoundEngine::SetSwitch(Switch::ElementGroup, cue.element, kListener);
        }
        AK::SoundEngine::PostEvent(cue.event, kListener);
        Run(audio, 0.8);
    }
    std::printf("menu music\n");
    // The state goes first because the Music event chooses its track by this group; posted
    // earlier, it would choose by the previous state.
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicMenu);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    Run(audio, 8.0);
    std::printf("level music with the second layer\n");
    AK::SoundEngine::SetState(State::MusicGroup, State::MusicLevel);
    AK::SoundEngine::PostEvent(Event::MusicStart, kListener);
    AK::SoundEngine::SetState(State::LayerGroup, State::LayerStart);
    AK::SoundEngine::PostEvent(Event::MusicSecondLayer, kListener);
    Run(audio, 8.0);
    std::printf("other second layer\n");
    // The same event is posted again, and only the layer state differs, which moves the choice
    // from layer_a to layer_b.
    AK::SoundEngine::SetState(State::LayerGroup, State::LayerAlternate);
    AK::SoundEngine::PostEvent(Event::MusicSecondLayer, kListener);
    Run(audio, 8.0);
    std::printf("muted\n");
    audio.ToggleMute();
    Run(audio, 2.0);
    audio.Shutdown();
    return 0;
}
