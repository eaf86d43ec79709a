// Any bytes as the scene list and as a scene file: reading the list, entering
// scenes (their files read, their objects created through the engine's object
// manager), a few frames with scene switches, and the shutdown must neither
// crash nor touch memory they do not own. The input is the scene list, then a
// NUL byte, one byte that chooses a scene file, and that file's bytes; the
// other scene files do not exist. There is no window: the graphics system is
// never started, and only gets the camera that the scenes read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "Engine.h"
#include "FuzzTree.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ParticleEmitter.h"
#include "SceneManager.h"
#include "SceneOpening.h"

namespace {

// Those of the scene classes, in the order of the shipped scene list.
constexpr const char* kSceneFiles[] = {
    "Scene_Splash",  "Scene_Level",   "Scene_Menu",          "Scene_Credits", "Scene_Controls",
    "Scene_ShootingRange", "Scene_Shop", "Scene_GameOver",   "Scene_Level1",  "Scene_Level2",
    "Scene_Level3",  "Scene_Level4",  "Scene_Loading",       "Scene_Opening", "Scene_Winning",
};

// Long frames, so that scenes run out and hand over within a run (the splash
// to the loading scene after about six frames) and exits and later inits are reached.
constexpr float kFrameSeconds = 1.5f;
constexpr int kFrames = 8;

// Objects the scenes look up by name, so that a scene file naming them gives
// the scenes something to move, fade and destroy; one of them is a scene emitter.
void WriteObjectFiles(const FuzzTree& tree)
{
    constexpr const char* kPanel =
        R"({"Transform": {"x": -20, "y": 0, "scale-x": 800, "scale-y": 450},
            "Sprite": {"SpriteSource": {"FileName": "./ui/none.png", "MaxRow": 1, "MaxCol": 1}, "Alpha": 1}})";
    for (const char* name : {"TarnLogo", "WwiseLogo", "open1", "open2", "open3", "open4", "LoadingScreen",
                             "LoadingScreenBackground"}) {
        tree.Write(std::string("data/") + name + ".json", kPanel);
    }
    tree.Write("data/particleEmitter_menu.json",
               R"({"Transform": {"x": 0, "y": 0, "scale-x": 1, "scale-y": 1},
                   "ParticleEmitter": {"LayerCount": 6, "3": {"IsActive": true, "ParticleLimit": 8,
                                                   "ParticlesPerUpdate": 2, "Lifetime": 3}}})");
}

// The scenes place logos, the loading screen and emitter layers at the camera,
// which the game always has by the time a scene runs. Without layers, objects
// join no render list.
void FreshCamera()
{
    auto camera = std::make_unique<Camera>();
    camera->width = GraphicsSystem::kViewWidth;
    camera->height = GraphicsSystem::kViewHeight;
    GraphicsSystem::GetInstance()->camera = std::move(camera);
}

// The program-wide state a run leaves behind, back to its value at load.
void ResetProgramState()
{
    // It points into this run's objects, which die with its object manager.
    SceneEmitter = nullptr;
    FrameDeltaTime = 1.0f;
    OpeningState = 0;
    OpeningAlpha = 1.0f;
    OpeningMusicStart = true;
    OpeningMusicSwitch = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzTree& tree = FuzzTree::Get();
    static const bool objectFilesWritten = (WriteObjectFiles(tree), true);
    (void)objectFilesWritten;

    const std::uint8_t* end = data + size;
    const std::uint8_t* nul = std::find(data, end, std::uint8_t{0});
    tree.Write("data/scenemanager.json", data, static_cast<std::size_t>(nul - data));
    // One scene file per run: writing all fifteen would make the run mostly file writes.
    std::string sceneFile;
    if (end - nul >= 2) {
        sceneFile = std::string("data/") + kSceneFiles[nul[1] % std::size(kSceneFiles)] + ".json";
        tree.Write(sceneFile, nul + 2, static_cast<std::size_t>(end - (nul + 2)));
    }

    FreshCamera();
    // The two systems the scenes reach through the engine, in the game's order.
    GameObjectManager objects;
    SceneManager scenes(nullptr);
    Engine* engine = Engine::GetInstance();
    engine->systems = {&objects, &scenes};
    scenes.Init();
    for (int frame = 0; frame < kFrames; ++frame) {
        FrameDeltaTime = kFrameSeconds;
        objects.Update(kFrameSeconds);
        scenes.Update(kFrameSeconds);
    }
    // Shuts both down in list order, as at the end of the game, and deletes the engine.
    engine->Shutdown();
    ResetProgramState();
    if (!sceneFile.empty()) {
        tree.Remove(sceneFile);
    }
    return 0;
}
