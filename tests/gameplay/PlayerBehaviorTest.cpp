/*
 * Plays a windowless game around one player. Key scripts feed PlatformInput, each frame updates
 * Input and then the objects, and the checks read state, position, animation, emitter layers and
 * recorded sound calls. PlayerTest covers movement, casting, dashing, stats and debug keys;
 * PlayerHealthTest adds bars and hand-made contacts for damage, shield, hurt and death. A state
 * change takes two steps, a request in nextState and the entry on a later update, so many
 * expectations sit one update apart. Much of the state is program-wide and outlives a test, so the
 * cases set it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "Animation.h"
#include "Camera.h"
#include "EmitterTestData.h"
#include "Enemy.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObjectManager.h"
#include "ObjectLayer.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "Spell.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIHealthBehavior.h"
#include "UIMoonTimerBehavior.h"
#include "UIShieldBehavior.h"
#include "VirtualKeys.h"

using emitter_test::ScopedSystem;

namespace {

// Powers of two, so positions and timers add up exactly.
constexpr float kDt = 1.0f / 64.0f;       // 300 units/s: 4.6875 a step
constexpr float kCastDt = 1.0f / 16.0f;   // CastSpeed 0.125: a cast frame every two updates
constexpr float kWalkStep = 300.0f * kDt;
// The slower speed while a spell key is held: 150 / 64 = 2.34375 units a step, half a walk step.
constexpr float kHoldStep = 150.0f * kDt;

// The speeds here are the ones kWalkStep, kHoldStep and kCastDt are worked out from, so they have
// to change together.
constexpr const char* kPlayerStats =
    R"({"StartHP": 3, "StartShield": 2, "MoveSpeed": 300, "CastSpeed": 0.125, "SpellHoldSpeed": 150})";

// The animation text starts with a comma and sits inside the Sprite block, after SpriteSource is
// closed. Left out, it still gives valid JSON, only for a sprite without an Animation.
std::string PlayerFile(bool withAnimation = true)
{
    const std::string animation =
        withAnimation ? R"(, "Animation": {"FrameIndex": 0, "FrameStart": 0, "FrameEnd": 6, "FrameCount": 6,
                         "FrameDelay": 0.1, "FrameDuration": 0.1, "IsRunning": true, "IsLooping": true})"
                      : "";
    return R"({"Tag": "PLAYER", "Transform": {"x": 100, "y": 50, "scale-x": 80, "scale-y": 80},
               "Sprite": {"SpriteSource": {"FileName": "player.png", "MaxRow": 6, "MaxCol": 11})" +
           animation + R"(}, "Collider": {"Type": "Circle"}, "Behavior": {"Type": "Player"}})";
}

int KeyCode(const std::string& name)
{
    if (name == "SP") {
        return platform::VK_SPACE;
    }
    // The length check keeps a plain "F" a letter key. "F10" gives VK_F1 + 10 - 1, as the function
    // keys have consecutive codes.
    if (name.size() > 1 && name[0] == 'F') {
        return platform::VK_F1 + std::stoi(name.substr(1)) - 1;
    }
    // Letter keys have their upper-case character as code, so scripts must use capitals.
    return name[0];
}

// A windowless game around one player: input, objects, camera and a scene
// emitter with every player layer. Scripts are words: "+W" key down, "-W"
// key up, "~W" down and up before the next poll (reads released), and a run
// of dots, one frame each ("SP" is the space bar, "F1" to "F10" the F keys).
class PlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        WindowHasFocus = true;
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        // Makes indices 0 to 24, which takes in the highest layer the player uses.
        emitter.layers.resize(25);
        for (EmitterLayer& layer : emitter.layers) {
            // Firing a layer sets its counter to 0, so -1 stands for not fired.
            layer.particleRateCounter = -1;
        }
        // Has to be set before a player is created, because reading the player's file already
        // enters Idle and switches layers on the current emitter.
        SceneEmitter = &emitter;
        tree.Write("data/player.json", PlayerFile());
        tree.Write("data/design/Stats/Stats_Player.json", kPlayerStats);
        AkCallRecorder::Start();
    }
    void TearDown() override
    {
        AkCallRecorder::Stop();
        AkCallRecorder::Clear();
        // The pointer leads to a member of this fixture and must not outlive it. The emitter is
        // also declared after the manager and so is destroyed before it, while the manager's
        // objects still exist.
        SceneEmitter = nullptr;
        PlatformInput::Get().Reset();
    }

    GameObject* CreatePlayer()
    {
        // Each call moves player and behavior on to the new object; earlier players have to be
        // marked destroyed before that. Both end up null if the object cannot be made.
        player = manager->CreateObject("player");
        behavior = player ? player->GetComponent<PlayerBehavior>(ComponentType::Behavior) : nullptr;
        return player;
    }

    // Spells come from a fixture archetype that is given its behaviour here,
    // so what is cast does not hang on the factory's "Spell" row.
    void ProvideSpells()
    {
        tree.Write("data/Spell.json", R"({"Tag": "SPELL", "Transform": {"scale-x": 20, "scale-y": 20}})");
        tree.Write("data/design/Stats/Stats_Spells.json",
                   R"({"Light": {"LifeTimer": 10}, "Fire": {"LifeTimer": 10}, "Lightning": {"LifeTimer": 10},
                       "Water": {"LifeTimer": 10}})");
        manager->LoadArchetype("Spell");
        // The behaviour is added to the archetype and not to an object, so every spell cloned from
        // it afterwards carries one.
        manager->FindArchetype("Spell")->AddComponent(std::make_unique<Spell>());
    }

    // Key words change only the platform's key state; nothing reads it until the next dot. All the
    // keys named between two runs of dots therefore arrive in the same update.
    void Run(const std::string& script, float dt = kDt)
    {
        std::istringstream words(script);
        for (std::string word; words >> word;) {
            if (word[0] == '.') {
                for (std::size_t i = 0; i < word.size(); ++i) {
                    Frame(dt);
                }
                continue;
            }
            const int key = KeyCode(word.substr(1));
            // "~" passes through both conditions, down first and then up, which is why the next
            // poll sees a released key that was never seen pressed.
            if (word[0] == '+' || word[0] == '~') {
                PlatformInput::Get().KeyDown(key);
            }
            if (word[0] == '-' || word[0] == '~') {
                PlatformInput::Get().KeyUp(key);
            }
        }
    }

    void Frame(float dt)
    {
        // Input is polled first, so the objects act on this frame's keys and not on the last
        // one's.
        input->Update(dt);
        manager->Update(dt);
    }

    std::vector<Spell*> LiveSpells() const
    {
        std::vector<Spell*> spells;
        for (GameObject* object : manager->objects) {
            // Destroyed spells may still be in the manager's list and are left out. An object
            // named "Spell" without the behaviour gives a null entry.
            if (object->name == "Spell" && !object->destroyed) {
                spells.push_back(object->GetComponent<Spell>(ComponentType::Behavior));
            }
        }
        return spells;
    }

    // The program-wide start flags as a fresh run has them.
    static void StartFlagsAfresh()
    {
        IdleAnimStart = true;
        WalkAnimStart = ChargeAnimStart = ChargeWalkAnimStart = CastAnimStart = false;
        DashChargesFull = true;
        PlayerSpeed = 300.0f;
        CameraShake = false;
        CameraShakeTimer = 0.2f;
        CameraShakeStep = 0;
    }

    static std::vector<std::string> Cues()
    {
        std::vector<std::string> cues;
        for (const std::string& call : AkCallRecorder::Calls()) {
            // Keeps events and switches in the order they were called, which matters because a
            // switch has to come before the event it applies to.
            if (call.starts_with("SoundEngine::PostEvent") || call.starts_with("SoundEngine::SetSwitch")) {
                cues.push_back(call);
            }
        }
        return cues;
    }

    static int Count(const std::vector<std::string>& calls, const std::string& call)
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    Transform& PlayerTransform() const { return *player->GetComponent<Transform>(ComponentType::Transform); }
    // Needs a player made from a file with an Animation block; PlayerFile(false) has none to
    // return.
    Animation& PlayerAnimation() const { return *player->GetComponent<Animation>(ComponentType::Animation); }

    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> manager;
    ParticleEmitter emitter;
    GameObject* player = nullptr;
    PlayerBehavior* behavior = nullptr;
};

const std::string kLightCue = "SoundEngine::PostEvent(0xC966860B, 0)";
const std::string kElementalCue = "SoundEngine::PostEvent(0x3368B996, 0)";
const std::string kFootstep = "SoundEngine::PostEvent(0xDFDDF317, 0)";

std::string ElementSwitch(const char* element)
{
    return std::string("SoundEngine::SetSwitch(0xFA1D7E52, ") + element + ", 0)";
}

}  // namespace

TEST_F(PlayerTest, KeySequencesGiveStatesPositionsAndAnimations)
{
    struct Case {
        const char* name;
        const char* script;
        int chargesBefore;
        int state;
        float x;
        float y;
        int frameStart;
        int chargesAfter;
        bool dashFired;  // layer 22
    };
    using namespace PlayerState;
    const float x0 = 100.0f;
    const float y0 = 50.0f;
    // The expected positions count updates. In "dash", D reads pressed on update 1 and held on 2
    // and 3, which gives two walk steps; SPACE is let go on update 3, and update 4 is in Dash and
    // moves 20 walk steps, or 93.75 units. In "spell key while walking", updates 2 to 4 still move
    // at walking speed and only update 5, in ChargeWalk, takes the slower step.
    const Case cases[] = {
        // A key's first update (pressed) is not held yet.
        {"W held walks up", "+W ...", 3, Walk, x0, y0 + 2 * kWalkStep, 11, 3, false},
        {"A faces left", "+A ...", 3, Walk, x0 - 2 * kWalkStep, y0, 11, 3, false},
        {"A and D cancel", "+A +D ...", 3, Walk, x0, y0, 11, 3, false},
        {"walk, then all keys up", "+D .. -D ...", 3, Idle, x0 + kWalkStep, y0, 0, 3, false},
        // The move happens, but Charge wins over Walk and its animation.
        {"W and U held in Idle", "+W +U .....", 3, Charge, x0, y0 + kWalkStep, 23, 3, false},
        {"a fresh press walks while charging", "+U .. +W ..", 3, ChargeWalk, x0, y0 + kHoldStep, 33, 3, false},
        {"movement up while charging", "+U .. +W .. -W ...", 3, Charge, x0, y0 + kHoldStep, 23, 3, false},
        {"spell key while walking", "+D .. +U ...", 3, ChargeWalk, x0 + 3 * kWalkStep + kHoldStep, y0, 33, 3, false},
        // The release update keeps Charge; the next one asks for Cast.
        {"spell released: still charging", "+U .. -U .", 3, Charge, x0, y0, 23, 3, false},
        {"spell up: cast asked", "+U .. -U ..", 3, Charge, x0, y0, 23, 3, false},
        {"spell up: casting", "+U .. -U ...", 3, Cast, x0, y0, 23, 3, false},
        {"dash", "+D .. ~SP ..", 3, Dash, x0 + 2 * kWalkStep + 20 * kWalkStep, y0, 11, 2, true},
        // Dash returns to Idle without a start flag: the walk frames run on.
        {"dash, then nothing held", "+D .. ~SP . -D ..", 3, Idle, x0 + 2 * kWalkStep, y0, 11, 2, true},
        {"no charges, no dash", "+D .. ~SP ..", 0, Walk, x0 + 3 * kWalkStep, y0, 11, 0, false},
        // SPACE on the update the last key reads up: fired, but Idle wins.
        {"dash as the keys come up", "+D .. -D . ~SP ..", 3, Idle, x0 + kWalkStep, y0, 0, 3, true},
        {"F1 released", "~F1 ..", 3, Death, x0, y0, 55, 3, false},
        // F1 is read before the state handler, which may still choose.
        {"F1 while walking off", "+W . ~F1 ..", 3, Walk, x0, y0 + 2 * kWalkStep, 11, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFlagsAfresh();
        DashCharges = c.chargesBefore;
        PlatformInput::Get().Reset();
        // Polls once with no key down. Without it a key still held from the last case would not
        // read as freshly pressed, and every count of steps would shift by one. The frame also
        // runs with the last case's player already marked destroyed.
        Frame(kDt);  // every key back to up
        ASSERT_NE(CreatePlayer(), nullptr);
        ASSERT_NE(behavior, nullptr);
        Run(c.script);
        EXPECT_EQ(behavior->state, c.state);
        EXPECT_FLOAT_EQ(PlayerTransform().position().x, c.x);
        EXPECT_FLOAT_EQ(PlayerTransform().position().y, c.y);
        EXPECT_EQ(PlayerAnimation().frameStart, c.frameStart);
        EXPECT_EQ(DashCharges, c.chargesAfter);
        // Zero means the layer was fired, and the line below sets the marker again for the next
        // case.
        EXPECT_EQ(emitter.layers[22].particleRateCounter == 0, c.dashFired);
        emitter.layers[22].particleRateCounter = -1;
        player->destroyed = true;
    }
}

TEST_F(PlayerTest, FacingScaleAndLayersFollowThePlayer)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    Run("+D ...");
    const Vec4 at = PlayerTransform().position();
    EXPECT_EQ(PlayerTransform().facing, (Vec4{1, 0, 0, 0}));
    // The sprite is mirrored by negative scale, so the 80 from the file turns into -80 while the
    // player faces right.
    EXPECT_EQ(PlayerTransform().scale.x, -80.0f);
    EXPECT_EQ(PlayerTransform().scale.y, -80.0f);
    for (const int n : {16, 17, 19, 20, 21, 23, 24}) {
        EXPECT_EQ(emitter.layers[n].location, at) << n;
    }
    // These two layers sit 40 units below the player's position instead of on it.
    for (const int n : {18, 22}) {
        EXPECT_EQ(emitter.layers[n].location, (Vec4{at.x, at.y - 40.0f, 0, 1})) << n;
    }
    // Layer 15 is just outside the player's range and keeps its default location.
    EXPECT_EQ(emitter.layers[15].location, (Vec4{0, 0, 0, 1}));
    EXPECT_EQ(emitter.playerDirection, 1);

    // The scale follows the facing of the update before.
    Run("-D +A ..");
    // Two updates after the switch to A the facing has turned left, but the scale still shows the
    // old side; only the next update mirrors it back to 80.
    EXPECT_EQ(PlayerTransform().scale.x, -80.0f);
    EXPECT_FLOAT_EQ(PlayerTransform().facing.x, -1.0f);
    EXPECT_NE(PlayerTransform().facing.y, 0.0f);  // sin 180 degrees in float
    EXPECT_EQ(emitter.playerDirection, 0);
    Run(".");
    EXPECT_EQ(PlayerTransform().scale.x, 80.0f);
}

TEST_F(PlayerTest, StateEntrySwitchesAndFiresLayers)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    // Gets the first update out of the way, as that one sets the player up without entering a
    // state.
    Frame(kDt);
    // Per layer 16 to 24: '+' on, '-' off and emptied, '!' fired, '.' untouched.
    const char* const entries[] = {
        "..-......",  // Idle
        "..+......",  // Walk
        "..+......",  // Dash
        ".+-......",  // Charge
        ".++......",  // ChargeWalk
        "!--......",  // Cast
        "..-.....!",  // Hurt
        "..-....!!",  // Death
    };
    // The state's number picks the string and n - 16 the character in it, so the strings must stay
    // in the numeric order of the states.
    for (int s = 0; s < 8; ++s) {
        // Starting from both values tells a layer that is left alone from one that is set to the
        // value it already had.
        for (const bool activeBefore : {false, true}) {
            SCOPED_TRACE("state " + std::to_string(s) + (activeBefore ? " from active" : " from inactive"));
            for (int n = 16; n <= 24; ++n) {
                emitter.layers[n].isActive = activeBefore;
                emitter.layers[n].particles.assign(1, Particle{});
                emitter.layers[n].particleRateCounter = 5;
            }
            // A state of -1 differs from every requested one, so the next update enters s whatever
            // came before.
            behavior->state = -1;
            behavior->nextState = s;
            // Zero time lets the entry happen without any timer or animation moving on.
            Frame(0.0f);
            for (int n = 16; n <= 24; ++n) {
                const EmitterLayer& layer = emitter.layers[n];
                const char effect = entries[s][n - 16];
                // '!' and '.' leave the active flag as it was; only '+' and '-' write it.
                EXPECT_EQ(layer.isActive, effect == '+' || (effect != '-' && activeBefore)) << n;
                EXPECT_EQ(layer.particles.size(), effect == '-' ? 0u : 1u) << n;
                EXPECT_EQ(layer.particleRateCounter, effect == '!' ? 0 : 5) << n;
            }
        }
    }
    // A short emitter: the layers it lacks are skipped.
    emitter.layers.resize(17);
    // After the resize, layer 16 is the last one. Death wants 18, 23 and 24, which are gone, while
    // Cast must still fire 16, and that shows as 5 turning to 0.
    emitter.layers[16].particleRateCounter = 5;
    behavior->state = -1;
    behavior->nextState = PlayerState::Death;
    Frame(0.0f);
    behavior->state = -1;
    behavior->nextState = PlayerState::Cast;
    Frame(0.0f);
    EXPECT_EQ(emitter.layers[16].particleRateCounter, 0);
}

TEST_F(PlayerTest, CastAtFrame27PostsTheCueOfTheSelectedSpell)
{
    struct Case {
        const char* key;
        int spell;
        std::vector<std::string> cues;
    };
    const Case cases[] = {
        {"U", 0, {kLightCue}},
        {"I", 1, {ElementSwitch("0x9FAC79C9"), kElementalCue}},
        {"J", 2, {ElementSwitch("0xC6BFE289"), kElementalCue}},
        {"K", 3, {ElementSwitch("0x9E3C3DFA"), kElementalCue}},
    };
    ProvideSpells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The last case leaves CameraShake and the start flags changed, so each cast begins from
        // fresh ones.
        StartFlagsAfresh();
        ASSERT_NE(CreatePlayer(), nullptr);
        const std::string key = c.key;
        // Charging on the fourth update, casting from the fifth.
        Run("+" + key + " .. -" + key + " ...", kCastDt);
        ASSERT_EQ(behavior->state, PlayerState::Cast);
        AkCallRecorder::Clear();
        // Four cast frames of CastSpeed (0.125 s) later frame 27 shows.
        Run(".......", kCastDt);
        // The cast starts on frame 23 and needs four frames of 0.125 s, 0.5 s in all, to reach 27.
        // That is eight updates of 0.0625 s, so after seven it still shows 26 and nothing has been
        // cast.
        EXPECT_EQ(PlayerAnimation().frameIndex, 26);
        EXPECT_TRUE(LiveSpells().empty());
        EXPECT_TRUE(Cues().empty());
        Run(".", kCastDt);
        EXPECT_EQ(PlayerAnimation().frameIndex, 27);
        const std::vector<Spell*> spells = LiveSpells();
        ASSERT_EQ(spells.size(), 1u);
        ASSERT_NE(spells[0], nullptr);
        EXPECT_EQ(spells[0]->type, c.spell);
        EXPECT_EQ(spells[0]->origin, player);
        EXPECT_EQ(spells[0]->casterId, 0);
        // Light posts one event of its own. The other three share an event and differ only in the
        // switch set just before it.
        EXPECT_EQ(Cues(), c.cues);
        // The shorter frame time of the cast does not outlast it: the duration is back at the
        // file's 0.1 s.
        EXPECT_EQ(PlayerAnimation().frameDuration, 0.1f);
        EXPECT_TRUE(CameraShake);  // set again on every cast update
        Run(".", kCastDt);
        EXPECT_EQ(behavior->state, PlayerState::Idle);
        // The spells live for 10 s, so they are removed by hand; otherwise the next case would
        // find two.
        for (Spell* spell : spells) {
            spell->owner->destroyed = true;
        }
        player->destroyed = true;
    }
}

TEST_F(PlayerTest, CastWithoutASpellFileStillPostsTheCue)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    // Five updates lead into Cast and eight more reach frame 27, the same count as with a spell
    // file.
    Run("+I .. -I ... ........", kCastDt);
    EXPECT_TRUE(LiveSpells().empty());
    EXPECT_EQ(Cues(), (std::vector<std::string>{ElementSwitch("0x9FAC79C9"), kElementalCue}));
    Run(".", kCastDt);
    EXPECT_EQ(behavior->state, PlayerState::Idle);
}

TEST_F(PlayerTest, AMovementKeyInTransitionAtFrame27CastsAgain)
{
    ProvideSpells();
    ASSERT_NE(CreatePlayer(), nullptr);
    Run("+U .. -U ... .......", kCastDt);
    ASSERT_EQ(PlayerAnimation().frameIndex, 26);
    Run("+W .", kCastDt);  // W reads pressed on the frame-27 update
    EXPECT_EQ(LiveSpells().size(), 1u);
    // On this update W is neither held nor up, so neither Walk nor Idle is asked for and the
    // player stays in Cast on frame 27, where the next update casts once more.
    EXPECT_EQ(behavior->nextState, PlayerState::Cast);
    Run(".", kCastDt);  // still frame 27, W now held
    EXPECT_EQ(LiveSpells().size(), 2u);
    EXPECT_EQ(behavior->nextState, PlayerState::Walk);
    EXPECT_EQ(Count(Cues(), kLightCue), 2);
}

TEST_F(PlayerTest, NothingIsCastOrHeardWhilePaused)
{
    ProvideSpells();
    ASSERT_NE(CreatePlayer(), nullptr);
    // Ends on the same update as the test before: frame 27 shows, one spell is out, and W reads
    // pressed.
    Run("+U .. -U ... ....... +W .", kCastDt);
    ASSERT_EQ(LiveSpells().size(), 1u);
    ASSERT_EQ(PlayerAnimation().frameIndex, 27);
    // Focus lost and paused: W stays frozen at pressed on frame 27.
    WindowHasFocus = false;
    AkCallRecorder::Clear();
    // Ten updates without time would each cast another spell if frame 27 alone were the condition.
    Run("..........", 0.0f);
    EXPECT_EQ(LiveSpells().size(), 1u);
    EXPECT_TRUE(Cues().empty());
    EXPECT_EQ(behavior->state, PlayerState::Cast);
    // Back with time: the frame-27 block runs once, then the player walks.
    WindowHasFocus = true;
    Run(".", kCastDt);
    EXPECT_EQ(LiveSpells().size(), 2u);
    EXPECT_EQ(Cues(), std::vector<std::string>{kLightCue});
    EXPECT_EQ(behavior->nextState, PlayerState::Walk);

    // Walking in place while paused shows frame 11 without a footstep.
    Run(".", kCastDt);
    ASSERT_EQ(behavior->state, PlayerState::Walk);
    ASSERT_EQ(PlayerAnimation().frameIndex, 11);
    AkCallRecorder::Clear();
    // The animation cannot leave frame 11 without time, so a footstep tied to the frame alone
    // would sound five times here.
    Run(".....", 0.0f);
    EXPECT_EQ(Count(Cues(), kFootstep), 0);
    // With time, a footstep on every update that finds frame 11.
    int frame11 = 0;
    for (int i = 0; i < 12; ++i) {
        Run(".", kDt);
        frame11 += PlayerAnimation().frameIndex == 11 ? 1 : 0;
    }
    // A frame lasts 0.1 s, a little over six updates of 1/64 s, so the cue repeats while frame 11
    // stays up instead of sounding once per step.
    EXPECT_GT(frame11, 1);
    EXPECT_EQ(Count(Cues(), kFootstep), frame11);
}

TEST_F(PlayerTest, ShakeAlwaysReturnsTheCamera)
{
    struct Case {
        std::vector<float> dts;
        float xAfterFirst;
    };
    // Windows tested in turn on one update: a long frame runs several steps.
    const Case cases[] = {
        {{0.0625f, 0.0625f, 0.0625f, 0.0625f}, -2.0f},
        {{0.1f, 0.1f}, 2.0f},
        {{0.15f, 0.15f}, 2.0f},
        {{0.25f}, 0.0f},
        {{1.0f}, 0.0f},
        {{0.0f, 0.2f}, -2.0f},
    };
    ASSERT_NE(CreatePlayer(), nullptr);
    Camera& camera = *GraphicsSystem::GetInstance()->camera;
    for (const Case& c : cases) {
        SCOPED_TRACE("first dt " + std::to_string(c.dts[0]) + ", " + std::to_string(c.dts.size()) + " updates");
        // Position and axes are set afresh, so rounding left by one case does not add to the next.
        camera.position = {0, 0, 0, 1};
        camera.right = {1, 0, 0, 0};
        camera.up = {0, 1, 0, 0};
        CameraShake = true;
        for (std::size_t i = 0; i < c.dts.size(); ++i) {
            Frame(c.dts[i]);
            if (i == 0) {
                EXPECT_NEAR(camera.position.x, c.xAfterFirst, 1e-3f);
            }
        }
        // A finished shake also rewinds its step and timer, ready for the next one.
        EXPECT_FALSE(CameraShake);
        EXPECT_EQ(CameraShakeStep, 0);
        EXPECT_EQ(CameraShakeTimer, 0.2f);
        // Moves along a turned axis leave a hundredth of a unit at most.
        EXPECT_NEAR(camera.position.x, 0.0f, 0.02f);
        EXPECT_NEAR(camera.position.y, 0.0f, 0.02f);
        EXPECT_NEAR(camera.right.x, 1.0f, 1e-5f);
        EXPECT_NEAR(camera.right.y, 0.0f, 1e-5f);
    }
}

TEST_F(PlayerTest, StartStatsAreReadOnceAndClampedToTheIntRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* file;  // null: no file
        int maxHealth;
        int maxShield;
        float moveSpeed;
    };
    // Fractions are cut towards zero: 3.9 gives 3 and -2.5 gives -2. As a float, 2147483647 rounds
    // up to 2147483648, one past the int range, and is clamped, while 2147483520 is the largest
    // float that fits and passes unchanged. Keys that are missing or hold no number read as 0, and
    // so does a file whose root is an array.
    const Case cases[] = {
        {R"({"StartHP": 3.9, "StartShield": -2.5, "MoveSpeed": 300})", 3, -2, 300.0f},
        {R"({"StartHP": 1e12, "StartShield": -1e12})", kMax, kMin, 0.0f},
        {R"({"StartHP": 1e300, "StartShield": -1e300})", kMax, kMin, 0.0f},
        {R"({"StartHP": 2147483647, "StartShield": 2147483520})", kMax, 2147483520, 0.0f},
        {R"({"StartHP": "5", "StartShield": true, "MoveSpeed": null})", 0, 0, 0.0f},
        {"[3, 3]", 0, 0, 0.0f},
        // A missing file keeps the values: a NaN left there reads as 0.
        {nullptr, 0, 7, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // These values stand for whatever was there before the read. Only the case without a file
        // lets them through, and then 7.9 becomes 7 and the NaN becomes 0.
        PlayerStartHP = std::nanf("");
        PlayerStartShield = 7.9f;
        PlayerMoveSpeed = 12.0f;
        PlayerMaxHealth = PlayerMaxShield = 99;
        // The case's index gives the names p0, p1 and so on. A new name is needed each time,
        // because the stats are read only when an object's file is read for the first time, not
        // when it is cloned.
        const std::string name = "p" + std::to_string(&c - cases);
        tree.Write("data/" + name + ".json", R"({"Behavior": {"Type": "Player"}})");
        if (c.file) {
            tree.Write("data/design/Stats/Stats_Player.json", c.file);
        } else {
            tree.Remove("data/design/Stats/Stats_Player.json");
        }
        ASSERT_NE(manager->CreateObject(name), nullptr);
        EXPECT_EQ(PlayerMaxHealth, c.maxHealth);
        EXPECT_EQ(PlayerMaxShield, c.maxShield);
        EXPECT_EQ(PlayerMoveSpeed, c.moveSpeed);
    }
}

TEST_F(PlayerTest, DebugKeysKeepTheCountsInRange)
{
    // The counts are unsigned, yet their upper end is the largest int and not the largest unsigned
    // value.
    constexpr std::uint32_t kTop = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        std::uint32_t maxHealth;
        std::uint32_t maxShield;
        std::uint32_t healthAfter;
        std::uint32_t shieldAfter;
    };
    // F7 and F8 move the health maximum up and down by one, F9 and F10 the shield's. At 0 the keys
    // down do nothing, so the unsigned count does not wrap, and at the top the keys up do nothing.
    const Case cases[] = {
        {"F7", 3, 2, 4, 2}, {"F8", 3, 2, 2, 2}, {"F9", 3, 2, 3, 3}, {"F10", 3, 2, 3, 1},
        {"F8", 0, 0, 0, 0}, {"F10", 0, 0, 0, 0}, {"F7", kTop, 0, kTop, 0}, {"F9", 0, kTop, 0, kTop},
    };
    ASSERT_NE(CreatePlayer(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.maxHealth) + "/" + std::to_string(c.maxShield));
        behavior->maxHealth = c.maxHealth;
        behavior->maxShield = c.maxShield;
        // Starting both at 1 shows that a key also fills its own count to the new maximum: F7 from
        // 3 leaves health at 4 and shield at 1.
        behavior->health = behavior->shield = 1;
        const std::string key = c.key;
        Run("+" + key + " ...");  // pressed once, then held: one step
        const bool healthKey = key == "F7" || key == "F8";
        EXPECT_EQ(behavior->maxHealth, c.healthAfter);
        EXPECT_EQ(behavior->maxShield, c.shieldAfter);
        EXPECT_EQ(behavior->health, healthKey ? c.healthAfter : 1u);
        EXPECT_EQ(behavior->shield, healthKey ? 1u : c.shieldAfter);
        Run("-" + key + " ..");
    }
    // The keys change this player's own maxima only; the program-wide ones keep the values from
    // the stats file.
    EXPECT_EQ(PlayerMaxHealth, 3);
    EXPECT_EQ(PlayerMaxShield, 2);

    // F2 goes down, stays down and is then let go, and the flags set by the two presses must still
    // be on.
    Run("+F2 . +F5 . ~F2 .");  // a release is no press
    EXPECT_TRUE(GodMode);
    EXPECT_TRUE(behavior->noDamage);
}

TEST_F(PlayerTest, SpellKeysSelectOnRelease)
{
    struct Case {
        const char* script;
        int selected;
    };
    // U, I, J and K select 0, 1, 2 and 3 when they are let go. If two come up in one update the
    // higher number wins whatever the order of the keys, so "~U ~K" and "~K ~U" both give 3. In
    // separate updates the later one counts, and a key that is only held selects nothing.
    const Case cases[] = {
        {"~K .", 3},        {"~I .", 1},    {"~U ~K .", 3},   {"~K ~U .", 3},
        {"~I ~J .", 2},     {"~K . ~U .", 0}, {"~J . +K ..", 2}, {"~J . +I . -I .", 1},
    };
    ASSERT_NE(CreatePlayer(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // No key selects -5, so the expected number can only come from this case's script.
        SelectedSpell = -5;
        Run(c.script);
        EXPECT_EQ(SelectedSpell, c.selected);
        // Drops a cast or charge the script may have asked for, and the next line lets go of any
        // key still held.
        behavior->nextState = PlayerState::Idle;
        Run("-U -I -J -K ..");
    }
}

TEST_F(PlayerTest, DashChargesComeBackOneEveryFourSeconds)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    Run(".");
    DashCharges = 0;
    DashChargesFull = false;
    Sprite& sprite = *player->GetComponent<Sprite>(ComponentType::Sprite);
    sprite.alpha = 0.5f;
    // Eight updates of 0.5 s make the 4 s of one charge; after seven, at 3.5 s, the count has not
    // moved yet.
    for (const int charges : {1, 2, 3}) {
        Run(".......", 0.5f);
        EXPECT_EQ(DashCharges, charges - 1);
        Run(".", 0.5f);
        EXPECT_EQ(DashCharges, charges);
    }
    // Three charges do not raise the flag yet. One more countdown of 4 s has to run out, and that
    // update also puts the sprite back to full alpha.
    EXPECT_FALSE(DashChargesFull);
    EXPECT_EQ(sprite.alpha, 0.5f);
    Run("........", 0.5f);  // 4 s after the third charge
    EXPECT_EQ(DashCharges, 3);
    EXPECT_TRUE(DashChargesFull);
    EXPECT_EQ(sprite.alpha, 1.0f);
    Run("........", 0.5f);  // full: the countdown stands still
    EXPECT_EQ(DashCharges, 3);
}

TEST_F(PlayerTest, DashBlinksAndProtectsForOneSecond)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    // The dash is entered on the fourth update, which also makes the player invulnerable.
    Run("+D .. ~SP ..", 0.125f);
    ASSERT_EQ(behavior->state, PlayerState::Dash);
    ASSERT_TRUE(behavior->invulnerable);
    Run("-D");
    Sprite& sprite = *player->GetComponent<Sprite>(ComponentType::Sprite);
    std::vector<float> alphas;
    // The sprite is half transparent on updates 2 and 3 and again on 6 and 7, so it changes every
    // 0.25 s. One second is eight updates, and the ninth finds it over and ends the protection.
    for (int i = 0; i < 9; ++i) {
        Run(".", 0.125f);
        alphas.push_back(sprite.alpha);
    }
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0.5f, 1, 1, 0.5f, 0.5f, 1, 1}));
    EXPECT_FALSE(behavior->invulnerable);
}

TEST_F(PlayerTest, MoonTimerWinsOverTheStateHandler)
{
    ASSERT_NE(CreatePlayer(), nullptr);
    Run("+W ..");
    ASSERT_EQ(behavior->nextState, PlayerState::Walk);
    // W is still held and would ask for Walk on this very update, so Death in nextState shows that
    // the timer has the last word.
    MoonTimerExpired = true;
    Run(".");
    EXPECT_EQ(behavior->nextState, PlayerState::Death);
    EXPECT_TRUE(DeathStart);
    emitter.layers[23].particleRateCounter = -1;
    Run(".");
    EXPECT_EQ(behavior->state, PlayerState::Death);
    EXPECT_EQ(emitter.layers[23].particleRateCounter, 0);
    // In Death the timer asks for nothing more.
    DeathStart = false;
    behavior->nextState = PlayerState::Death;
    Run(".");
    EXPECT_FALSE(DeathStart);
}

TEST_F(PlayerTest, FactoryBuildsThePlayerOncePerFileRead)
{
    // Switched on beforehand, because entering Idle turns layer 18 off and so leaves a visible
    // trace of the file read.
    emitter.layers[18].isActive = true;
    ASSERT_NE(CreatePlayer(), nullptr);
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->owner, player);
    EXPECT_EQ(behavior->prevState, -1);
    EXPECT_EQ(behavior->state, PlayerState::Idle);
    EXPECT_EQ(behavior->nextState, PlayerState::Idle);
    EXPECT_EQ(player->components.back().get(), behavior);  // after the collider
    // Reading the file entered Idle once, on whatever emitter was current.
    EXPECT_FALSE(emitter.layers[18].isActive);
    EXPECT_EQ(PlayerMaxHealth, 3);
    EXPECT_EQ(PlayerMaxShield, 2);

    // The first update enters no state.
    emitter.layers[18].isActive = true;
    Frame(kDt);
    EXPECT_TRUE(emitter.layers[18].isActive);
    EXPECT_EQ(PlayerSpeed, 300.0f);

    // A clone runs none of the file-read work.
    tree.Write("data/design/Stats/Stats_Player.json", R"({"StartHP": 9, "StartShield": 9})");
    GameObject* second = manager->CreateObject("player");
    ASSERT_NE(second, nullptr);
    auto* clone = second->GetComponent<PlayerBehavior>(ComponentType::Behavior);
    ASSERT_NE(clone, nullptr);
    // The clone has its own first update still to come, even though the first player has had one.
    EXPECT_FALSE(clone->initialised);
    EXPECT_TRUE(emitter.layers[18].isActive);
    EXPECT_EQ(PlayerMaxHealth, 3);
}

TEST_F(PlayerTest, OtherTypesGiveNoBehaviour)
{
    // The type must be the string "Player" exactly. The escape is decoded by the JSON parser, so
    // that entry is "Player" followed by a null character, which a comparison that stops at the
    // null would accept.
    const char* const blocks[] = {
        R"({"Type": "player"})", R"({"Type": "PLAYER"})", R"({"Type": "Player "})", R"({"Type": "Player\u0000"})",
        R"({"Type": ""})",       R"({"Type": 1})",        R"({"Type": ["Player"]})", R"({})",
        R"("Player")",
    };
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        const char* block = blocks[i];
        SCOPED_TRACE(block);
        const std::string name = "o" + std::to_string(i);
        tree.Write("data/" + name + ".json", std::string(R"({"Behavior": )") + block + "}");
        GameObject* object = manager->CreateObject(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent(ComponentType::Behavior), nullptr);
    }
    // An object with no Behavior block at all is still created, just without a behaviour.
    tree.Write("data/none.json", "{}");
    ASSERT_NE(manager->CreateObject("none"), nullptr);
    EXPECT_EQ(manager->FindObject("none")->GetComponent(ComponentType::Behavior), nullptr);
}

TEST_F(PlayerTest, MissingPartsEndTheUpdateEarly)
{
    // Replaces the file from SetUp before it is first read. Without an Animation the spell keys
    // and the first-update setup still work, but the held W neither moves the player nor asks for
    // Walk.
    tree.Write("data/player.json", PlayerFile(false));
    ASSERT_NE(CreatePlayer(), nullptr);
    Run("+W ~K ...");
    EXPECT_EQ(SelectedSpell, 3);
    EXPECT_EQ(PlayerSpeed, 300.0f);
    EXPECT_EQ(PlayerTransform().position(), (Vec4{100, 50, 0, 1}));
    EXPECT_EQ(PlayerTransform().facing, (Vec4{1, 0, 0, 0}));
    EXPECT_EQ(behavior->nextState, PlayerState::Idle);

    // Without Input only the first-update setup runs.
    std::erase(Engine::GetInstance()->systems, static_cast<ISystem*>(&*input));
    // Needs a name of its own, since "player" is already loaded without an Animation.
    tree.Write("data/full.json", PlayerFile());
    GameObject* full = manager->CreateObject("full");
    ASSERT_NE(full, nullptr);
    Run("+D ..");
    const auto& transform = *full->GetComponent<Transform>(ComponentType::Transform);
    EXPECT_EQ(transform.facing, (Vec4{1, 0, 0, 0}));
    EXPECT_EQ(transform.scale.x, 80.0f);  // as read: the scale step was not reached
    EXPECT_EQ(transform.position(), (Vec4{100, 50, 0, 1}));
}

namespace {

const std::string kShieldCue = "SoundEngine::PostEvent(0x91BD02FF, 0)";
const std::string kBreakCue = "SoundEngine::PostEvent(0x95FC99A9, 0)";
const std::string kHealthCue = "SoundEngine::PostEvent(0x34EDCC2B, 0)";
const std::string kLastDeathCue = "SoundEngine::PostEvent(0x80F8B8DD, 0)";

// Stands in for the enemies: a behaviour that is an Enemy and does nothing.
class TouchEnemy : public Behavior, public Enemy {
public:
    explicit TouchEnemy(int hit) : Behavior(0, 0) { damage = hit; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TouchEnemy>(*this); }
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
};

// Any behaviour that is not an Enemy.
class Bystander : public Behavior {
public:
    Bystander() : Behavior(0, 0) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Bystander>(*this); }
    void OnEnter() override {}
    void OnUpdate(float) override {}
    void OnExit() override {}
    void OnCollision(GameObject*) override {}
};

// The player with 3 health and 3 shield at a level's start, its two bars
// (100 wide when full) and things to touch.
class PlayerHealthTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        StartFlagsAfresh();
        // Program-wide and possibly still on: the debug key test, for one, ends with god mode
        // switched on.
        GodMode = false;
        HurtStart = DeathStart = false;
        MoonTimerExpired = false;
        tree.Write("data/UI_health.json", R"({"Transform": {"scale-x": 100, "scale-y": 10},
                                              "Behavior": {"Type": "UI_Health"}})");
        tree.Write("data/UI_shield.json", R"({"Transform": {"scale-x": 100, "scale-y": 10},
                                              "Behavior": {"Type": "UI_Shield"}})");
    }

    // The maxima must be overwritten between creation, which may read them from the stats file,
    // and the behaviour's StartLevel, which copies them into its counts. An ASSERT in here leaves
    // only this helper, not the test that called it.
    void StartLevel(bool withBars = true)
    {
        if (withBars) {
            healthBar = manager->CreateObject("UI_health");
            shieldBar = manager->CreateObject("UI_shield");
        }
        ASSERT_NE(CreatePlayer(), nullptr);
        // Reading the player's file set the maxima from its stats.
        PlayerMaxHealth = 3;
        PlayerMaxShield = 3;
        behavior->StartLevel();
        Frame(kDt);  // first updates: bars take their full width, the player finds them
        AkCallRecorder::Clear();
    }

    // These objects belong to the fixture and not to the manager, so they are never updated or
    // collided by a frame. A test passes them to OnCollision itself, and the pointers stay valid
    // until the fixture ends.
    GameObject* Touchable(const std::string& name, int layer, std::unique_ptr<Behavior> behaviour = nullptr)
    {
        auto object = std::make_unique<GameObject>(name);
        object->layer = layer;
        if (behaviour) {
            object->AddComponent(std::move(behaviour));
        }
        touched.push_back(std::move(object));
        return touched.back().get();
    }

    // "dog" is not among the blocking names, so such an enemy hurts without moving the player
    // back.
    GameObject* Enemy(int damage) { return Touchable("dog", ObjectLayer::Enemy, std::make_unique<TouchEnemy>(damage)); }

    float BarWidth(const GameObject* bar) const { return bar->GetComponent<Transform>(ComponentType::Transform)->scale.x; }

    // Leaves out the switch calls that Cues also returns.
    std::vector<std::string> Posted() const
    {
        std::vector<std::string> posted;
        for (const std::string& call : Cues()) {
            if (call.starts_with("SoundEngine::PostEvent")) {
                posted.push_back(call);
            }
        }
        return posted;
    }

    GameObject* healthBar = nullptr;
    GameObject* shieldBar = nullptr;
    std::vector<std::unique_ptr<GameObject>> touched;
};

}  // namespace

TEST_F(PlayerHealthTest, DamagePathsFromHitToTheFirstHurtUpdate)
{
    struct Case {
        const char* name;
        std::uint32_t shield;
        std::uint32_t health;
        bool absorbs;
        int damage;
        std::uint32_t shieldAfterHit;
        std::uint32_t healthAfterHit;
        std::uint32_t healthAfterHurt;
        bool absorbsAfter;
        std::vector<std::string> cues;
        int next;
        float shieldWidth;
        float healthWidth;
    };
    using namespace PlayerState;
    const float full = 100.0f;
    // The widths follow count / 3 of 100, so 2 gives 66.7. In the rows that hit health the shield
    // bar stays full although the shield is 0, because the test writes the count directly and no
    // hit has redrawn the bar. In "health wraps", 1 - 2 gives 0xFFFFFFFF, which is above the
    // maximum of 3 and is set to 0 by the next update.
    const Case cases[] = {
        {"shield 3, hit 1", 3, 3, true, 1, 2, 3, 3, true, {kShieldCue}, Hurt, full * 2 / 3, full},
        {"breaking hit absorbed whole", 2, 3, true, 5, 0, 3, 3, false, {kBreakCue}, Hurt, 0, full},
        {"exactly breaks", 1, 3, true, 1, 0, 3, 3, false, {kBreakCue}, Hurt, 0, full},
        // An empty shield that still absorbs takes the first hit whole.
        {"empty absorbing shield", 0, 3, true, 2, 0, 3, 3, false, {kBreakCue}, Hurt, 0, full},
        {"health hit", 0, 3, false, 1, 0, 2, 2, false, {kHealthCue}, Hurt, full, full * 2 / 3},
        // Wrapped above the maximum: the cue, then 0 and Death on the same update.
        {"health wraps", 0, 1, false, 2, 0, 0xFFFFFFFFu, 0, false, {kHealthCue}, Death, full, 0},
        {"health to exactly 0", 0, 2, false, 2, 0, 0, 0, false, {}, Death, full, 0},
        // A negative damage deals nothing instead of healing.
        {"negative on the shield", 2, 3, true, -4, 2, 3, 3, true, {kShieldCue}, Hurt, full * 2 / 3, full},
        {"negative on the health", 0, 2, false, -4, 0, 2, 2, false, {kHealthCue}, Hurt, full, full * 2 / 3},
        {"zero damage still hurts", 3, 3, true, 0, 3, 3, 3, true, {kShieldCue}, Hurt, full, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        // Written after StartLevel, which would fill the counts again.
        behavior->shield = c.shield;
        behavior->health = c.health;
        behavior->shieldAbsorbs = c.absorbs;
        behavior->OnCollision(Enemy(c.damage));
        EXPECT_EQ(behavior->shield, c.shieldAfterHit);
        EXPECT_EQ(behavior->health, c.healthAfterHit);
        EXPECT_EQ(behavior->nextState, Hurt);
        EXPECT_TRUE(HurtStart);
        // Any hit sets the wait for the next shield point back to its full length.
        EXPECT_EQ(behavior->shieldRegenTimer, behavior->shieldRegenTime);
        Frame(kDt);
        EXPECT_EQ(behavior->state, Hurt);
        EXPECT_EQ(behavior->health, c.healthAfterHurt);
        EXPECT_EQ(behavior->shieldAbsorbs, c.absorbsAfter);
        EXPECT_EQ(Posted(), c.cues);
        // Hurt is entered even when the hit was deadly; Death is only asked for on that first Hurt
        // update.
        EXPECT_EQ(behavior->nextState, c.next);
        EXPECT_EQ(DeathStart, c.next == Death);
        EXPECT_TRUE(behavior->invulnerable);
        EXPECT_FALSE(HurtStart);
        EXPECT_TRUE(CameraShake);
        EXPECT_EQ(PlayerAnimation().frameStart, 44);
        EXPECT_FLOAT_EQ(BarWidth(shieldBar), c.shieldWidth);
        EXPECT_FLOAT_EQ(BarWidth(healthBar), c.healthWidth);
        // The bars go together with the player, so the next case's player finds the new ones
        // instead of these.
        for (GameObject* object : {player, healthBar, shieldBar}) {
            object->destroyed = true;
        }
        Frame(kDt);
        StartFlagsAfresh();
        HurtStart = DeathStart = false;
    }
}

TEST_F(PlayerHealthTest, BreakingTheShieldSwitchesItsLayers)
{
    StartLevel();
    emitter.layers[20].isActive = true;
    emitter.layers[20].particles.resize(2);
    // One point left, so a hit of 1 breaks the shield: layer 21 fires, and 20 is switched off and
    // emptied of its two particles.
    behavior->shield = 1;
    behavior->OnCollision(Enemy(1));
    Frame(kDt);
    EXPECT_EQ(emitter.layers[21].particleRateCounter, 0);
    EXPECT_FALSE(emitter.layers[20].isActive);
    EXPECT_TRUE(emitter.layers[20].particles.empty());
    EXPECT_EQ(emitter.layers[24].particleRateCounter, 0);  // entering Hurt
}

TEST_F(PlayerHealthTest, SeveralContactsInOnePassAllCount)
{
    StartLevel();
    // A hit does not protect by itself. Immunity begins with the first Hurt update, so two
    // contacts before it take 3 down to 1.
    behavior->OnCollision(Enemy(1));
    behavior->OnCollision(Enemy(1));
    EXPECT_EQ(behavior->shield, 1u);
    Frame(kDt);
    behavior->OnCollision(Enemy(1));  // invulnerable now
    EXPECT_EQ(behavior->shield, 1u);
}

TEST_F(PlayerHealthTest, BlockingByExactNameAndWhoMayDamage)
{
    struct Case {
        const char* name;
        const char* object;
        int layer;
        bool enemyBehaviour;
        bool god;
        bool noDamage;
        bool invulnerable;
        bool blocked;
        bool hurt;
    };
    const int enemy = ObjectLayer::Enemy;
    const Case cases[] = {
        {"static", "static", 0, false, false, false, false, true, false},
        {"tree in god mode", "tree", 0, false, true, false, false, true, false},
        {"rock10", "rock10", 0, false, false, false, false, true, false},
        {"not by prefix", "rock1", 0, false, false, false, false, false, false},
        {"not by case", "Tree", 0, false, false, false, false, false, false},
        {"not with a space", "static ", 0, false, false, false, false, false, false},
        {"an enemy hurts", "dog", enemy, true, false, false, false, false, true},
        {"a blocking enemy blocks and hurts", "tree", enemy, true, false, false, false, true, true},
        {"god mode", "dog", enemy, true, true, false, false, false, false},
        {"no damage key", "dog", enemy, true, false, true, false, false, false},
        {"invulnerable", "dog", enemy, true, false, false, true, false, false},
        {"dying enemy", "dog", ObjectLayer::Unset, true, false, false, false, false, false},
        {"spell layer", "dog", ObjectLayer::Spell, true, false, false, false, false, false},
        {"ENEMY that is no Enemy", "dog", enemy, false, false, false, false, false, false},
    };
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GodMode = c.god;
        behavior->noDamage = c.noDamage;
        behavior->invulnerable = c.invulnerable;
        // Withdraws the Hurt request of the case before. No frame runs in this loop, so the state
        // never changes and the flags stay as they are set here.
        behavior->nextState = behavior->state;
        // Starts from the opposite of the expected value, so the contact must write the flag in
        // both directions.
        behavior->blocked = !c.blocked;
        HurtStart = false;
        // A blocked player is put back to this position; one that is not blocked stays at (100,
        // 50).
        PlayerTransform().previousPosition = {7, 8, 0, 1};
        PlayerTransform().SetPosition({100, 50, 0, 1});
        std::unique_ptr<Behavior> behaviour;
        // An Enemy layer without the enemy flag gets a Bystander; other objects go without a
        // behaviour.
        if (c.enemyBehaviour) {
            behaviour = std::make_unique<TouchEnemy>(1);
        } else if (c.layer == enemy) {
            behaviour = std::make_unique<Bystander>();
        }
        behavior->OnCollision(Touchable(c.object, c.layer, std::move(behaviour)));
        EXPECT_EQ(behavior->blocked, c.blocked);
        EXPECT_EQ(PlayerTransform().position(), c.blocked ? Vec4(7, 8, 0, 1) : Vec4(100, 50, 0, 1));
        EXPECT_EQ(HurtStart, c.hurt);
        EXPECT_EQ(behavior->nextState == PlayerState::Hurt, c.hurt);
        EXPECT_EQ(behavior->shield, c.hurt ? 2u : 3u);
        behavior->shield = 3;
    }
    GodMode = false;
}

TEST_F(PlayerHealthTest, ShieldComesBackOnePointEveryTenSeconds)
{
    StartLevel();
    behavior->shield = 0;
    behavior->shieldAbsorbs = false;
    emitter.layers[20].isActive = false;
    // Nineteen updates of 0.5 s make 9.5 s, just short of the 10 s a point takes.
    Run(std::string(19, '.'), 0.5f);
    EXPECT_EQ(behavior->shield, 0u);
    Run(".", 0.5f);
    EXPECT_EQ(behavior->shield, 1u);
    EXPECT_TRUE(behavior->shieldAbsorbs);
    // The first point turns absorbing back on, and only that change fires layer 19 and switches on
    // 20.
    EXPECT_EQ(emitter.layers[19].particleRateCounter, 0);
    EXPECT_TRUE(emitter.layers[20].isActive);
    EXPECT_EQ(Posted(), std::vector<std::string>{kShieldCue});
    EXPECT_FLOAT_EQ(BarWidth(shieldBar), 100.0f / 3);

    // Absorbing already: the layers are left alone.
    emitter.layers[19].particleRateCounter = -1;
    Run(std::string(20, '.'), 0.5f);
    EXPECT_EQ(behavior->shield, 2u);
    EXPECT_EQ(emitter.layers[19].particleRateCounter, -1);
    Run(std::string(20, '.'), 0.5f);
    EXPECT_EQ(behavior->shield, 3u);
    AkCallRecorder::Clear();
    Run(std::string(40, '.'), 0.5f);  // full: nothing more
    EXPECT_EQ(behavior->shield, 3u);
    EXPECT_TRUE(Posted().empty());

    // Also while dying.
    behavior->shield = 2;
    // Leaves half a second to wait, so the point is due within the two updates that bring the
    // player into Death.
    behavior->shieldRegenTimer = 0.5f;
    Run("~F1 ..", 0.5f);
    EXPECT_EQ(behavior->state, PlayerState::Death);
    EXPECT_EQ(behavior->shield, 3u);
}

TEST_F(PlayerHealthTest, HurtRunsItsAnimationThenReturns)
{
    struct Case {
        const char* name;
        const char* keys;
        int state;
    };
    const Case cases[] = {{"keys up", "", PlayerState::Idle}, {"W held", "+W", PlayerState::Walk}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        Run(c.keys);
        behavior->OnCollision(Enemy(1));
        // The hurt frames take 0.1 s each; W is held from the second update on.
        Run(". .");
        int updates = 2;
        // The two updates already run are counted in, and the cap keeps a Hurt that never ends
        // from looping forever.
        while (behavior->nextState == PlayerState::Hurt && updates < 100) {
            Run(".", 0.125f);
            ++updates;
        }
        // The animation begins at 44 and stops on 48 without looping, and reaching that frame is
        // what ends Hurt.
        EXPECT_EQ(PlayerAnimation().frameIndex, 48);
        EXPECT_FALSE(PlayerAnimation().looping);
        EXPECT_EQ(behavior->nextState, c.state);
        EXPECT_EQ(c.state == PlayerState::Idle ? IdleAnimStart : WalkAnimStart, true);
        EXPECT_EQ(Count(Posted(), kShieldCue), 1);
        EXPECT_EQ(behavior->shield, 2u);
        for (GameObject* object : {player, healthBar, shieldBar}) {
            object->destroyed = true;
        }
        Run("-W .");
        StartFlagsAfresh();
    }
}

TEST_F(PlayerHealthTest, ALongHurtRepeatsItsCueWhenInvulnerabilityEnds)
{
    StartLevel();
    // Four changes of frame lead from 44 to 48, so 0.75 s each stretch Hurt to 3 s, longer than
    // one spell of immunity.
    PlayerAnimation().frameDuration = PlayerAnimation().delay = 0.75f;  // frame 48 after 3 s
    behavior->OnCollision(Enemy(1));
    Run(".", 0.25f);
    ASSERT_EQ(behavior->state, PlayerState::Hurt);
    while (behavior->nextState == PlayerState::Hurt && behavior->state == PlayerState::Hurt) {
        Run(".", 0.25f);
    }
    // A cue on the first update and one each time the immunity ran out: the
    // blink clears it on its fifth update of 0.25 s, so at 1.25 s and 2.5 s.
    EXPECT_EQ(Count(Posted(), kShieldCue), 3);
    // The repeated cues come without further damage: only the one contact took a point.
    EXPECT_EQ(behavior->shield, 2u);
    EXPECT_EQ(behavior->nextState, PlayerState::Idle);
}

TEST_F(PlayerHealthTest, DeathWinsOverTheReturnAtFrame48)
{
    StartLevel();
    behavior->OnCollision(Enemy(1));
    Run(". .");
    // Zero health and the finished animation are set up for the same update, where one asks for
    // Death and the other for a return to Idle.
    behavior->health = 0;
    Animation& animation = PlayerAnimation();
    animation.frameIndex = 48;
    animation.running = false;
    Run(".");
    EXPECT_EQ(behavior->nextState, PlayerState::Death);
    EXPECT_TRUE(DeathStart);
}

TEST_F(PlayerHealthTest, DeathPostsFourCuesAndRemovesThePlayer)
{
    StartLevel();
    Run("~F1 ..");
    ASSERT_EQ(behavior->state, PlayerState::Death);
    // Entering Death posts the shield, break, health and final cue together, in this order, even
    // though nothing was hit.
    EXPECT_EQ(Posted(), (std::vector<std::string>{kShieldCue, kBreakCue, kHealthCue, kLastDeathCue}));
    EXPECT_TRUE(behavior->invulnerable);
    EXPECT_FALSE(DeathStart);
    EXPECT_EQ(PlayerAnimation().frameStart, 55);
    EXPECT_TRUE(PlayerAnimation().looping);
    // Neither keys nor contacts move or hurt the dying player.
    const Vec4 at = PlayerTransform().position();
    Run("+D");
    behavior->OnCollision(Enemy(1));
    // All three points are left, so the contact had no effect.
    EXPECT_EQ(behavior->shield, 3u);
    int updates = 0;
    while (manager->FindObject("player") && updates < 100) {
        Run(".", 0.125f);
        ++updates;
    }
    EXPECT_EQ(manager->FindObject("player"), nullptr);
    EXPECT_EQ(PlayerTransform().position(), at);
    // The final cue belongs to entering Death and is not repeated on the updates that follow.
    EXPECT_EQ(Count(Posted(), kLastDeathCue), 1);
    Run("-D .");
}

TEST_F(PlayerHealthTest, BarsAreFoundWhenTheyAppear)
{
    StartLevel(false);
    EXPECT_EQ(behavior->healthBar, nullptr);
    // A bar object of the wrong class is not taken.
    tree.Write("data/UI_shield.json", R"({"Transform": {"scale-x": 100}, "Behavior": {"Type": "UI_Health"}})");
    // The name fits but the behaviour is a health bar's, so the player must check the class as
    // well as the name.
    manager->CreateObject("UI_shield");
    Frame(kDt);
    EXPECT_EQ(behavior->shieldBar, nullptr);
    healthBar = manager->CreateObject("UI_health");
    Frame(kDt);
    EXPECT_EQ(behavior->healthBar, healthBar->GetComponent<UIHealthBehavior>(ComponentType::Behavior));

    // Without bars the counts still change.
    behavior->shield = 0;
    behavior->shieldAbsorbs = false;
    behavior->OnCollision(Enemy(1));
    Frame(kDt);
    EXPECT_EQ(behavior->health, 2u);
    // The bar appeared late and still follows the count: 2 of 3 health gives two thirds of its
    // 100.
    EXPECT_FLOAT_EQ(BarWidth(healthBar), 200.0f / 3);

    // A clone looks for its own bars.
    auto clone = behavior->Clone();
    EXPECT_EQ(static_cast<PlayerBehavior&>(*clone).healthBar, nullptr);
}

TEST_F(PlayerHealthTest, ALevelStartsWithFullCountsNeverNegative)
{
    struct Case {
        int maxHealth;
        int maxShield;
        std::uint32_t health;
        std::uint32_t shield;
    };
    // Maxima below zero become 0. Converted straight to unsigned, -2 would turn into more than
    // four billion health.
    const Case cases[] = {{3, 2, 3, 2}, {0, 0, 0, 0}, {-2, -1, 0, 0}, {std::numeric_limits<int>::min(), 5, 0, 5}};
    ASSERT_NE(CreatePlayer(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHealth);
        PlayerMaxHealth = c.maxHealth;
        PlayerMaxShield = c.maxShield;
        behavior->shieldAbsorbs = false;
        behavior->StartLevel();
        EXPECT_EQ(behavior->maxHealth, c.health);
        EXPECT_EQ(behavior->health, c.health);
        EXPECT_EQ(behavior->maxShield, c.shield);
        EXPECT_EQ(behavior->shield, c.shield);
        EXPECT_TRUE(behavior->shieldAbsorbs);
    }
    // The maxima are program-wide, so the odd values of the last case are not left behind for
    // later tests.
    PlayerMaxHealth = PlayerMaxShield = 3;
}
