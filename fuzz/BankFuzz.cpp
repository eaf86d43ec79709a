// Any bytes as a bank file in the bank folder, loaded by the running sound
// engine the way the game loads its banks: the bank is parsed, each sound's
// media file is opened through the file hook (whose name check keeps bank
// data inside the bank folder) and decoded; then every event is posted and
// rendered. The folder holds a few real media files, and files outside it
// wait for a name that escapes: a sound that plays from outside aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AkEngineProbe.h"
#include "AkSoundEngine.h"
#include "AudioSystem.h"
#include "FuzzTree.h"
#include "SoundBank.h"
#include "SoundIds.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBankName = "Fuzz.bnk";
constexpr AkGameObjectID kObject = SoundIds::kListener;

// Media for the bank to find: the small shipped sounds, one Ogg Vorbis file
// under a media id, a localized one and a damaged Ogg file. The long music
// loops are left out to keep each run short.
void FillBankFolder(const fs::path& folder)
{
    const fs::path source = HEXFORGE_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(source / "game/Hexforge_Wwise/GeneratedSoundBanks/Windows")) {
        if (entry.path().extension() == ".wav" && entry.file_size() < 64 * 1024) {
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
    fs::copy_file(source / "tests/fixtures/ogg/tone_mono.ogg", folder / "4242.wem",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(source / "tests/fixtures/ogg/clip_stereo.ogg", folder / "clip.ogg",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(source / "tests/fixtures/damaged/ogg-null-deref.ogg", folder / "bad.ogg",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(folder / "English(US)");
    fs::copy_file(folder / "hover.wav", folder / "English(US)/voice.wav", fs::copy_options::overwrite_existing);
    // Bait outside the folder, beside it and above it.
    fs::copy_file(folder / "hover.wav", folder.parent_path() / "outside.wav", fs::copy_options::overwrite_existing);
    fs::copy_file(folder / "hover.wav", folder.parent_path().parent_path() / "outside.wav",
                  fs::copy_options::overwrite_existing);
}

// The sound engine with its file hook, started once like the game's.
struct Engine {
    Engine()
    {
        // No sound card: OpenAL Soft's null output mixes into nothing.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        const FuzzTree& tree = FuzzTree::Get();
        bankFolder = fs::path(tree.Root()) / FuzzTree::kBankFolder;
        FillBankFolder(bankFolder);
        audio.Init();
        if (!AK::SoundEngine::IsInitialized()) {
            std::abort();
        }
        AK::SoundEngine::ClearBanks();
    }
    ~Engine() { audio.Shutdown(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // True when the sound's media file lies inside the bank folder.
    bool InsideBankFolder(const BankSound& sound) const
    {
        if (sound.file.empty()) {
            return true;  // "<id>.wem"
        }
        const fs::path base = sound.localized ? bankFolder / "English(US)" : bankFolder;
        std::error_code fileError;
        std::error_code folderError;
        const fs::path resolved = fs::weakly_canonical(base / sound.file, fileError);
        const fs::path folder = fs::weakly_canonical(bankFolder, folderError);
        if (fileError || folderError) {
            return false;
        }
        const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
        return end == folder.end();
    }

    AudioSystem& audio = *AudioSystem::GetInstance();
    fs::path bankFolder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine engine;
    FuzzTree::Get().Write(std::string(FuzzTree::kBankFolder) + kBankName, data, size);
    AkBankID id = AK_INVALID_BANK_ID;
    if (AK::SoundEngine::LoadBank(kBankName, id) == AK_Success) {
        // Parsed again only to know what to post and what each playing sound read.
        const auto bank = SoundBank::Parse(std::string(reinterpret_cast<const char*>(data), size));
        if (!bank) {
            std::abort();
        }
        for (const BankEvent& event : bank->events) {
            AK::SoundEngine::PostEvent(event.id, kObject);
            for (const auto& [state, sound] : event.variants) {
                if (event.kind == BankEventKind::Music) {
                    AK::SoundEngine::SetState(event.group, state);
                } else {
                    AK::SoundEngine::SetSwitch(event.group, state, kObject);
                }
            }
        }
        engine.audio.Update(0.0f);
        engine.audio.Update(0.0f);
        for (const std::string& playing : AkEngineProbe::Sounds()) {
            const BankSound* sound = bank->FindSound(playing);
            if (sound == nullptr || !engine.InsideBankFolder(*sound)) {
                std::abort();
            }
        }
    }
    AK::SoundEngine::ClearBanks();
    return 0;
}
