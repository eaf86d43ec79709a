// The mage in the shooting range, end to end: a copy of the shipped game whose
// range holds the player, the green-level emitter and one enemy target; the
// real start-up and frame loop in a real window on a fixed clock, keys and the
// mouse injected through the platform layer, and what a player would see and
// hear read back: states, positions, spells, hits, bursts, sounds and pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AkCallRecorder.h"
#include "Behavior.h"
#include "Camera.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "Enemy.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "JsonFile.h"
#include "JsonRead.h"
#include "KeyState.h"
#include "ObjectLayer.h"
#include "ParticleEmitter.h"
#include "Physics.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "FramePixels.h"
#include "SceneManager.h"
#include "ShippedGame.h"
#include "SoundIds.h"
#include "Spell.h"
#include "Sprite.h"
#include "StdoutCapture.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "VirtualKeys.h"
#include "WindowTestSupport.h"

namespace {

constexpr std::int64_t kSixtiethOfASecond = 1'000'000'000 / 60;
constexpr int kShootingRange = 5;
constexpr int kTargetHealth = 10;
constexpr float kTargetX = 480.0f;
// Every frame lasts 16666 microseconds: the loop measures whole microseconds.
constexpr float kDt = 0.016666f;
constexpr float kWalkStep = 300.0f * kDt;  // MoveSpeed 300

// The range as the test plays it: the mage, the level's emitter and one
// enemy target to the right, in reach of both spells.
constexpr const char* kRangeScene = R"({"player": 0, "particleEmitter_greenLevel": 0, "target": 0})";

// The target stands level with where the shipped mage starts, so both spells
// fly straight into it.
std::string TargetFile(float y)
{
    return R"({
  "Tag": "ENEMY",
  "Transform": {"x": 480, "y": )" +
           std::to_string(y) + R"(, "rotation": 0, "scale-x": 60, "scale-y": 60},
  "Sprite": {"Alpha": 1},
  "Collider": {"Type": "Circle"}
})";
}

float ShippedPlayerStartY()
{
    const JsonFile player = JsonFile::Read(std::string(HEXFORGE_SOURCE_DIR) + "/game/data/player.json");
    return JsonRead::Float(JsonRead::FindObject(&player.document, "Transform"), "y");
}

// What the target went through on each spell that touched it.
struct Hit {
    std::int64_t frame;
    int spellElement;
    float spellDamage;
    bool dealt;
    int healthAfter;
};

// An enemy with nothing of its own but the element rule: it takes each spell's
// damage through Enemy::TakeSpellDamage, as every enemy's collision response does.
class TargetEnemy : public Behavior, public Enemy {
public:
    TargetEnemy(std::vector<Hit>* hitLog, const std::int64_t* clockFrame)
        : Behavior(0, 0), hits(hitLog), frame(clockFrame)
    {
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TargetEnemy>(*this); }
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject* other) override
    {
        if (!other || other->layer != ObjectLayer::Spell) {
            return;
        }
        const auto* spell = other->GetComponent<Spell>(ComponentType::Behavior);
        const bool dealt = TakeSpellDamage(health, other);
        hits->push_back({*frame, spell ? spell->element : -2, spell ? spell->damage : 0.0f, dealt, health});
    }

    int health = kTargetHealth;

private:
    std::vector<Hit>* hits;
    const std::int64_t* frame;
};

// The life of one "Spell" object as the frames after its creation showed it.
struct SpellTrack {
    std::int64_t created = -1;
    int kind = -1;    // its type in the first frame seen
    int element = -1;
    Vec4 velocity{};
    std::vector<float> xs;     // x per frame while live
    std::vector<float> ys;
    std::int64_t dying = -1;   // first frame seen dying
    int dyingLayer = 0;
    std::vector<int> dyingCells;  // the sheet cells shown while dying, each once
    float dyingAlpha = 0.0f;
    std::int64_t destroyed = -1;  // first frame it is marked destroyed
    std::int64_t removed = -1;    // first frame it is gone from the live list
};

