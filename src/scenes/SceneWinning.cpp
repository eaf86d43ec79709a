#include "SceneWinning.h"

#include <algorithm>
#include <array>

#include "AudioSystem.h"
#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "Transform.h"

int WinningPanel = 0;
float WinningAlpha = 1.0f;
float WinningHold = 1.0f;
bool WinningMusicStart = true;
bool WinningMusicEnd = false;

namespace {

// A picture's parts; either may be missing, and then only its writes are skipped.
struct Picture {
    Transform* transform = nullptr;
    Sprite* sprite = nullptr;

    void SetAlpha(float alpha) const
    {
        if (sprite) {
            sprite->alpha = alpha;
        }
    }
};

enum Name : std::size_t { kWinning1, kWinning2, kWinning3, kWinning4, kWinning5, kPictureCount };
using Pictures = std::array<Picture, kPictureCount>;

float Clamped(float alpha)
{
    return std::clamp(alpha, 0.0f, 1.0f);
}

void ShowOnly(const Pictures& pictures, std::size_t shown, float alpha)
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].SetAlpha(i == shown ? alpha : 0.0f);
    }
}

// Moves one coordinate of the picture towards its target while it has not
// passed it, and tells whether it is there, tested after the move. A picture
// without a Transform counts as arrived, so the show never stalls.
bool SlideX(const Picture& picture, float target, float speed, float dt)
{
    if (!picture.transform) {
        return true;
    }
    Vec4 position = picture.transform->position();
    if (position.x <= target) {
        position.x += speed * dt;
        picture.transform->SetPosition(position);
    }
    return position.x >= target;
}

void Slide(const Pictures& pictures, float dt)
{
    ShowOnly(pictures, kWinning1, 1.0f);
    if (!SlideX(pictures[kWinning1], 0.0f, 20.0f, dt)) {
        return;
    }
    WinningAlpha -= 2.0f * dt;
    pictures[kWinning1].SetAlpha(Clamped(WinningAlpha));
    if (WinningAlpha <= 0.001f) {
        WinningPanel = 2;
        WinningAlpha = 1.0f;
    }
}

void SlideAndCrossFade(const Pictures& pictures, float dt)
{
    ShowOnly(pictures, kWinning2, Clamped(WinningAlpha));
    pictures[kWinning5].SetAlpha(Clamped(1.0f - WinningAlpha));
    if (!SlideX(pictures[kWinning2], 60.0f, 60.0f, dt)) {
        return;
    }
    if (WinningAlpha > 0.0f) {
        WinningAlpha -= 2.0f * dt;
    }
    // The fade value stays at or just below 0 for panel 3 to fade in from.
    if (WinningAlpha <= 0.0f) {
        WinningPanel = 3;
    }
}

void CrossFadeDropAndFade(const Pictures& pictures, float dt)
{
    ShowOnly(pictures, kWinning3, Clamped(WinningAlpha));
    pictures[kWinning5].SetAlpha(Clamped(1.0f - WinningAlpha));
    if (WinningAlpha < 1.0f) {
        WinningAlpha += 2.0f * dt;
    }
    bool dropped = true;
    if (Transform* transform = pictures[kWinning3].transform) {
        Vec4 position = transform->position();
        if (WinningAlpha >= 1.0f && position.y >= -50.0f) {
            position.y -= 60.0f * dt;
            transform->SetPosition(position);
        }
        dropped = position.y <= -50.0f;
    }
    if (dropped) {
        // Against the 2 x dt still added above: a net fade-out of 2 a second.
        pictures[kWinning5].SetAlpha(0.0f);
        WinningAlpha -= 4.0f * dt;
    }
    if (WinningAlpha <= 0.0f) {
        WinningMusicStart = false;
        WinningMusicEnd = true;
        WinningPanel = 4;
    }
}

void Hold(const Pictures& pictures, float dt)
{
    ShowOnly(pictures, kWinning4, 1.0f);
    // Used up on the first win: later wins pass straight through.
    if (WinningHold > 0.0f) {
        WinningHold -= dt;
        if (WinningHold > 0.0f) {
            return;
        }
    }
    WinningPanel = 5;
}

}  // namespace

SceneWinning::SceneWinning(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Winning.json";
}

void SceneWinning::Init()
{
    // The emitter layers take the camera level 4 left; it is reset after.
    Load();
    WinningPanel = 1;
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    graphics->SetCursorMode(GraphicsSystem::CursorMode::Normal);
    if (Camera* camera = graphics->camera.get()) {
        camera->position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
    }
}

void SceneWinning::Load()
{
    LoadAndPlaceEmitterLayers();
}

void SceneWinning::Exit()
{
    WinningPanel = 0;
    UnloadSceneFile();
}

void SceneWinning::PostMusic(AkStateID state)
{
    AK::SoundEngine::SetState(SoundIds::State::MusicGroup, state);
    AK::SoundEngine::PostEvent(SoundIds::Event::MusicStart, SoundIds::kListener);
}

void SceneWinning::Update(float dt)
{
    if (SceneEmitter) {
        SceneEmitter->SetLayerToMouse(0);
        SceneEmitter->SetLayerToMouse(1);
    }

    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    if (WinningMusicStart) {
        PostMusic(SoundIds::State::MusicLevel);
        WinningMusicStart = false;
    }
    if (WinningMusicEnd) {
        PostMusic(SoundIds::State::MusicMenu);
        WinningMusicEnd = false;
    }

    Pictures pictures;
    static constexpr std::array<const char*, kPictureCount> kNames = {"winning1", "winning2", "winning3", "winning4",
                                                                     "winning5"};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject* object = objectManager ? objectManager->FindObject(kNames[i]) : nullptr;
        if (object) {
            pictures[i].transform = object->GetComponent<Transform>(ComponentType::Transform);
            pictures[i].sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
        }
    }

    // One step per update: a step that ends leaves the next to the next frame.
    switch (WinningPanel) {
    case 1:
        Slide(pictures, dt);
        break;
    case 2:
        SlideAndCrossFade(pictures, dt);
        break;
    case 3:
        CrossFadeDropAndFade(pictures, dt);
        break;
    case 4:
        Hold(pictures, dt);
        break;
    default:
        // 5: the pictures keep their last alphas under the win screen.
        break;
    }
}
