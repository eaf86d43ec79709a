/*
 * Holds what the levels share, from entry to exit. EnterLevel loads the scene, resets the camera
 * and finds the player, then SetupLevel builds the waves, scenery and HUD. Each update moves the
 * shop banner, holds the player inside the view and tries to advance. The waves' areaCleared flag
 * links these steps: it opens the right border and lets AdvanceArea move the camera. After the
 * last wave AdvanceArea starts the banner instead of new waves, and the banner's arrival requests
 * the shop.
 */
#include "SceneReference.h"

#include <cmath>

#include "AreaDecor.h"
#include "AudioSystem.h"
#include "Camera.h"
#include "DesignJson.h"
#include "EnemyWaves.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "PlayerBehavior.h"
#include "SceneManager.h"
#include "SoundIds.h"
#include "Transform.h"
#include "UIMoonTimerBehavior.h"
#include "UIMoveIndicator.h"
#include "VirtualKeys.h"

int CurrentLevel = 1;
int LastUpdatedLevel = -1;
bool LevelComplete = false;
bool Level1MusicPending = true;
bool Level4MusicPending = true;

namespace {
constexpr int kShopScene = 6;
constexpr int kKeyF2 = platform::VK_F1 + 1;
constexpr int kReleased = 3;
constexpr float kBannerSpeed = 0.7f;  // clip units a second
// Strip below the top edge of the view that the player may not enter.
constexpr float kTopMargin = 48.0f;
constexpr int kAreaTiles = 13;

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}
}  // namespace

SceneReference::SceneReference(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex) {}

SceneReference::~SceneReference() = default;

Camera* SceneReference::CurrentCamera()
{
    return GraphicsSystem::GetInstance()->camera.get();
}

void SceneReference::EnterLevel(int level, const std::string& rulesFile, int theme, DecorCounts counts)
{
    Engine* engine = Engine::GetInstance();
    input = engine->GetSystem<Input>(SystemType::Input);
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    audioSystem = engine->GetSystem<AudioSystem>(SystemType::AudioSystem);

    // The layers take the camera of the scene before: Load comes first.
    Load();
    if (Camera* camera = CurrentCamera()) {
        // The camera belongs to the graphics system and outlives scenes, so the position and axes
        // left by the previous one are overwritten.
        camera->position = Vec4{352.0f, -380.0f, 0.0f, 1.0f};
        camera->right = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
        camera->up = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    }

    // Without a player behaviour the level has nothing to run for: it shows
    // what its file placed and skips the waves, decoration and HUD.
    player = objectManager ? objectManager->FindObject("player") : nullptr;
    auto* behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
    if (!behavior) {
        // A player object without the behaviour is dropped too, so the border and area steps find
        // no transform and return early.
        player = nullptr;
    } else {
        behavior->StartLevel();
    }
    // Must precede SetupLevel, which copies the level number into the decoration.
    CurrentLevel = level;
    if (player) {
        SetupLevel(rulesFile, theme, counts);
    }
}

void SceneReference::SetupLevel(const std::string& rulesFile, int theme, DecorCounts counts)
{
    if (!objectManager) {
        return;
    }
    waves = std::make_unique<EnemyWaves>(objectManager, input);
    // If the rules can't be loaded, the waves keep the values they were constructed with.
    if (const auto rules = LoadDesignJson(rulesFile)) {
        waves->Read(*rules);
    }

    areaDecor = std::make_unique<AreaDecor>();
    areaDecor->theme = theme;
    areaDecor->treeCount = counts.trees;
    areaDecor->rockCount = counts.rocks;
    areaDecor->grassCount = counts.grass;
    areaDecor->level = CurrentLevel;
    areaDecor->objectManager = objectManager;
    areaDecor->camera = CurrentCamera();
    // Without a camera nothing is placed now, but the settings stay ready for AdvanceArea to use
    // in later areas.
    if (areaDecor->camera) {
        PlaceAreaDecor(areaDecor.get());
    }

    // The banner's pointer is kept because SlideBanner moves it; the HUD objects created below are
    // not tracked here.
    shopBanner = objectManager->CreateObject("UI_shop");
    shopSlide = false;
    for (const char* name :
         {"UI_waterspell_icon", "UI_firespell_icon", "UI_lightspell_icon", "UI_electricspell_icon", "UI_moontimer"}) {
        objectManager->CreateObject(name);
    }
    waves->Start();
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);
}

void SceneReference::TrailCursor()
{
    if (SceneEmitter) {
        SceneEmitter->SetLayerToMouse(0);
        SceneEmitter->SetLayerToMouse(1);
    }
}

