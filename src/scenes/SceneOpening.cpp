/*
 * Plays the opening as a state machine: states 0 to 3 each move or stretch one panel and then fade
 * it, and state 4 asks for the menu. Update first posts pending music, then finds the panels by
 * name, then runs the current step. A step that ends raises the state and lets the loop run the
 * next one in the same frame. The panels share one alpha, so a step that hands over to another
 * panel must put it back to 1 first.
 */
#include "SceneOpening.h"

#include <algorithm>
#include <array>

#include "AudioSystem.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "SceneManager.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "Transform.h"

// Panel on show, 0 to 3, or 4 once the panels are done; other values make Update do nothing with
// the panels.
int OpeningState = 0;
float OpeningAlpha = 1.0f;
bool OpeningMusicStart = true;
bool OpeningMusicSwitch = false;

namespace {
struct Panel {
    Transform* transform = nullptr;
    Sprite* sprite = nullptr;
};

void SetAlpha(const Panel& panel, float alpha)
{
    if (panel.sprite) {
        panel.sprite->alpha = alpha;
    }
}

// The running alpha overshoots on the last fade step, for example 0.008 - 0.032 = -0.024, and the
// sprite must get 0 instead.
float Clamped(float alpha)
{
    return std::clamp(alpha, 0.0f, 1.0f);
}

// Panel alphas for the step that shows panel `shown`: every other panel hidden.
void ShowOnly(const std::array<Panel, 4>& panels, std::size_t shown, float alpha)
{
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SetAlpha(panels[i], i == shown ? alpha : 0.0f);
    }
}

// Half a second from fully shown to gone; true once the panel has faded out.
bool Fade(const Panel& panel, float dt)
{
    // With dt 0.016 each call takes off 0.032, so 31 calls leave 0.008 and the 32nd ends the fade.
    OpeningAlpha -= 2.0f * dt;
    SetAlpha(panel, Clamped(OpeningAlpha));
    // The small tolerance ends the fade even when rounding leaves the sum a hair above zero.
    return OpeningAlpha <= 0.001f;
}
}  // namespace

SceneOpening::SceneOpening(SceneManager* owner, int sceneIndex)
    : Scene(owner, sceneIndex),
      engine(Engine::GetInstance()),
      input(engine->GetSystem<Input>(SystemType::Input)),
      objectManager(engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager))
{
    sceneFile = "../data/Scene_Opening.json";
}

void SceneOpening::Init()
{
    Load();
    OpeningState = 0;
}

void SceneOpening::Load()
{
    LoadScene(sceneFile);
}

void SceneOpening::Exit()
{
    UnloadScene(sceneFile);
}

void SceneOpening::PostMusic(AkStateID state)
{
    // The state must be chosen before the event that starts the music.
    AK::SoundEngine::SetState(SoundIds::State::MusicGroup, state);
    AK::SoundEngine::PostEvent(SoundIds::Event::MusicStart, SoundIds::kListener);
}