// Pixels of one colour class in a world-space box, and where they lie.
struct ColourCount {
    int count = 0;
    float meanX = 0.0f;  // world units
    float meanY = 0.0f;
};

template <class Predicate>
ColourCount CountInBox(const FramePixels& frame, const Camera& camera, float left, float bottom, float right, float top,
                       Predicate matches)
{
    const float unitsPerPixelX = camera.width / static_cast<float>(frame.width);
    const float unitsPerPixelY = camera.height / static_cast<float>(frame.height);
    auto toPixelX = [&](float x) { return static_cast<int>((x - camera.position.x) / unitsPerPixelX + frame.width / 2.0f); };
    auto toPixelY = [&](float y) { return static_cast<int>((y - camera.position.y) / unitsPerPixelY + frame.height / 2.0f); };
    ColourCount result;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int py = std::max(0, toPixelY(bottom)); py < std::min(frame.height, toPixelY(top)); ++py) {
        for (int px = std::max(0, toPixelX(left)); px < std::min(frame.width, toPixelX(right)); ++px) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(px, py, r, g, b);
            if (matches(r, g, b)) {
                ++result.count;
                sumX += (px - frame.width / 2.0f) * unitsPerPixelX + camera.position.x;
                sumY += (py - frame.height / 2.0f) * unitsPerPixelY + camera.position.y;
            }
        }
    }
    if (result.count > 0) {
        result.meanX = static_cast<float>(sumX / result.count);
        result.meanY = static_cast<float>(sumY / result.count);
    }
    return result;
}

// Colour classes of the art: the mage's blue robe and hat, the skin of his
// face and hands, the wood of his staff, the light orb, the fireball.
bool Robe(int r, int g, int b) { return b >= 100 && b - r >= 60 && b - g >= 50; }
bool Skin(int r, int g, int b) { return r >= 200 && g >= 150 && g <= 215 && b >= 110 && b <= 180 && r > g && g > b; }
bool Wood(int r, int g, int b) { return r >= 100 && r <= 170 && g >= 60 && g <= 115 && b >= 20 && b <= 75 && r - b >= 50; }
bool LightOrb(int r, int g, int b) { return r >= 230 && g >= 210 && b >= 120; }
bool Fireball(int r, int g, int b) { return r >= 180 && g <= 150 && b <= 90; }
// Anything the clear colour (26, 26, 55) is not.
bool NotBackground(int r, int g, int b) { return std::abs(r - 26) + std::abs(g - 26) + std::abs(b - 55) > 24; }

// What one look at the frame with a spell in flight found.
struct FlightView {
    std::int64_t frame = -1;
    float playerX = 0.0f;
    float spellX = 0.0f;
    ColourCount robe;
    ColourCount skin;
    ColourCount wood;
    ColourCount spellColour;   // the spell's own colour in its box
    ColourCount aheadOfSpell;  // anything drawn between the spell and the target
};

FlightView LookAtFlight(GraphicsSystem& graphics, std::int64_t frame, const Transform& player, const Transform& spell,
                        bool (*spellColour)(int, int, int))
{
    const FramePixels pixels = ReadFrame(graphics);
    const Camera& camera = *graphics.camera;
    FlightView view;
    view.frame = frame;
    view.playerX = player.position().x;
    view.spellX = spell.position().x;
    // The mage's quad is 1.5 x 80 units across, centred on his position.
    const float px = player.position().x;
    const float py = player.position().y;
    view.robe = CountInBox(pixels, camera, px - 60, py - 60, px + 60, py + 60, Robe);
    view.skin = CountInBox(pixels, camera, px - 60, py - 60, px + 60, py + 60, Skin);
    view.wood = CountInBox(pixels, camera, px - 60, py - 60, px + 60, py + 60, Wood);
    const float sx = spell.position().x;
    const float sy = spell.position().y;
    view.spellColour = CountInBox(pixels, camera, sx - 15, sy - 15, sx + 15, sy + 15, spellColour);
    view.aheadOfSpell = CountInBox(pixels, camera, sx + 25, sy - 15, kTargetX - 60, sy + 15, NotBackground);
    if (const char* path = std::getenv("HEXFORGE_SCREENSHOT"); path && *path && spellColour == Fireball) {
        WriteScreenshot(pixels, path);
    }
    return view;
}