void SceneReference::PostMusic() const
{
    const AkGameObjectID listener = audioSystem ? audioSystem->listener : SoundIds::kListener;
    AK::SoundEngine::PostEvent(SoundIds::Event::MusicStart, listener);
}

void SceneReference::Update(float dt)
{
    // A shortcut to the shop that doesn't wait for the waves.
    if (input && input->GetKey(kKeyF2) == kReleased && manager) {
        manager->RequestScene(kShopScene);
    }
    SlideBanner(dt);
    KeepPlayerInView();
    AdvanceArea();
    LastUpdatedLevel = CurrentLevel;
}

void SceneReference::SlideBanner(float dt)
{
    if (!shopSlide) {
        return;
    }
    Transform* banner = TransformOf(shopBanner);
    if (!banner) {
        // No banner to watch: the shop follows at once.
        shopSlide = false;
        if (manager) {
            manager->RequestScene(kShopScene);
        }
        return;
    }
    Vec4 position = banner->position();
    if (position.x > 0.0f) {
        // At 0.7 units a second a banner starting at x = 1.4 needs two seconds to arrive.
        position.x -= kBannerSpeed * dt;
    }
    if (position.x <= 0.0f) {
        // Lowered on arrival, so the banner asks for the shop once and not on each later frame.
        shopSlide = false;
        if (manager) {
            manager->RequestScene(kShopScene);
        }
    } else {
        banner->SetPosition(position);
    }
}

void SceneReference::KeepPlayerInView() const
{
    Transform* transform = TransformOf(player);
    const Camera* camera = CurrentCamera();
    if (!transform || !camera || !waves) {
        return;
    }
    const Vec4 p = transform->position();
    const float cx = camera->position.x;
    const float cy = camera->position.y;
    const float halfW = camera->width / 2.0f;
    const float halfH = camera->height / 2.0f;
    // The right border holds only until the area is cleared; after that the player must be able to
    // walk out that way.
    if (!waves->areaCleared && p.x > cx + halfW) {
        transform->SetPosition(transform->previousPosition);
    }
    // These borders hold at all times. With the camera at y = -380 and a view 720 high, y may run
    // from -740 to -68. Stepping back restores the whole previous position, so movement along the
    // other axis is undone as well.
    if (p.y < cy - halfH || p.y > cy + halfH - kTopMargin || p.x < cx - halfW) {
        transform->SetPosition(transform->previousPosition);
    }
}

void SceneReference::AdvanceArea()
{
    if (!waves || !waves->areaCleared || !objectManager) {
        return;
    }
    // Level 1 uses the plain name and later levels append their number, as in tilemap2.
    const std::string tileName = CurrentLevel <= 1 ? "tilemap" : "tilemap" + std::to_string(CurrentLevel);
    const Transform* tiles = TransformOf(objectManager->FindObject(tileName));
    const Transform* transform = TransformOf(player);
    Camera* camera = CurrentCamera();
    if (!transform || !camera || !tiles) {
        return;
    }
    // One tile short of the right edge of the view: camera x 352, width 1280 and tile width 64
    // give 928.
    const float edge = camera->position.x + camera->width / 2.0f - tiles->scale.x;
    // The player's x less its scale must reach the edge, so a scale of 50 needs x = 978. The
    // absolute value makes a negative x scale count by its size.
    if (transform->position().x - std::fabs(transform->scale.x) < edge) {
        return;
    }

    MoonTimeLeft += MoonTimeGain;
    if (MoonTimeLeft > MoonTimeMax) {
        MoonTimeLeft = MoonTimeMax;
    }
    // Cleared at once, so the time bonus and the camera move happen once per cleared area.
    waves->areaCleared = false;
    if (waves->moveIndicator) {
        waves->moveIndicator->show = false;
    }
    // An area step is 13 tiles at 1.5 times the tile scale: a scale of 64 gives 1248.
    const float distance = tiles->scale.x * 1.5f * static_cast<float>(kAreaTiles);
    // After the last wave the camera still moves on, but the waves stay inactive and no new
    // scenery is placed.
    if (waves->waveCount == waves->wavesPerLevel) {
        LevelComplete = true;
        camera->Move(distance);
        shopSlide = true;
        return;
    }
    waves->active = true;
    waves->restLeft = waves->restTimer;
    camera->Move(distance);
    if (areaDecor) {
        // Scenery follows the camera move, so it is placed with the camera already at the new
        // area.
        areaDecor->camera = camera;
        PlaceAreaDecor(areaDecor.get());
    }
}

void SceneReference::Unload()
{
    // The waves go before the scene's objects are unloaded; the decoration record stays until the
    // next SetupLevel replaces it.
    waves.reset();
    UnloadSceneFile();
}

void SceneReference::Exit()
{
    Unload();
}