void SceneOpening::Update(float dt)
{
    audioSystem = Engine::GetInstance()->GetSystem<AudioSystem>(SystemType::AudioSystem);
    if (OpeningMusicStart) {
        PostMusic(SoundIds::State::MusicMenu);
        OpeningMusicStart = false;
    }
    // Armed at the end of step 2, after this point in the update, so the level music goes out one
    // update later unless step 4 has cleared the flag by then.
    if (OpeningMusicSwitch) {
        PostMusic(SoundIds::State::MusicLevel);
        OpeningMusicSwitch = false;
    }

    // Rebuilt on each update, so no component pointer is kept across frames; a panel not found
    // keeps its null pointers.
    std::array<Panel, 4> panels;
    static constexpr std::array<const char*, 4> kNames = {"open1", "open2", "open3", "open4"};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        GameObject* object = objectManager ? objectManager->FindObject(kNames[i]) : nullptr;
        if (object) {
            panels[i].transform = object->GetComponent<Transform>(ComponentType::Transform);
            panels[i].sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
        }
    }

    // When a panel's fade ends the next step runs at once, in the same frame.
    // A panel that is missing (or has no Transform) is skipped as if it had ended.
    bool next = true;
    // The loop ends because a step sets next only when it also raises the state, which gives at
    // most five passes in one frame.
    while (next) {
        next = false;
        switch (OpeningState) {
        case 0: {
            const Panel& panel = panels[0];
            ShowOnly(panels, 0, 1.0f);
            bool ended = !panel.transform;
            if (panel.transform) {
                Vec4 position = panel.transform->position();
                if (position.x <= 0.0f) {
                    position.x += 20.0f * dt;
                    panel.transform->SetPosition(position);
                }
                // The fade is called only once the panel has arrived, so alpha stays untouched
                // during the slide. From x = -0.2 with dt 0.016 the panel lands at 0.12 and begins
                // to fade in that same frame.
                ended = position.x >= 0.0f && Fade(panel, dt);
            }
            if (ended) {
                OpeningAlpha = 1.0f;
                OpeningState = 1;
                next = true;
            }
            break;
        }
        case 1: {
            const Panel& panel = panels[1];
            ShowOnly(panels, 1, Clamped(OpeningAlpha));
            bool ended = !panel.transform;
            if (panel.transform) {
                Vec4 position = panel.transform->position();
                if (position.x <= 40.0f) {
                    position.x += 60.0f * dt;
                    panel.transform->SetPosition(position);
                }
                // Same pattern as the first panel, but three times as fast and with the stop at x
                // = 40; the last step may pass it by less than 60 * dt.
                ended = position.x >= 40.0f && Fade(panel, dt);
            }
            if (ended) {
                OpeningAlpha = 1.0f;
                OpeningState = 2;
                next = true;
            }
            break;
        }
        case 2: {
            const Panel& panel = panels[2];
            ShowOnly(panels, 2, Clamped(OpeningAlpha));
            bool ended = !panel.transform;
            if (panel.transform) {
                Vec4 position = panel.transform->position();
                if (position.y >= -30.0f) {
                    position.y -= 60.0f * dt;
                    panel.transform->SetPosition(position);
                }
                // This panel travels downwards, so both comparisons are reversed.
                ended = position.y <= -30.0f && Fade(panel, dt);
            }
            if (ended) {
                OpeningAlpha = 1.0f;
                OpeningMusicStart = false;
                OpeningMusicSwitch = true;
                OpeningState = 3;
                next = true;
            }
            break;
        }
        case 3: {
            const Panel& panel = panels[3];
            ShowOnly(panels, 3, Clamped(OpeningAlpha));
            bool ended = !panel.transform;
            if (panel.transform) {
                Vec4 scale = panel.transform->scale;
                // Width grows as fast as height shrinks, so their sum stays constant, and both
                // stop when x reaches 1000. The fade also needs y at -700 or below, so the
                // starting x and y must add up to about 300 or less: 300 and 0 become 1000 and
                // -700 after seven seconds.
                if (scale.x < 1000.0f) {
                    scale.x += 100.0f * dt;
                    scale.y -= 100.0f * dt;
                    panel.transform->scale = scale;
                }
                ended = scale.x >= 1000.0f && scale.y <= -700.0f && Fade(panel, dt);
            }
            if (ended) {
                OpeningState = 4;
                next = true;
            }
            break;
        }
        case 4:
            // Music still waiting is dropped here, so the opening posts nothing more once the menu
            // has been asked for.
            OpeningMusicStart = false;
            OpeningMusicSwitch = false;
            if (manager) {
                // The state stays at 4, so the request is repeated on each update until the scene
                // is left; the manager refuses repeats during the switch.
                manager->RequestScene(kMenuScene);
            }
            break;
        default:
            break;
        }
    }
}
