#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircleCollider.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "TempGameTree.h"
#include "TestBehavior.h"
#include "Transform.h"

namespace {

class ObjectManagerTest : public testing::Test {
protected:
    TempGameTree tree;
    GameObjectManager manager;

    // A live object made in code, with a behaviour and optionally a circle.
    TestBehavior* Spawn(const std::string& name, float x = 0, float radius = -1)
    {
        tree.Write("data/" + name + ".json",
                   "{\"Transform\":{\"x\":" + std::to_string(x) + ",\"scale-x\":1,\"scale-y\":1}" +
                       (radius >= 0 ? ",\"Collider\":{\"Type\":\"Circle\",\"RadiusOveride\":" +
                                          std::to_string(radius == 0 ? 1e-9f : radius) + "}"
                                    : std::string()) +
                       "}");
        GameObject* object = manager.CreateObject(name);
        auto* behavior = static_cast<TestBehavior*>(object->AddComponent(std::make_unique<TestBehavior>()));
        behavior->log = log;
        return behavior;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

}  // namespace

TEST_F(ObjectManagerTest, FirstRequestReadsTheFileLaterOnesCloneTheArchetype)
{
    tree.Write("data/rock.json", R"({"Transform":{"x":5,"y":6,"scale-x":2,"scale-y":3}})");
    GameObject* first = manager.CreateObject("rock");
    ASSERT_NE(first, nullptr);
    // The file is read once: a change on disk is not seen by later requests.
    tree.Write("data/rock.json", R"({"Transform":{"x":99}})");
    GameObject* second = manager.CreateObject("rock");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.objects, (std::vector<GameObject*>{first, second}));
    ASSERT_EQ(manager.archetypes.size(), 1u);

    auto* t1 = first->GetComponent<Transform>(ComponentType::Transform);
    auto* t2 = second->GetComponent<Transform>(ComponentType::Transform);
    EXPECT_EQ(t2->position, (Vec4{5, 6, 0, 1}));
    t2->position.x = 42;
    EXPECT_EQ(t1->position.x, 5);
    EXPECT_EQ(manager.FindArchetype("rock")->GetComponent<Transform>(ComponentType::Transform)->position.x, 5);
    EXPECT_EQ(second->GetComponent(ComponentType::Transform)->owner, second);
}

TEST_F(ObjectManagerTest, LoadArchetypeCachesWithoutCreatingALiveObject)
{
    tree.Write("data/tree.json", R"({"Transform":{"x":1}})");
    manager.LoadArchetype("tree");
    EXPECT_TRUE(manager.objects.empty());
    tree.Remove("data/tree.json");
    GameObject* made = manager.CreateObject("tree");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Transform>(ComponentType::Transform)->position.x, 1);
}

TEST_F(ObjectManagerTest, MissingFileIsRetriedAndBrokenFileIsCachedEmpty)
{
    EXPECT_EQ(manager.CreateObject("later"), nullptr);
    EXPECT_TRUE(manager.archetypes.empty());
    tree.Write("data/later.json", "{}");
    EXPECT_NE(manager.CreateObject("later"), nullptr);

    tree.Write("data/broken.json", "{ not json");
    GameObject* broken = manager.CreateObject("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->components.empty());
    EXPECT_EQ(broken->layer, -1);
    EXPECT_TRUE(broken->active);
    tree.Write("data/broken.json", R"({"Transform":{}})");
    EXPECT_TRUE(manager.CreateObject("broken")->components.empty());
}

TEST_F(ObjectManagerTest, FindObjectSkipsDestroyedObjectsButFindsInactiveOnes)
{
    tree.Write("data/a.json", R"({"Active":false})");
    GameObject* a1 = manager.CreateObject("a");
    GameObject* a2 = manager.CreateObject("a");
    EXPECT_EQ(manager.FindObject("a"), a1);
    a1->destroyed = true;
    EXPECT_EQ(manager.FindObject("a"), a2);
    EXPECT_EQ(manager.FindObject("A"), nullptr);
    EXPECT_EQ(manager.FindObject("a "), nullptr);
}

TEST_F(ObjectManagerTest, DestroyedActiveObjectsLeaveAtTheirTurnInactiveOnesStay)
{
    TestBehavior* first = Spawn("first");
    TestBehavior* second = Spawn("second");
    TestBehavior* third = Spawn("third");
    // Marked after its turn: updated once more, removed next frame.
    second->onUpdate = [&](TestBehavior&, float) { first->owner->destroyed = true; };
    // Marked before its turn: removed in this walk.
    first->onUpdate = [&](TestBehavior& self, float) {
        if (self.updates.size() == 1) third->owner->destroyed = true;
    };
    manager.Update(0.1f);
    EXPECT_EQ(first->updates.size(), 1u);
    EXPECT_EQ(third->updates.size(), 0u);
    EXPECT_EQ(manager.objects, (std::vector<GameObject*>{first->owner, second->owner}));
    manager.Update(0.1f);
    EXPECT_EQ(manager.objects, (std::vector<GameObject*>{second->owner}));
    // Removal finalises but the record stays readable.
    EXPECT_EQ(first->owner->name, "first");

    second->owner->active = false;
    second->owner->destroyed = true;
    second->onUpdate = nullptr;
    manager.Update(0.1f);
    EXPECT_EQ(manager.objects.size(), 1u);
    EXPECT_EQ(second->updates.size(), 3u);
    second->owner->active = true;
    manager.Update(0.1f);
    EXPECT_TRUE(manager.objects.empty());
}

TEST_F(ObjectManagerTest, ObjectsCreatedDuringTheWalkAreUpdatedInTheSameWalk)
{
    tree.Write("data/child.json", "{}");
    TestBehavior* parent = Spawn("parent");
    GameObject* child = nullptr;
    parent->onUpdate = [&](TestBehavior& self, float) {
        if (self.updates.size() == 1) {
            child = manager.CreateObject("child");
            child->AddComponent(std::make_unique<TestBehavior>());
        }
    };
    manager.Update(0.25f);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetComponent<TestBehavior>(ComponentType::Behavior)->updates.size(), 1u);
}

