#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "TempGameTree.h"
#include "Vec4.h"

class Animation;
class Spell;
class Transform;

// A windowless piece of level 4 for the skully, its shot and the HoC: input,
// objects, a camera, a scene emitter with every layer the enemies use, the
// sound-call recorder, and small object files of our own in a temporary tree.
namespace boss_level {

// Powers of two, so positions and timers add up exactly. The fixture spells
// deal 2 (Light), 3 (Fire), 4 (Lightning) and 5 (Water) and live 10 s.
constexpr float kDt = 1.0f / 16.0f;
// "Speed" of the fixture stats: 4 units a frame.
constexpr float kSkullySpeed = 64.0f;
constexpr int kSkullyHealth = 10;
constexpr float kFirerate = 0.25f;
constexpr int kFireDamage = 3;
constexpr float kFireTravelSpeed = 128.0f;

const std::string kDeathCue = "SoundEngine::PostEvent(0x67D68D22, 0)";
const std::string kHitCue = "SoundEngine::PostEvent(0x80F8B8DD, 0)";
const std::string kShotCue = "SoundEngine::PostEvent(0x3368B996, 0)";
const std::string kFireSwitch = "SoundEngine::SetSwitch(0xFA1D7E52, 0x9FAC79C9, 0)";
const std::string kWaterSwitch = "SoundEngine::SetSwitch(0xFA1D7E52, 0x9E3C3DFA, 0)";
const std::string kLightningSwitch = "SoundEngine::SetSwitch(0xFA1D7E52, 0xC6BFE289, 0)";

// "ENEMY_Skully" at (x, y): idle loop of the file at 0.125 s a cell; without
// `animated` no Sprite and no Animation.
std::string SkullyFile(float x, float y, bool animated = true);
// "ENEMY_SkullyShot": its Physics y is 8, to show which frames keep it.
std::string ShotFile();
// "ENEMY_HoC" at (x, y), its file loop 0 to 3 at 0.15 s.
std::string HoCFile(float x, float y);

class World : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    void Frame(float dt = kDt);
    void Frames(int n, float dt = kDt);

    GameObject* Create(const std::string& name) { return objects->CreateObject(name); }
    // The skully's stand-in player: a Transform far from everything, or, with
    // `transform` false, a "player" from a broken file: no component at all.
    GameObject* AddPlayer(bool transform = true);
    // Casts a real spell of `kind` from a caster standing still at `where`.
    Spell* CastAt(int kind, Vec4 where);
    // The scene emitter with `layerCount` layers; bursts wait for a request
    // (counter -1), the HoC's 29 and 30 start off.
    void UseEmitter(int layerCount);
    EmitterLayer& Layer(int n) const { return emitter->layers[static_cast<std::size_t>(n)]; }

    // PostEvent and SetSwitch calls, in order.
    static std::vector<std::string> Cues();
    static int Count(const std::string& cue);
    static void ClearCues();

    // Live objects of a name, destroyed ones included until removed.
    std::vector<GameObject*> Live(const std::string& name) const;

    template <class T>
    static T* Behaviour(const GameObject* object)
    {
        return object ? object->GetComponent<T>(ComponentType::Behavior) : nullptr;
    }
    static Transform& TransformOf(const GameObject* object);
    static Animation* AnimationOf(const GameObject* object);
    static float Y(const GameObject* object);
    static float X(const GameObject* object);

    TempGameTree tree;
    emitter_test::ScopedSystem<Input> input;
    emitter_test::ScopedSystem<GameObjectManager> objects;
    std::unique_ptr<ParticleEmitter> emitter;
    std::vector<std::unique_ptr<GameObject>> casters;
};

}  // namespace boss_level