// One scripted input: at the end of frame `at` (so that the next poll sees it).
struct Action {
    std::int64_t at;
    enum { Down, Up } what;
    int key;
};

int StateOf(const GameObject* player)
{
    const auto* behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
    return behavior ? behavior->state : -1;
}

}  // namespace

TEST(PlayerEndToEnd, WalksDashesAndCastsLightAndFireAtAnEnemyInTheShootingRange)
{
    if (!CanOpenWindow()) {
        GTEST_SKIP() << "no display: the game does not start without its window";
    }
    TempGameTree tree;
    CopyShippedGame(tree);
    tree.Write("data/Scene_ShootingRange.json", kRangeScene);
    const float targetY = ShippedPlayerStartY();
    tree.Write("data/target.json", TargetFile(targetY));
    PlatformInput::Get().Reset();

    // Relative to the first frame after the range has faded in.
    const std::vector<Action> script = {
        {0, Action::Down, 'D'},
        {10, Action::Down, platform::VK_SPACE},
        {12, Action::Up, platform::VK_SPACE},
        {20, Action::Up, 'D'},
        {30, Action::Down, 'U'},
        {36, Action::Up, 'U'},
        {100, Action::Down, 'I'},
        {106, Action::Up, 'I'},
        // Clicks, which the mage does not answer.
        {40, Action::Down, platform::VK_LBUTTON},
        {42, Action::Up, platform::VK_LBUTTON},
        {110, Action::Down, platform::VK_RBUTTON},
        {113, Action::Up, platform::VK_RBUTTON},
    };
    constexpr std::int64_t kScriptFrames = 200;

    std::vector<Hit> hits;
    std::int64_t frameNow = -1;
    std::int64_t start = -1;  // first frame of the script
    std::vector<int> states;  // the player's state after every scripted frame
    std::vector<float> xs;
    std::vector<float> ys;
    std::map<GameObject*, SpellTrack> spells;
    std::vector<GameObject*> spellOrder;
    // Frames on which the hit-burst layers 8 (Light) and 9 (Fire) had particles.
    std::vector<std::int64_t> lightBurstFrames;
    std::vector<std::int64_t> fireBurstFrames;
    Vec4 lightBurstAt{};
    Vec4 fireBurstAt{};
    FlightView lightView;
    FlightView fireView;
    std::vector<int> selected;
    int dashChargesAfterDash = -1;
    TargetEnemy* target = nullptr;  // valid until shutdown
    int targetHealth = -1;
    // What the game's Input saw of the mouse.
    int cursorMoves = 0;
    int leftPresses = 0;
    int rightPresses = 0;
    Vec2 lastCursor{};
    // Failures inside the loop would print into the captured output; they are
    // collected here and reported after it.
    std::vector<std::string> problems;

    AkCallRecorder::Start();
    StdoutCapture capture;
    Engine* engine = Engine::GetInstance();
    engine->Init();
    auto* manager = engine->GetSystem<SceneManager>(SystemType::SceneManager);
    auto* objects = engine->GetSystem<GameObjectManager>(SystemType::GameObjectManager);
    const auto* input = engine->GetSystem<Input>(SystemType::Input);
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(graphics->IsReady());

    std::int64_t now = 0;
    FrameLoopOptions options;
    options.clock = [&now] { return now += kSixtiethOfASecond; };
    options.frameLimit = 60 * 60;  // a bound, should the range never come
    options.afterFrame = [&](std::int64_t frame) {
        frameNow = frame + 1;  // the frame the collision handlers of the next update run in
        if (frame == 0) {
            // The shipped list starts with the splash; the range is scene 5.
            manager->RequestScene(kShootingRange);
            return;
        }
        const int index = manager->current ? manager->current->index : -1;
        if (index != kShootingRange) {
            return;
        }
        if (!target) {
            // The range's first frame: the target gets its behaviour.
            GameObject* object = objects->FindObject("target");
            if (!object) {
                problems.push_back("no target in the range");
                engine->running = false;
                return;
            }
            target = static_cast<TargetEnemy*>(
                object->AddComponent(std::make_unique<TargetEnemy>(&hits, &frameNow)));
        }
        if (start < 0) {
            if (manager->fadingIn) {
                return;
            }
            start = frame;
            // The level emitter's ambient motes drift over the first area of a
            // level, which the range's view overlaps; here they would only be
            // counted as something drawn between the spell and the target.
            if (SceneEmitter) {
                for (int layer = 3; layer <= 5 && SceneEmitter->HasLayer(layer); ++layer) {
                    SceneEmitter->layers[static_cast<std::size_t>(layer)].isActive = false;
                    SceneEmitter->layers[static_cast<std::size_t>(layer)].particles.clear();
                }
            }
        }
        const std::int64_t k = frame - start;
        GameObject* player = objects->FindObject("player");
        if (!player) {
            problems.push_back("no player in frame " + std::to_string(k));
            engine->running = false;
            return;
        }
        const auto* playerTransform = player->GetComponent<Transform>(ComponentType::Transform);
        states.push_back(StateOf(player));
        xs.push_back(playerTransform->position().x);
        ys.push_back(playerTransform->position().y);
        selected.push_back(SelectedSpell);
        targetHealth = target->health;
        if (states.back() == PlayerState::Dash) {
            dashChargesAfterDash = DashCharges;
        }
        if (k > 0 && !(input->mousePosition.x == lastCursor.x && input->mousePosition.y == lastCursor.y)) {
            ++cursorMoves;
        }
        lastCursor = input->mousePosition;
        leftPresses += input->GetKey(platform::VK_LBUTTON) == KeyState::Pressed ? 1 : 0;
        rightPresses += input->GetKey(platform::VK_RBUTTON) == KeyState::Pressed ? 1 : 0;

        // Spells: every live "Spell" object, and those that left the list.
        std::map<GameObject*, bool> live;
        for (GameObject* object : objects->objects) {
            if (object->name != "Spell") {
                continue;
            }
            live[object] = true;
            const auto* spell = object->GetComponent<Spell>(ComponentType::Behavior);
            const auto* transform = object->GetComponent<Transform>(ComponentType::Transform);
            const auto* physics = object->GetComponent<Physics>(ComponentType::Physics);
            const auto* sprite = object->GetComponent<Sprite>(ComponentType::Sprite);
            if (!spell || !transform || !physics || !sprite) {
                problems.push_back("a Spell object without its components in frame " + std::to_string(k));
                continue;
            }
            SpellTrack& track = spells[object];
            if (track.created < 0) {
                track.created = k;
                track.kind = spell->type;
                track.element = spell->element;
                track.velocity = physics->velocity;
                spellOrder.push_back(object);
            }
            track.xs.push_back(transform->position().x);
            track.ys.push_back(transform->position().y);
            if (spell->type == SpellType::Dying && track.dying < 0) {
                track.dying = k;
                track.dyingLayer = object->layer;
                track.dyingAlpha = sprite->alpha;
            }
            if (spell->type == SpellType::Dying &&
                (track.dyingCells.empty() || track.dyingCells.back() != sprite->frame)) {
                track.dyingCells.push_back(sprite->frame);
            }
            if (object->destroyed && track.destroyed < 0) {
                track.destroyed = k;
            }
            // A look at each kind in mid-flight, halfway to the target, on a
            // frame that draws the mage whole: the dash's invulnerability may
            // still blink him at half opacity.
            const auto* playerSprite = player->GetComponent<Sprite>(ComponentType::Sprite);
            const bool mageOpaque = playerSprite && playerSprite->alpha == 1.0f;
            if (spell->state == 0 && mageOpaque &&
                transform->position().x > (playerTransform->position().x + kTargetX) / 2.0f) {
                if (spell->type == SpellType::Light && lightView.frame < 0) {
                    lightView = LookAtFlight(*graphics, k, *playerTransform, *transform, LightOrb);
                } else if (spell->type == SpellType::Fire && fireView.frame < 0) {
                    fireView = LookAtFlight(*graphics, k, *playerTransform, *transform, Fireball);
                }
            }
        }
        for (auto& [object, track] : spells) {
            if (!live.count(object) && track.removed < 0) {
                track.removed = k;
            }
        }
        if (SceneEmitter && SceneEmitter->HasLayer(9)) {
            if (!SceneEmitter->layers[8].particles.empty()) {
                if (lightBurstFrames.empty()) {
                    lightBurstAt = SceneEmitter->layers[8].location;
                }
                lightBurstFrames.push_back(k);
            }
            if (!SceneEmitter->layers[9].particles.empty()) {
                if (fireBurstFrames.empty()) {
                    fireBurstAt = SceneEmitter->layers[9].location;
                }
                fireBurstFrames.push_back(k);
            }
        }

        // The mouse wanders over the whole window all the time.
        const double angle = static_cast<double>(k) * 0.3;
        PlatformInput::Get().SetCursorClient(960.0 + 700.0 * std::cos(angle), 540.0 + 400.0 * std::sin(angle));
        for (const Action& action : script) {
            if (action.at == k) {
                if (action.what == Action::Down) {
                    PlatformInput::Get().KeyDown(action.key);
                } else {
                    PlatformInput::Get().KeyUp(action.key);
                }
            }
        }
        if (k + 1 >= kScriptFrames) {
            engine->running = false;
        }
    };
    engine->RunLoop(options);
    engine->Shutdown();
    const std::string output = capture.Stop();
    const std::vector<std::string> calls = AkCallRecorder::Calls();
    AkCallRecorder::Stop();
    PlatformInput::Get().Reset();

    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(start, 0) << "the shooting range never faded in";
    ASSERT_EQ(states.size(), static_cast<std::size_t>(kScriptFrames));

    // The states, each run of equal states once, and where each run begins.
    std::vector<int> runs;
    std::vector<std::int64_t> runStarts;
    for (std::size_t k = 0; k < states.size(); ++k) {
        if (runs.empty() || runs.back() != states[k]) {
            runs.push_back(states[k]);
            runStarts.push_back(static_cast<std::int64_t>(k));
        }
    }
    using namespace PlayerState;
    // Idle, walk, a dash, a moment of Idle while D is still held, walk again,
    // Idle; Light charged and cast; Fire charged and cast.
    EXPECT_EQ(runs, (std::vector<int>{Idle, Walk, Dash, Idle, Walk, Idle, Charge, Cast, Idle, Charge, Cast, Idle}));
    ASSERT_EQ(runStarts.size(), 12u);
    // D pressed at the end of frame 0 reads "pressed" in frame 1 and "held"
    // from frame 2, which moves and leaves Idle.
    EXPECT_EQ(runStarts[1], 3);
    // SPACE released (frame 13) while walking: the dash is the next update.
    EXPECT_EQ(runStarts[2], 14);
    EXPECT_EQ(dashChargesAfterDash, 2);
    // U held from frame 32 charges; the cast begins two updates after its release.
    EXPECT_EQ(runStarts[6], 33);
    EXPECT_EQ(runStarts[7], 39);
    EXPECT_EQ(runStarts[9], 103);
    EXPECT_EQ(runStarts[10], 109);

    // Positions: five units a walking update, a hundred on the dash, never
    // up or down, and still whenever no movement key is held, mouse or not.
    for (std::size_t k = 1; k < xs.size(); ++k) {
        const float dx = xs[k] - xs[k - 1];
        const bool dash = states[k] == Dash;
        const bool walking = k >= 2 && k <= 20;  // D held from frame 2, read released in 21
        const float expected = dash ? 20.0f * kWalkStep : (walking ? kWalkStep : 0.0f);
        EXPECT_NEAR(dx, expected, 0.01f) << "frame " << k;
        EXPECT_EQ(ys[k], ys[0]) << "frame " << k;
    }
    EXPECT_NEAR(xs.back() - xs.front(), 18 * kWalkStep + 20 * kWalkStep, 0.05f);
    // The mouse moved and clicked all along, and the game saw it.
    EXPECT_GT(cursorMoves, kScriptFrames / 2);
    EXPECT_EQ(leftPresses, 1);
    EXPECT_EQ(rightPresses, 1);
    EXPECT_EQ(selected[30], 0);
    EXPECT_EQ(selected[102], 0);  // I released in frame 107
    EXPECT_EQ(selected.back(), SpellType::Fire);

    // Two spells, Light then Fire, created at the mage, flying straight along
    // his facing (+x) at their stats' speeds.
    ASSERT_EQ(spellOrder.size(), 2u) << "spells created";
    const SpellTrack& light = spells[spellOrder[0]];
    const SpellTrack& fire = spells[spellOrder[1]];
    EXPECT_EQ(light.kind, SpellType::Light);
    EXPECT_EQ(light.element, SpellElement::Light);
    EXPECT_EQ(fire.kind, SpellType::Fire);
    EXPECT_EQ(fire.element, SpellElement::Fire);
    // The cast frame (27) comes four cast frames of 0.08 s into Cast.
    EXPECT_NEAR(static_cast<double>(light.created - runStarts[7]), 0.32 * 60, 2.0);
    EXPECT_NEAR(static_cast<double>(fire.created - runStarts[10]), 0.32 * 60, 2.0);
    EXPECT_FLOAT_EQ(light.velocity.x, 900.0f);
    EXPECT_FLOAT_EQ(light.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(fire.velocity.x, 700.0f);
    EXPECT_FLOAT_EQ(fire.velocity.y, 0.0f);
    for (const SpellTrack* track : {&light, &fire}) {
        ASSERT_GE(track->xs.size(), 3u);
        const float step = track->velocity.x * kDt;
        for (std::size_t i = 1; i < track->xs.size(); ++i) {
            EXPECT_NEAR(track->xs[i] - track->xs[i - 1], step, 0.01f) << "spell " << track->kind << " step " << i;
            EXPECT_EQ(track->ys[i], ys[0]);
        }
        // Launched from where the mage stood, and moved once in the same update.
        EXPECT_NEAR(track->xs.front() - xs[static_cast<std::size_t>(track->created)], step, 0.01f);
    }

    // The hits: Light deals its one point to an enemy whose element is still
    // unset; Fire deals nothing to it. Each spell hits once, then dies.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].spellElement, SpellElement::Light);
    EXPECT_FLOAT_EQ(hits[0].spellDamage, 1.0f);
    EXPECT_TRUE(hits[0].dealt);
    EXPECT_EQ(hits[0].healthAfter, kTargetHealth - 1);
    EXPECT_EQ(hits[1].spellElement, SpellElement::Fire);
    EXPECT_FLOAT_EQ(hits[1].spellDamage, 2.0f);
    EXPECT_FALSE(hits[1].dealt);
    EXPECT_EQ(hits[1].healthAfter, kTargetHealth - 1);
    EXPECT_EQ(targetHealth, kTargetHealth - 1);
    // Touching: the spell's radius 10 and the target's 30.
    const std::int64_t lightHit = hits[0].frame - start;
    const std::int64_t fireHit = hits[1].frame - start;
    for (const auto& [track, hit] : {std::pair{&light, lightHit}, std::pair{&fire, fireHit}}) {
        const auto at = static_cast<std::size_t>(hit - track->created);
        ASSERT_GE(at, 1u);
        EXPECT_LT(kTargetX - track->xs[at], 40.0f) << track->kind;
        EXPECT_GE(kTargetX - track->xs[at - 1], 40.0f) << track->kind;
    }

    // Dying from the next update: off every layer test, the two cells after
    // its flight loop at half opacity; then destroyed and gone from the list.
    for (const auto& [track, hit, firstDyingCell] :
         {std::tuple{&light, lightHit, 6}, std::tuple{&fire, fireHit, 14}}) {
        EXPECT_EQ(track->dying, hit + 1) << track->kind;
        EXPECT_EQ(track->dyingLayer, ObjectLayer::Unset);
        EXPECT_EQ(track->dyingCells, (std::vector<int>{firstDyingCell, firstDyingCell + 1})) << track->kind;
        EXPECT_FLOAT_EQ(track->dyingAlpha, 0.5f);
        // The first cell shows for what was left of the flight cell's 0.1 s,
        // the second for a whole 0.1 s.
        EXPECT_GE(track->destroyed - track->dying, 6) << track->kind;
        EXPECT_LE(track->destroyed - track->dying, 13) << track->kind;
        EXPECT_EQ(track->removed, track->destroyed + 1) << track->kind;
    }

    // A burst on the element's layer at the spell, spawned the update after the hit.
    ASSERT_FALSE(lightBurstFrames.empty());
    EXPECT_EQ(lightBurstFrames.front(), lightHit + 1);
    EXPECT_NEAR(lightBurstAt.x, kTargetX, 45.0f);
    EXPECT_NEAR(lightBurstAt.y, targetY, 0.01f);
    ASSERT_FALSE(fireBurstFrames.empty());
    EXPECT_EQ(fireBurstFrames.front(), fireHit + 1);
    EXPECT_NEAR(fireBurstAt.x, kTargetX, 45.0f);

    // The pixels of a frame with each spell in flight: the mage upright and
    // facing right (face above the robe, staff ahead of it), the spell in its
    // colours and nothing drawn between it and the target.
    for (const FlightView* view : {&lightView, &fireView}) {
        ASSERT_GE(view->frame, 0);
        EXPECT_GT(view->robe.count, 1500) << "frame " << view->frame;
        EXPECT_GT(view->skin.count, 100);
        EXPECT_GT(view->wood.count, 50);
        EXPECT_GT(view->skin.meanY, view->robe.meanY + 5.0f) << "the mage stands on his head";
        EXPECT_GT(view->wood.meanX, view->robe.meanX + 10.0f) << "the mage faces left";
        EXPECT_GT(view->spellColour.count, 60);
        EXPECT_LT(view->aheadOfSpell.count, 10);
    }

    // The cast cues, in order: Light's, then Fire's switch and the elemental cast.
    std::vector<std::string> cues;
    const std::string light_cue = "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::Press) + ", 0)";
    const std::string switch_prefix = "SoundEngine::SetSwitch(" + AkCallRecorder::Hex(SoundIds::Switch::ElementGroup);
    const std::string elemental = "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::ElementalCast) + ", 0)";
    for (const std::string& call : calls) {
        if (call == light_cue || call.starts_with(switch_prefix) || call == elemental) {
            cues.push_back(call);
        }
    }
    EXPECT_EQ(cues, (std::vector<std::string>{
                        light_cue,
                        switch_prefix + ", " + AkCallRecorder::Hex(SoundIds::Switch::Fire) + ", 0)",
                        elemental,
                    }));

    EXPECT_EQ(output.find("Error: "), std::string::npos) << output;
}