TEST_F(ObjectManagerTest, CollisionPassOrderAndChangesDuringIt)
{
    TestBehavior* a = Spawn("a", 0, 10);
    Spawn("b", 15, 5);  // touching: 15 = 10 + 5
    TestBehavior* c = Spawn("c", 100, 1);
    Spawn("d", 300, -1);  // no collider
    tree.Write("data/spawned.json", R"({"Transform":{"scale-x":1},"Collider":{"Type":"Circle","RadiusOveride":50}})");
    GameObject* spawned = nullptr;
    a->onCollision = [&](TestBehavior&, GameObject* other) {
        other->destroyed = true;  // the other side is still told
        spawned = manager.CreateObject("spawned");
    };
    manager.CheckCollisions();
    EXPECT_EQ(*log, (std::vector<std::string>{"a hits b", "b hits a"}));
    ASSERT_NE(spawned, nullptr);
    log->clear();
    manager.CheckCollisions();  // now the spawned circle at 0 overlaps a and b too
    EXPECT_EQ(*log, (std::vector<std::string>{"a hits b", "b hits a", "a hits spawned", "b hits spawned"}));
    (void)c;
}

TEST_F(ObjectManagerTest, RenderLayerFollowsTheObjectLayer)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    manager.graphics = graphics;
    graphics->layers.assign(5, RenderLayer{});
    struct Case {
        int layer;
        std::size_t renderLayer;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {-1, 1}, {5, 1}};
    for (const Case& c : cases) {
        GameObject object("o");
        object.layer = c.layer;
        for (auto& l : graphics->layers) l.objects.clear();
        manager.AddObject(&object);
        EXPECT_EQ(graphics->layers[c.renderLayer].objects.size(), 1u) << "layer " << c.layer;
        manager.objects.clear();
    }
    // Without render layers (no graphics yet) the object is still live.
    graphics->layers.clear();
    GameObject lone("lone");
    manager.AddObject(&lone);
    EXPECT_EQ(manager.objects.back(), &lone);
    manager.objects.clear();
}

TEST_F(ObjectManagerTest, PreloadListCachesEveryNamedArchetypeInFileOrder)
{
    tree.Write("data/group.json", R"({"x1":0,"missing":[],"x2":{}})");
    tree.Write("data/x1.json", "{}");
    tree.Write("data/x2.json", "{}");
    manager.PreloadList("group");
    ASSERT_EQ(manager.archetypes.size(), 2u);
    EXPECT_EQ(manager.archetypes[0]->name, "x1");
    EXPECT_EQ(manager.archetypes[1]->name, "x2");
    EXPECT_TRUE(manager.objects.empty());
}

TEST(ReadNameList, MemberNamesOrEmpty)
{
    TempGameTree tree;
    struct Case {
        const char* contents;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {R"({"b":1,"a":[],"b":null})", {"b", "a", "b"}},
        {R"(["a","b"])", {}},
        {"", {}},
        {"{", {}},
        {"42", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        tree.Write("data/list.json", c.contents);
        EXPECT_EQ(ReadNameList("../data/list.json"), c.names) << c.contents;
    }
    EXPECT_TRUE(ReadNameList("../data/none.json").empty());
}
