#include "UIWinscreen.h"

#include <algorithm>

#include "ButtonMenu.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "ParticleEmitter.h"
#include "PauseMenu.h"
#include "SceneManager.h"
#include "SceneWinning.h"
#include "Sprite.h"
#include "SpriteSource.h"
#include "Texture.h"

namespace {

// The stand-alone level, levels 1 to 4 and the winning slideshow: the only
// scenes where the end of a game can show.
bool IsWatchedScene(int index)
{
    return index == 1 || (index >= 8 && index <= 11) || index == 14;
}

bool PlayerIsLive(const GameObjectManager* objects)
{
    return objects && objects->FindObject("player");
}

}  // namespace

std::unique_ptr<Component> UIWinscreen::Clone() const
{
    return std::make_unique<UIWinscreen>(*this);
}

void UIWinscreen::OnEnter()
{
    if (state != kStart) {
        fade = 0.0f;
        if (EndMenu && EndMenuShown) {
            EndMenu->Hide();
            if (pauseMenu && pauseMenu->paused) {
                pauseMenu->Show();
            }
            EndMenuShown = false;
        }
    }
    if (state == kStart) {
        Start();
    } else if (state == kWon || state == kLost) {
        if (EndMenu && !EndMenuShown) {
            if (pauseMenu) {
                pauseMenu->Hide();
            }
            EndMenu->Show();
            EndMenuShown = true;
        }
        // The end screen's button needs the cursor.
        GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Normal);
    }
}

void UIWinscreen::Start()
{
    Engine* engine = Engine::GetInstance();
    sprite = owner ? owner->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    sceneManager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    if (!texturesTaken) {
        loseTexture = LoadTexture(kLosePicture);
        // Without a sheet there is no win picture to keep and nothing to swap.
        if (sprite && sprite->source) {
            winTexture = sprite->source->texture;
        }
        texturesTaken = true;
    }
    GameObject* blackfade = objectManager ? objectManager->FindObject("blackfade") : nullptr;
    blackfadeSprite = blackfade ? blackfade->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    nextState = kWatching;
    pauseMenu = PauseMenu::GetInstance();
}

void UIWinscreen::OnUpdate(float dt)
{
    switch (state) {
    case kWatching:
        Watch();
        break;
    case kWon:
        FadeIn(dt);
        // The slideshow clears its panel count when it is left, so a later
        // game of the same run is watched again.
        if (WinningPanel < 1) {
            nextState = kWatching;
        }
        break;
    case kLost:
        FadeIn(dt);
        // A new game has started a level.
        if (PlayerIsLive(objectManager)) {
            nextState = kWatching;
        }
        break;
    default:
        break;
    }
}

int UIWinscreen::CurrentSceneIndex() const
{
    if (!sceneManager || !sceneManager->current) {
        return -1;
    }
    return sceneManager->GetSceneIndex(sceneManager->current->name);
}

void UIWinscreen::Watch()
{
    if (!IsWatchedScene(CurrentSceneIndex())) {
        return;
    }
    if (objectManager && !PlayerIsLive(objectManager) && WinningPanel < 1) {
        ShowPicture(loseTexture);
        nextState = kLost;
    }
    if (WinningPanel == 5) {
        ShowPicture(winTexture);
        nextState = kWon;
    }
}

void UIWinscreen::ShowPicture(unsigned int texture) const
{
    if (sprite && sprite->source) {
        sprite->source->texture = texture;
    }
}

void UIWinscreen::FadeIn(float dt)
{
    fade += dt;
    if (fade > 1.0f) {
        fade = 1.0f;
    }
    const float alpha = std::clamp(fade, 0.0f, 1.0f);
    if (blackfadeSprite) {
        blackfadeSprite->alpha = alpha;
    }
    if (sprite) {
        sprite->alpha = alpha;
    }
    // The cursor trail shows over the end screen.
    if (SceneEmitter) {
        for (int layer : {0, 1}) {
            if (SceneEmitter->HasLayer(layer)) {
                SceneEmitter->layers[static_cast<std::size_t>(layer)].isActive = true;
            }
        }
    }
}
