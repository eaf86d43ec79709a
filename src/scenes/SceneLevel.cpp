/*
 * Runs a level the player crosses by walking right. Each update handles the leave and debug keys,
 * moves the camera on when the player nears the right edge, holds him inside the view, advances
 * the moon clock and decorates a newly entered zone, then sets the spell icons, the music and the
 * shop banner. The SceneLevel globals carry the state between these steps: WalkOff raises the zone
 * number, and its mismatch with the decorated zone triggers DecorateZone. A step whose object or
 * component is missing skips that part.
 */
#include "SceneLevel.h"

#include <cmath>
#include <cstdint>

#include "AkSoundEngine.h"
#include "Animation.h"
#include "AudioSystem.h"
#include "Camera.h"
#include "Collider.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "KeyState.h"
#include "ParticleEmitter.h"
#include "PlayerBehavior.h"
#include "Random.h"
#include "SceneManager.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "Transform.h"
#include "VirtualKeys.h"

int SceneLevelZone = 0;
int SceneLevelDecoratedZone = -1;
float SceneLevelMoonTime = 240.0f;
bool SceneLevelShopSlide = false;
int SceneLevelSelectedIcon = 0;
bool SceneLevelMusicPending = true;
int SceneLevelMusicLayer = 0;
bool SceneLevelLayerCuePending = true;

namespace {

constexpr int kSplashScene = 0;
constexpr int kThisScene = 1;
constexpr int kMenuScene = 2;
constexpr int kShopScene = 6;
constexpr int kGameOverScene = 7;

constexpr int kKeyFlame = 'F';
constexpr int kKeyEyes = '7';
constexpr int kKeyGameOver = 'E';
constexpr int kKeyShop = 'L';
constexpr int kEyesPerPress = 5;

constexpr float kTopMargin = 48.0f;
constexpr int kAreaTiles = 13;
constexpr float kBannerStep = 0.01f;  // clip units an update, not scaled by dt

// Normal icons are cells 0 to 3, highlighted ones 4 to 7.
constexpr const char* kIconNames[] = {"UI_lightspell_icon", "UI_firespell_icon", "UI_waterspell_icon",
                                      "UI_electricspell_icon"};
// By SceneLevelSelectedIcon (0 light, 1 fire, 2 water, 3 electric), the frame of each icon above.
constexpr int kIconFrames[4][4] = {{4, 2, 3, 1}, {0, 6, 3, 1}, {0, 2, 7, 1}, {0, 2, 3, 5}};

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
}

Sprite* SpriteOf(const GameObject* object)
{
    return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
}

Collider* ColliderOf(const GameObject* object)
{
    return object ? object->GetComponent<Collider>(ComponentType::Collider) : nullptr;
}

// Read at every use: the graphics system goes before the scenes at shutdown.
Camera* CurrentCamera()
{
    return GraphicsSystem::GetInstance()->camera.get();
}

// A missing collider counts as no contact, so callers need no null checks of their own.
bool Touch(const Collider* a, const Collider* b)
{
    return a && b && a->IsColliding(b);
}

void Shift(GameObject* object, float dx, float dy)
{
    if (Transform* transform = TransformOf(object)) {
        Vec4 position = transform->position();
        position.x += dx;
        position.y += dy;
        transform->SetPosition(position);
    }
}

// Keeps z, and sets w to 1 so the value stays a point in homogeneous coordinates.
void Place(GameObject* object, float x, float y)
{
    if (Transform* transform = TransformOf(object)) {
        Vec4 position = transform->position();
        position.x = x;
        position.y = y;
        position.w = 1.0f;
        transform->SetPosition(position);
    }
}

// One piece's numbers, drawn in the order y, x, choice.
struct PieceDraw {
    float x;
    float y;
    int choice;
};

// With a non-negative Rand(), the upper ends are left out: a tree drawn with columnX 1368 lands at
// x 1368 to 1567 and y -600 to -201, with a choice of 0 to 5.
PieceDraw DrawPiece(std::int64_t columnX, int xRange, int yRange, int yBase, int choices, int choiceBase)
{
    PieceDraw d{};
    // Separate statements fix the order of the Rand() calls; swapping them would change the layout
    // for the same random sequence.
    d.y = static_cast<float>(Rand() % yRange + yBase);
    // Whole units, exact before they become floats however far the zones go.
    d.x = static_cast<float>(columnX + Rand() % xRange);
    d.choice = Rand() % choices + choiceBase;
    return d;
}

}  // namespace

// In zone 3 the look is 1, so choices up to 2 give frame 1 and higher ones give frame 4.
void PlaceZoneTree(GameObject* object, int choice, float x, float y)
{
    Place(object, x, y);
    if (Sprite* sprite = SpriteOf(object)) {
        const int look = SceneLevel::LookOf(SceneLevelZone);
        sprite->frame = choice > 2 ? look + 3 : look;
    }
}

