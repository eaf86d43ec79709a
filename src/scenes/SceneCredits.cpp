/*
 * Shows one of four page sprites according to the global page number. All four pages stay loaded;
 * Update picks the visible one through alpha alone, and asks for the menu once the number reaches
 * the end page. Entering the scene starts again at the first page.
 */
#include "SceneCredits.h"

#include <array>

#include "CursorTrail.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "SceneManager.h"
#include "Sprite.h"

int CreditsPage = 0;

SceneCredits::SceneCredits(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Credits.json";
}

void SceneCredits::Init()
{
    Load();
    CreditsPage = 0;
}

void SceneCredits::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneCredits::Update(float)
{
    TrailCursor();

    if (CreditsPage == kEndPage) {
        // Asked again every frame: a request made during the fade-in is refused.
        if (manager) {
            manager->RequestScene(kMenuScene);
        }
        return;
    }
    // Any other number leaves the page last shown on screen.
    if (CreditsPage < 0 || CreditsPage >= kEndPage || !objectManager) {
        return;
    }
    static constexpr std::array<const char*, 4> kPages = {"credits1", "credits2", "credits3", "credits4"};
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        const GameObject* page = objectManager->FindObject(kPages[i]);
        // A missing page or sprite is skipped, and the remaining pages are still set.
        if (auto* sprite = page ? page->GetComponent<Sprite>(ComponentType::Sprite) : nullptr) {
            // With CreditsPage 2, credits3 gets alpha 1 and the other three get 0.
            sprite->alpha = static_cast<int>(i) == CreditsPage ? 1.0f : 0.0f;
        }
    }
}

void SceneCredits::Exit()
{
    UnloadSceneFile();
}
