/*
 * Follows the global SceneEmitter pointer: an emitter's first Update searches the object manager
 * for a fixed order of names and stores the emitter of the first object found. The pointer is kept
 * when that object is removed; the emitter is emptied instead, so later calls through it find no
 * layers. Further tests cover cloning, the side to which particles fly on certain layers, and the
 * conditions under which Draw does nothing. SceneEmitter and FrameDeltaTime are globals and carry
 * over from one test to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "QuadMesh.h"
#include "Transform.h"

using namespace emitter_test;

namespace {

// An emitter object as the object reader would build it.
std::unique_ptr<GameObject> EmitterObject(const std::string& name, int layerCount = 3)
{
    auto object = std::make_unique<GameObject>(name);
    object->AddComponent(std::make_unique<Transform>());
    const rapidjson::Document document = Parse(EmitterDocument(layerCount, DeterministicLayer()));
    ParseParticleEmitter(document, *object);
    return object;
}

ParticleEmitter* EmitterOf(const GameObject& object)
{
    return object.GetComponent<ParticleEmitter>(ComponentType::ParticleEmitter);
}

}  // namespace

TEST(SceneEmitter, NullAtStartAndKeptWithoutAnObjectManager)
{
    // Holds as long as nothing earlier in this process has run a successful search.
    EXPECT_EQ(SceneEmitter, nullptr);
    auto emitter = ReadEmitter(EmitterDocument(1, DeterministicLayer()));
    emitter->Update(0.0f);
    EXPECT_EQ(SceneEmitter, nullptr);
    // The first update counts as done even without a manager, so this emitter will not search
    // later.
    EXPECT_TRUE(emitter->initialised);
}

TEST(SceneEmitter, FoundByNameInOrderAtFirstUpdate)
{
    ScopedSystem<GameObjectManager> objects;
    auto menu = EmitterObject("particleEmitter_menu");
    auto level = EmitterObject("particleEmitter_blueLevel");
    auto other = EmitterObject("particleEmitter_other");
    objects->AddObject(menu.get());
    objects->AddObject(other.get());

    // The searching emitter need not be the one found: its own name is not in the order, and menu,
    // which has never been updated, is chosen.
    EmitterOf(*other)->Update(0.0f);
    EXPECT_EQ(SceneEmitter, EmitterOf(*menu));

    // An earlier name wins; a new emitter takes over only at its first update.
    objects->AddObject(level.get());
    EXPECT_EQ(SceneEmitter, EmitterOf(*menu));
    EmitterOf(*other)->Update(0.0f);  // already initialised: no search
    EXPECT_EQ(SceneEmitter, EmitterOf(*menu));
    EmitterOf(*level)->Update(0.0f);
    EXPECT_EQ(SceneEmitter, EmitterOf(*level));
}

TEST(SceneEmitter, FullSearchOrder)
{
    // Highest priority first. Round k adds the names from k to the end, so names[k] has to win:
    // round 0 has all six and expects shop, round 5 has menu alone.
    const std::vector<std::string> names = {"particleEmitter_shop",        "particleEmitter_greenLevel",
                                            "particleEmitter_blueLevel",   "particleEmitter_purpleLevel",
                                            "particleEmitter_finalLevel", "particleEmitter_menu"};
    for (std::size_t first = 0; first < names.size(); ++first) {
        SCOPED_TRACE(names[first]);
        ScopedSystem<GameObjectManager> objects;
        std::vector<std::unique_ptr<GameObject>> owned;
        // Added in reverse so creation order cannot be what decides.
        for (std::size_t i = names.size(); i-- > first;) {
            owned.push_back(EmitterObject(names[i]));
            objects->AddObject(owned.back().get());
        }
        ParticleEmitter::FindSceneEmitter();
        EXPECT_EQ(SceneEmitter, EmitterOf(*owned.back()));
    }
}

TEST(SceneEmitter, ObjectWithoutEmitterGivesNullAndDestroyedObjectsAreSkipped)
{
    ScopedSystem<GameObjectManager> objects;
    auto menu = EmitterObject("particleEmitter_menu");
    auto bare = std::make_unique<GameObject>("particleEmitter_shop");
    objects->AddObject(menu.get());
    objects->AddObject(bare.get());
    // shop comes first in the order, so its object ends the search though it has no emitter; the
    // result is null and not menu's emitter.
    ParticleEmitter::FindSceneEmitter();
    EXPECT_EQ(SceneEmitter, nullptr);
    bare->destroyed = true;
    ParticleEmitter::FindSceneEmitter();
    EXPECT_EQ(SceneEmitter, EmitterOf(*menu));
}

// The object is removed by the object manager while SceneEmitter still points
// at its emitter; every later use must be harmless (run under ASan too).
TEST(SceneEmitter, RemovedEmitterDoesNothing)
{
    FrameDeltaTime = 0.02f;
    // 31 layers make the numbers used below, up to 30, valid until the removal.
    auto object = EmitterObject("particleEmitter_menu", 31);
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> objects;
    objects->AddObject(object.get());
    for (int i = 0; i < 5; ++i) {
        objects->Update(0.0f);
    }
    ASSERT_EQ(SceneEmitter, EmitterOf(*object));
    ASSERT_EQ(SceneEmitter->layers.size(), 31u);
    ASSERT_FALSE(SceneEmitter->layers[4].particles.empty());

    // The flagged object leaves the list and its emitter loses its layers. The memory stays
    // because the test owns the object, so SceneEmitter points at an empty emitter and not at
    // freed memory.
    object->destroyed = true;
    objects->Update(0.0f);
    ASSERT_TRUE(objects->objects.empty());
    ASSERT_EQ(SceneEmitter, EmitterOf(*object));

    ParticleEmitter* removed = SceneEmitter;
    EXPECT_TRUE(removed->layers.empty());
    EXPECT_FALSE(removed->HasLayer(0));
    for (int n : {0, 2, 4, 12, 30}) {
        removed->EmitAt(n, {1, 2, 0, 1}, 0);
        removed->SetLayerToMouse(n);
        std::vector<Particle> list;
        // SpawnParticle writes to the list it is given, so that list shows whether the layer
        // number was refused.
        removed->SpawnParticle(n, list);
        EXPECT_TRUE(list.empty());
    }
    removed->Update(0.0f);
    QuadMesh quad;
    removed->Draw(1, &quad);
    EXPECT_TRUE(removed->layers.empty());
    // A clone of it is just as empty.
    auto clone = removed->Clone();
    EXPECT_TRUE(static_cast<ParticleEmitter&>(*clone).layers.empty());
}

TEST(SceneEmitter, ShutdownFinalisesLiveEmitters)
{
    auto object = EmitterObject("particleEmitter_shop");
    ScopedSystem<GameObjectManager> objects;
    objects->AddObject(object.get());
    objects->Update(0.0f);
    // Empties emitters whose objects were never flagged as destroyed; the pointer is kept here
    // too.
    objects->Shutdown();
    ASSERT_EQ(SceneEmitter, EmitterOf(*object));
    EXPECT_TRUE(SceneEmitter->layers.empty());
    SceneEmitter->EmitAt(0, {0, 0, 0, 1}, 0);
}

TEST(ParticleEmitterClone, CopiesAreIndependent)
{
    FrameDeltaTime = 0.02f;
    auto object = EmitterObject("particleEmitter_menu", 4);
    ParticleEmitter* original = EmitterOf(*object);
    // These values differ from what reading leaves behind (directions start at 1), so a clone
    // built afresh would be noticed. 77 is just a number to copy and is never drawn.
    original->layers[2].texture = 77;
    original->playerDirection = 0;
    original->trailDirection = 0;
    original->Update(0.0f);
    original->Update(0.0f);
    ASSERT_EQ(original->layers[1].particles.size(), 2u);

    std::unique_ptr<Component> copyRecord = original->Clone();
    auto& copy = static_cast<ParticleEmitter&>(*copyRecord);
    EXPECT_EQ(copy.type, ComponentType::ParticleEmitter);
    // A component copied on its own belongs to no object yet; copying a whole GameObject sets the
    // owner, as tested at the end.
    EXPECT_EQ(copy.owner, nullptr);
    EXPECT_TRUE(copy.initialised);
    EXPECT_EQ(copy.playerDirection, 0);
    EXPECT_EQ(copy.trailDirection, 0);
    ASSERT_EQ(copy.layers.size(), 4u);
    EXPECT_EQ(copy.layers[2].texture, 77u);
    ASSERT_EQ(copy.layers[1].particles.size(), 2u);
    EXPECT_EQ(copy.layers[1].particles[0].position, original->layers[1].particles[0].position);

    copy.layers[1].particles.clear();
    copy.layers[0].location = {9, 9, 0, 1};
    copy.playerDirection = 1;
    copy.Update(0.0f);
    EXPECT_EQ(original->layers[1].particles.size(), 2u);
    EXPECT_EQ(original->layers[0].location, (Vec4{0, 0, 0, 1}));
    EXPECT_EQ(original->playerDirection, 0);

    // Each emitter has its own layers, so emptying the original must not reach the copy.
    original->Finalize();
    EXPECT_EQ(copy.layers.size(), 4u);

    // Cloning the whole object sets the copy's owner.
    auto second = EmitterObject("particleEmitter_menu", 2);
    GameObject clonedObject(*second);
    EXPECT_EQ(EmitterOf(clonedObject)->owner, &clonedObject);
    EXPECT_NE(EmitterOf(clonedObject), EmitterOf(*second));
}

struct DirectionCase {
    int layer;
    int playerDirection;
    int trailDirection;
    bool expected;
};

TEST(ParticleEmitterDirection, FixedDirectionLayersTable)
{
    // For layer 16 playerDirection decides: 0 gives false, 1 and 2 give true. For layer 18 it is
    // trailDirection: player 1 with trail 0 gives false, player 0 with trail 1 gives true. Layers
    // 3 to 5 go right in each of their rows, even with both values at 0.
    const std::vector<DirectionCase> cases = {
        {3, 0, 0, true},   {4, 1, 1, true},   {5, 0, 1, true},   {16, 0, 1, false}, {16, 1, 0, true},
        {16, 2, 0, true},  {18, 1, 0, false}, {18, 0, 1, true},  {18, -1, 1, true}, {12, 1, 0, false},
        {13, 0, 1, true},  {14, 0, 0, false}, {15, 1, 5, true},
    };
    auto emitter = ReadEmitter(EmitterDocument(31, DeterministicLayer()));
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.layer);
        emitter->playerDirection = c.playerDirection;
        emitter->trailDirection = c.trailDirection;
        // A coin toss would pass 20 rounds by luck about once in a million.
        for (int i = 0; i < 20; ++i) {
            std::vector<Particle> list;
            emitter->SpawnParticle(c.layer, list);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].movesRight, c.expected);
        }
    }
}

TEST(ParticleEmitterDirection, OtherLayersTossACoin)
{
    auto emitter = ReadEmitter(EmitterDocument(31, DeterministicLayer()));
    for (int layer : {0, 1, 2, 6, 11, 17, 19, 30}) {
        SCOPED_TRACE(layer);
        int right = 0;
        // 200 tosses average 100 with a standard deviation of about 7, so both bounds lie 7
        // deviations away. The room is needed because reading the emitter seeds from the clock and
        // the numbers differ between runs.
        for (int i = 0; i < 200; ++i) {
            std::vector<Particle> list;
            emitter->SpawnParticle(layer, list);
            right += list[0].movesRight ? 1 : 0;
        }
        EXPECT_GT(right, 50);
        EXPECT_LT(right, 150);
    }
}

TEST(ParticleEmitterDraw, NothingWithoutAProgramOrQuadAndHeadless)
{
    auto emitter = ReadEmitter(EmitterDocument(2, With(DeterministicLayer(), {{"ParticleLimit", "3"}})));
    // A texture other than 0, so the layer does not count as one without an image.
    emitter->layers[0].texture = 5;
    emitter->Update(0.0f);
    QuadMesh quad;
    // The headless graphics system has no program and no quad.
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    // This call has neither program nor quad, the next a quad but no program, and the third a
    // program but no quad.
    emitter->Draw(graphics->programTextured, graphics->mesh);
    emitter->Draw(0, &quad);
    emitter->Draw(3, nullptr);
    // No GL context: the entry points are not loaded, so nothing is called.
    emitter->Draw(3, &quad);
    EXPECT_EQ(emitter->layers[0].particles.size(), 1u);
}