// Each look has three frames in a row: zone 5 has look 2, so choice 7 gives frame 3 * 2 + 1 = 7.
void PlaceZoneRock(GameObject* object, int choice, float x, float y)
{
    Place(object, x, y);
    if (Sprite* sprite = SpriteOf(object)) {
        sprite->frame = 3 * SceneLevel::LookOf(SceneLevelZone) + choice % 3;
    }
}

SceneLevel::SceneLevel(SceneManager* owner, int sceneIndex) : Scene(owner, sceneIndex)
{
    sceneFile = "../data/Scene_Level.json";
    FindSystems();
}

void SceneLevel::FindSystems()
{
    engine = Engine::GetInstance();
    input = engine->GetSystem<Input>(SystemType::Input);
    objectManager = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
}

// Walks down the bounds and counts those the time does not exceed. The test is strict: 240 seconds
// give frame 0, exactly 210 give frame 1, 100 give frame 4, and 10 or less pass all seven bounds
// and give frame 7.
int SceneLevel::MoonFrameFor(float timeLeft)
{
    static constexpr float kAbove[] = {210.0f, 190.0f, 130.0f, 100.0f, 70.0f, 40.0f, 10.0f};
    int frame = 0;
    for (const float bound : kAbove) {
        if (timeLeft > bound) {
            return frame;
        }
        ++frame;
    }
    return frame;
}

int SceneLevel::LookOf(int zone)
{
    return zone <= 2 ? 0 : (zone <= 4 ? 1 : 2);
}

// Without an input system every key reads as up, so no key action fires.
int SceneLevel::Key(int virtualKey) const
{
    return input ? input->GetKey(virtualKey) : KeyState::Up;
}

void SceneLevel::Init()
{
    // Systems made after this scene (tests, a restarted engine) are found here.
    FindSystems();
    SceneLevelShopSlide = false;
    Load();
    if (Camera* camera = CurrentCamera()) {
        // A revisit would otherwise start with the camera where the last walk left it, while the
        // zone number restarts at 0.
        camera->position = Vec4{352.0f, -380.0f, 0.0f, 1.0f};
        camera->right = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
        camera->up = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    }
    // Without a player behaviour there is no player to set up, walk off or
    // keep in view; the rest of the scene runs as usual.
    player = objectManager ? objectManager->FindObject("player") : nullptr;
    auto* behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
    if (behavior) {
        behavior->StartLevel();
    } else {
        player = nullptr;
    }
}

void SceneLevel::Load()
{
    LoadAndPlaceEmitterLayers();
    // Zone numbers start at 0, so -1 makes the first full update see a mismatch and decorate zone
    // 0.
    SceneLevelDecoratedZone = -1;
    SceneLevelZone = 0;
    if (objectManager) {
        GameObject* rock = objectManager->FindObject("rock10");
        if (Touch(ColliderOf(rock), ColliderOf(objectManager->FindObject("tree")))) {
            Shift(rock, 100.0f, 100.0f);
        }
    }
}

void SceneLevel::Exit()
{
    UnloadSceneFile();
}

void SceneLevel::Update(float dt)
{
    // Done before the key check, so both layers follow the mouse even in an update that SPACE cuts
    // short.
    if (SceneEmitter) {
        SceneEmitter->SetLayerToMouse(0);
        SceneEmitter->SetLayerToMouse(1);
    }
    if (DevelopmentKeys()) {
        return;
    }
    audioSystem = engine->GetSystem<AudioSystem>(SystemType::AudioSystem);
    Camera* camera = CurrentCamera();
    // WalkOff comes first, so the view limits are taken from the camera as it stands after a zone
    // change.
    WalkOff(camera);
    KeepPlayerInView(camera);
    SceneKeys();
    RunMoonClock(dt);
    // Runs after WalkOff so that a zone entered in this update gets its decoration at once. The
    // number is recorded at the end of Update, which keeps the zone from being decorated again.
    if (SceneLevelZone != SceneLevelDecoratedZone) {
        DecorateZone();
    }
    if (Key(kKeyShop) == KeyState::Held) {
        SceneLevelShopSlide = true;
    }
    ShowSpellIcons();
    PlayMusic();
    SlideShopBanner();
    SceneLevelDecoratedZone = SceneLevelZone;
}

