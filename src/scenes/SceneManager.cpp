/*
 * Builds the scene list from the names in a JSON file and runs one scene at a time. A request
 * normally records the target and starts a fade-out; Update lowers the fade value to 0, swaps the
 * scenes there and raises it to 1 again. The flags guard this course: sceneUpdates is off during
 * the fade-out, which freezes the old scene, ready is off during the fade-in, and both block new
 * requests. switchNow, set by Init, makes the next update swap at once without a fade-out.
 */
#include "SceneManager.h"

#include <functional>
#include <utility>

#include "JsonFile.h"
#include "JsonRead.h"
#include "PauseMenu.h"
#include "SceneControls.h"
#include "SceneCredits.h"
#include "SceneGameOver.h"
#include "SceneLevel.h"
#include "SceneLevel1.h"
#include "SceneLevel2.h"
#include "SceneLevel3.h"
#include "SceneLevel4.h"
#include "SceneLoading.h"
#include "SceneMenu.h"
#include "SceneOpening.h"
#include "SceneShootingRange.h"
#include "SceneShop.h"
#include "SceneSplash.h"
#include "SceneWinning.h"

// A null pointer makes the manager fade a value of its own.
SceneManager::SceneManager(float* fadeValue)
    : ISystem(SystemType::SceneManager), fade(fadeValue ? fadeValue : &ownFade)
{
}

SceneManager::~SceneManager() = default;

std::unique_ptr<Scene> SceneManager::CreateScene(const std::string& memberName, int sceneIndex)
{
    using Factory = std::function<std::unique_ptr<Scene>(SceneManager*, int)>;
    static const std::pair<const char*, Factory> kClasses[] = {
        {"Scene_Splash", [](SceneManager* m, int i) { return std::make_unique<SceneSplash>(m, i); }},
        {"Scene_Level", [](SceneManager* m, int i) { return std::make_unique<SceneLevel>(m, i); }},
        {"Scene_Menu", [](SceneManager* m, int i) { return std::make_unique<SceneMenu>(m, i); }},
        {"Scene_Credits", [](SceneManager* m, int i) { return std::make_unique<SceneCredits>(m, i); }},
        {"Scene_Controls", [](SceneManager* m, int i) { return std::make_unique<SceneControls>(m, i); }},
        {"Scene_ShootingRange", [](SceneManager* m, int i) { return std::make_unique<SceneShootingRange>(m, i); }},
        {"Scene_Shop", [](SceneManager* m, int i) { return std::make_unique<SceneShop>(m, i); }},
        {"Scene_GameOver", [](SceneManager* m, int i) { return std::make_unique<SceneGameOver>(m, i); }},
        {"Scene_Win", nullptr},
        {"Scene_Level1", [](SceneManager* m, int i) { return std::make_unique<SceneLevel1>(m, i); }},
        {"Scene_Level2", [](SceneManager* m, int i) { return std::make_unique<SceneLevel2>(m, i); }},
        {"Scene_Level3", [](SceneManager* m, int i) { return std::make_unique<SceneLevel3>(m, i); }},
        {"Scene_Level4", [](SceneManager* m, int i) { return std::make_unique<SceneLevel4>(m, i); }},
        {"Scene_Loading", [](SceneManager* m, int i) { return std::make_unique<SceneLoading>(m, i); }},
        {"Scene_Opening", [](SceneManager* m, int i) { return std::make_unique<SceneOpening>(m, i); }},
        {"Scene_Winning", [](SceneManager* m, int i) { return std::make_unique<SceneWinning>(m, i); }},
    };
    for (const auto& [className, factory] : kClasses) {
        if (memberName == className) {
            // Scene_Win is a known name without a factory; it yields null just as an unknown name
            // does, and Init skips both.
            return factory ? factory(this, sceneIndex) : nullptr;
        }
    }
    return nullptr;
}

void SceneManager::Init()
{
    const JsonFile file = JsonFile::Read(kSceneListPath);
    if (file.parsed) {
        currentIndex = 0;
        // A root that is not an object gives no names.
        for (const std::string& memberName : JsonRead::MemberNames(&file.document)) {
            std::unique_ptr<Scene> scene = CreateScene(memberName, currentIndex);
            if (!scene) {
                // A skipped name takes no number, and requests use these numbers: if
                // Scene_GameOver is 7 and Scene_Win follows it, the Scene_Level1 after them
                // becomes 8.
                continue;
            }
            // The splash is named "SceneSplash" whatever its member name.
            scene->SetName(dynamic_cast<SceneSplash*>(scene.get()) ? std::string("Splash") : memberName);
            scenes.push_back(std::move(scene));
            ++currentIndex;
        }
    }
    switchNow = true;
    requested = 0;
}

bool SceneManager::IsSceneIndex(int n) const
{
    return n >= 0 && static_cast<std::size_t>(n) < scenes.size();
}

void SceneManager::SwitchToRequested()
{
    PauseMenu::BeforeSceneSwitch();
    // The old scene leaves before the new one is set up, even when both are the same, which is how
    // a scene restarts itself.
    if (current) {
        current->Exit();
    }
    current = IsSceneIndex(requested) ? scenes[static_cast<std::size_t>(requested)].get() : nullptr;
    if (current) {
        current->Init();
    }
    PauseMenu::AfterSceneInit();
}

void SceneManager::Update(float dt)
{
    if (switchNow) {
        SwitchToRequested();
        switchNow = false;
    } else if (fadingOut) {
        *fade -= dt;
        // The test is strict: from fade 1 with dt 0.25, the fourth update reaches exactly 0 and
        // the fifth makes the switch. The new scene gets its first Update, and the fade-in its
        // first step, in that same call.
        if (*fade < 0.0f) {
            fadingOut = false;
            sceneUpdates = true;
            *fade = 0.0f;
            fadingIn = true;
            ready = false;
            SwitchToRequested();
        }
    }
    if (sceneUpdates && current) {
        current->Update(dt);
    }
    if (fadingIn) {
        *fade += dt;
        if (*fade > 1.0f) {
            *fade = 1.0f;
            fadingIn = false;
            ready = true;
        }
    }
}

void SceneManager::Shutdown()
{
    if (current) {
        current->Exit();
    }
}

bool SceneManager::RequestScene(int n)
{
    if (switchNow) {
        // The number is not checked here; one outside the list leaves no current scene after the
        // switch.
        requested = n;
        return true;
    }
    if (!IsSceneIndex(n) || !sceneUpdates || !ready) {
        return false;
    }
    fadingOut = true;
    sceneUpdates = false;
    requested = n;
    return true;
}

int SceneManager::GetSceneIndex(std::string sceneName) const
{
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // Compares the names given in Init, so the splash is found as "Splash"; with equal names
        // the first scene wins.
        if (scenes[i] && scenes[i]->name == sceneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