bool SceneLevel::DevelopmentKeys()
{
    // SPACE also dashes; here it leaves, and nothing else of the scene runs.
    if (Key(platform::VK_SPACE) == KeyState::Released) {
        if (manager) {
            manager->RequestScene(kSplashScene);
        }
        return true;
    }
    if (Key(kKeyFlame) == KeyState::Released && SceneEmitter && SceneEmitter->HasLayer(0)) {
        EmitterLayer& layer = SceneEmitter->layers[0];
        if (layer.isActive) {
            layer.particles.clear();
        }
        layer.isActive = !layer.isActive;
    }
    if (Key(kKeyEyes) == KeyState::Released && objectManager) {
        for (int i = 0; i < kEyesPerPress; ++i) {
            objectManager->CreateObject("eye_object");
        }
    }
    return false;
}

void SceneLevel::WalkOff(Camera* camera) const
{
    const Transform* transform = TransformOf(player);
    const Transform* tiles = objectManager ? TransformOf(objectManager->FindObject("tilemap")) : nullptr;
    if (!transform || !camera || !tiles) {
        return;
    }
    // Nothing to clear first: the player may always walk on.
    const float edge = camera->position.x + camera->width / 2.0f - tiles->scale.x;
    // The threshold lies one tile scale inside the right edge: with camera x 352, width 1280 and
    // tile scale 64 it is 928, so a player of scale 50 triggers it from x 978. The absolute value
    // gives a mirrored player, with negative scale.x, the same threshold.
    if (transform->position().x - std::fabs(transform->scale.x) >= edge) {
        // For a tile scale of 64 the step is 64 * 1.5 * 13 = 1248.
        camera->Move(tiles->scale.x * 1.5f * static_cast<float>(kAreaTiles));
        ++SceneLevelZone;
    }
}

void SceneLevel::KeepPlayerInView(const Camera* camera) const
{
    Transform* transform = TransformOf(player);
    if (!transform || !camera) {
        return;
    }
    // No right-hand limit: walking off to the right is the way on.
    const Vec4 p = transform->position();
    const float halfW = camera->width / 2.0f;
    const float halfH = camera->height / 2.0f;
    // With camera y -380 and height 720, y may run from -740 to -68, the top being lowered by the
    // margin. Crossing any limit restores the whole previous position, so movement along the other
    // axis is undone too.
    if (p.y < camera->position.y - halfH || p.y > camera->position.y + halfH - kTopMargin ||
        p.x < camera->position.x - halfW) {
        transform->SetPosition(transform->previousPosition);
    }
}

// When several of these keys go down in one update, the first accepted request wins, because the
// manager refuses further ones once a fade-out has begun.
void SceneLevel::SceneKeys()
{
    if (Key(platform::VK_OEM_MINUS) == KeyState::Pressed) {
        // Destroyed even when the restart is refused: the scene then runs on without him.
        if (player) {
            DestroyObject("player");
        }
        if (manager) {
            manager->RequestScene(kThisScene);
        }
    }
    if (Key(platform::VK_OEM_PLUS) == KeyState::Pressed && manager) {
        manager->RequestScene(kMenuScene);
    }
    if (Key(kKeyGameOver) == KeyState::Pressed && manager) {
        manager->RequestScene(kGameOverScene);
    }
}

void SceneLevel::RunMoonClock(float dt) const
{
    // It may end a little below 0, and stays there.
    if (SceneLevelMoonTime > 0.0f) {
        SceneLevelMoonTime -= dt;
    }
    if (Sprite* sprite = objectManager ? SpriteOf(objectManager->FindObject("UI_moontimer")) : nullptr) {
        sprite->frame = MoonFrameFor(SceneLevelMoonTime);
    }
}

// Adds up to one tree, one rock and two grass patches to each of four columns. Zone 2 starts at 2
// * 1368 = 2736, so its columns begin at 2736, 3066, 3396 and 3726.
void SceneLevel::DecorateZone() const
{
    if (!objectManager) {
        return;
    }
    // A piece that cannot be created draws no numbers; one that is created
    // draws all of its own, whatever parts it lacks.
    const std::int64_t zoneX = std::int64_t{SceneLevelZone} * kZoneStride;
    for (int m = 0; m < kColumns; ++m) {
        // Both products are taken in 64 bits, so a high zone number cannot overflow an int.
        const std::int64_t columnX = zoneX + std::int64_t{m} * kColumnGap;

        const Collider* treeCollider = nullptr;
        if (GameObject* tree = objectManager->CreateObject("tree")) {
            const PieceDraw d = DrawPiece(columnX, 200, 400, -600, 6, 0);
            PlaceZoneTree(tree, d.choice, d.x, d.y);
            treeCollider = ColliderOf(tree);
        }

        const Collider* rockCollider = nullptr;
        if (GameObject* rock = objectManager->CreateObject("rock10")) {
            const PieceDraw d = DrawPiece(columnX, 300, 500, -700, 9, 0);
            PlaceZoneRock(rock, d.choice, d.x, d.y);
            rockCollider = ColliderOf(rock);
            if (Touch(rockCollider, treeCollider)) {
                Shift(rock, 100.0f, -100.0f);
            }
        }

        for (int g = 0; g < 2; ++g) {
            GameObject* grass = objectManager->CreateObject("movinggrass1");
            if (!grass) {
                continue;
            }
            const PieceDraw d = DrawPiece(columnX, 100, 400, -600, 6, 1);
            PlaceZoneTree(grass, d.choice, d.x, d.y);
            const Collider* collider = ColliderOf(grass);
            if (Touch(collider, treeCollider) || Touch(collider, rockCollider)) {
                Shift(grass, 100.0f, 100.0f);
            }
            // The patches sway out of step. Compared unsigned, so a negative
            // end takes any start.
            const unsigned int n = static_cast<unsigned int>(Rand() % 6 + 1);
            if (auto* animation = grass->GetComponent<Animation>(ComponentType::Animation)) {
                // With frameEnd 4, draws of 1 to 4 become the start frame and 5 or 6 leave it
                // alone; a frameEnd of -1 converts to the largest unsigned value and lets every
                // draw through.
                if (n <= static_cast<unsigned int>(animation->frameEnd)) {
                    animation->frameStart = static_cast<int>(n);
                }
            }
        }
    }
}

void SceneLevel::ShowSpellIcons() const
{
    // Held keys, the later one winning: K is tested last.
    if (Key('U') == KeyState::Held) {
        SceneLevelSelectedIcon = 0;
    }
    if (Key('I') == KeyState::Held) {
        SceneLevelSelectedIcon = 1;
    }
    if (Key('J') == KeyState::Held) {
        SceneLevelSelectedIcon = 3;
    }
    if (Key('K') == KeyState::Held) {
        SceneLevelSelectedIcon = 2;
    }
    if (!objectManager || SceneLevelSelectedIcon < 0 || SceneLevelSelectedIcon > 3) {
        return;
    }
    // Set every update, over what the icons' own behaviours showed.
    const int(&frames)[4] = kIconFrames[SceneLevelSelectedIcon];
    // For selection 1 the row is 0, 6, 3, 1: the fire icon moves from cell 2 to its highlighted
    // cell 6 and the others keep their normal cells.
    for (int i = 0; i < 4; ++i) {
        if (Sprite* sprite = SpriteOf(objectManager->FindObject(kIconNames[i]))) {
            sprite->frame = frames[i];
        }
    }
}

void SceneLevel::PlayMusic() const
{
    const AkGameObjectID listener = audioSystem ? audioSystem->listener : SoundIds::kListener;
    AK::SoundEngine::SetState(SoundIds::State::MusicGroup, SoundIds::State::MusicLevel);
    // The flag is cleared after one post, so revisiting the scene does not post the start event a
    // second time.
    if (SceneLevelMusicPending) {
        AK::SoundEngine::PostEvent(SoundIds::Event::MusicStart, listener);
        SceneLevelMusicPending = false;
    }
    // Either key posts the layer event again, changed layer or not.
    if (Key(platform::VK_OEM_1) == KeyState::Released) {
        SceneLevelMusicLayer = 0;
        SceneLevelLayerCuePending = true;
    }
    if (Key(platform::VK_OEM_7) == KeyState::Released) {
        SceneLevelMusicLayer = 1;
        SceneLevelLayerCuePending = true;
    }
    AK::SoundEngine::SetState(SoundIds::State::LayerGroup, SceneLevelMusicLayer == 0 ? SoundIds::State::LayerStart
                                                                                    : SoundIds::State::LayerAlternate);
    if (SceneLevelLayerCuePending) {
        AK::SoundEngine::PostEvent(SoundIds::Event::MusicSecondLayer, listener);
        SceneLevelLayerCuePending = false;
    }
}

void SceneLevel::SlideShopBanner() const
{
    Transform* banner = objectManager ? TransformOf(objectManager->FindObject("UI_shop")) : nullptr;
    if (!banner) {
        return;
    }
    Vec4 position = banner->position();
    // The slide is counted in updates, not seconds: from x 2.0 the banner needs about 200 of them
    // to reach 0.
    if (SceneLevelShopSlide && position.x > 0.0f) {
        position.x -= kBannerStep;
    }
    banner->SetPosition(position);
    // Asked every update until the switch begins: a refused request comes again.
    if (position.x <= 0.0f && manager) {
        // The position alone decides: a banner already at or left of 0 asks for the shop without
        // the L key.
        manager->RequestScene(kShopScene);
    }
}
