/*
 * Drives a GameObjectManager over JSON files written into a temporary game tree, following an
 * object from its archetype through the frame update to the collision pass. CreateObject reads the
 * named file under data on first use, keeps the result as an archetype and puts a clone in the
 * live list. Update and CheckCollisions then walk that list while handlers hooked into
 * TestBehavior create, move or destroy objects under them. Hits go to a shared log, so one list
 * shows their order across objects. The crowd tests compare the pass with a plain pairwise loop
 * that must report the same hits in the same order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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
        // A negative radius leaves the Collider member out. The file counts for the first Spawn of
        // a name only: later ones clone the cached archetype, so a second Spawn of "a" with
        // another x or radius would still get the first values.
        tree.Write("data/" + name + ".json",
                   "{\"Transform\":{\"x\":" + std::to_string(x) + ",\"scale-x\":1,\"scale-y\":1}" +
                       (radius >= 0 ? ",\"Collider\":{\"Type\":\"Circle\",\"RadiusOveride\":" +
                                          std::to_string(radius == 0 ? 1e-9f : radius) + "}"
                                    : std::string()) +
                       "}");
        GameObject* object = manager.CreateObject(name);
        auto* behavior = static_cast<TestBehavior*>(object->AddComponent(std::make_unique<TestBehavior>()));
        // All spawned behaviours write to the fixture's one log, which is what makes the order of
        // hits between different objects visible.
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

    // Moving the second clone to x 42 must leave both the first clone and the archetype at 5, so
    // each clone has a Transform of its own. Its owner must also be the new object and not the
    // archetype it was copied from.
    auto* t1 = first->GetComponent<Transform>(ComponentType::Transform);
    auto* t2 = second->GetComponent<Transform>(ComponentType::Transform);
    EXPECT_EQ(t2->position(), (Vec4{5, 6, 0, 1}));
    t2->SetPosition({42, 6, 0, 1});
    EXPECT_EQ(t1->position().x, 5);
    EXPECT_EQ(manager.FindArchetype("rock")->GetComponent<Transform>(ComponentType::Transform)->position().x, 5);
    EXPECT_EQ(second->GetComponent(ComponentType::Transform)->owner, second);
}

TEST_F(ObjectManagerTest, LoadArchetypeCachesWithoutCreatingALiveObject)
{
    tree.Write("data/tree.json", R"({"Transform":{"x":1}})");
    manager.LoadArchetype("tree");
    EXPECT_TRUE(manager.objects.empty());
    // With the file gone, CreateObject can succeed only from the cached archetype.
    tree.Remove("data/tree.json");
    GameObject* made = manager.CreateObject("tree");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Transform>(ComponentType::Transform)->position().x, 1);
}

TEST_F(ObjectManagerTest, MissingFileIsRetriedAndBrokenFileIsCachedEmpty)
{
    // A missing file returns null and caches nothing, so the next request looks on disk again. A
    // file that opens but does not parse is different: it becomes an empty archetype, and mending
    // it later has no effect on this manager.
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
    // Both objects are inactive here and share a name, so the first in list order is found until
    // it is marked destroyed. The name has to match exactly, including case and trailing spaces.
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
        // The current update is already in the list when the handler runs, so size 1 means the
        // first frame.
        if (self.updates.size() == 1) third->owner->destroyed = true;
    };
    // In this walk first marks third, whose turn is still to come, so third leaves without an
    // update. Then second marks first, whose turn is over, so first stays listed until the next
    // walk.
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
    // The old handler writes to first, which has already left the list.
    second->onUpdate = nullptr;
    manager.Update(0.1f);
    EXPECT_EQ(manager.objects.size(), 1u);
    // Three updates for three walks: erasing first just ahead of second did not make the walk skip
    // it, and being inactive did not stop its behaviour. The destroyed mark takes effect only once
    // the object is active again.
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
        // The size check limits this to one child. Creating it appends to the list being walked,
        // so the walk has to cope with a list that grows, and its storage may move, in the middle
        // of an update.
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
        // A circle of radius 50 at x 0 overlaps a at once, yet this pass must not report it:
        // objects made by a handler wait for the next pass.
        spawned = manager.CreateObject("spawned");
    };
    manager.CheckCollisions();
    EXPECT_EQ(*log, (std::vector<std::string>{"a hits b", "b hits a"}));
    ASSERT_NE(spawned, nullptr);
    log->clear();
    // Here b is still listed although marked destroyed, because CheckCollisions removes nothing.
    // The circle reaches a at distance 0 and b at 15, but not c, since 100 is more than 50 + 1. It
    // has no behaviour, so its own side of each hit logs nothing, and the further circles a's
    // handler makes now wait in turn.
    manager.CheckCollisions();  // now the spawned circle at 0 overlaps a and b too
    EXPECT_EQ(*log, (std::vector<std::string>{"a hits b", "b hits a", "a hits spawned", "b hits spawned"}));
    (void)c;
}

TEST_F(ObjectManagerTest, LaterPairsSeeWhatAHandlerMovedOrResizedAnywhere)
{
    // a and b touch; c and d, later in the list, start apart. a's handler
    // changes c, d or a itself, and the rest of the same pass must see it.
    struct Case {
        const char* change;
        std::function<void(GameObject& a, GameObject& c, GameObject& d)> apply;
        std::vector<std::string> log;
    };
    const auto transformOf = [](GameObject& o) { return o.GetComponent<Transform>(ComponentType::Transform); };
    const auto circleOf = [](GameObject& o) { return o.GetComponent<CircleCollider>(ComponentType::Collider); };
    const std::vector<std::string> ab = {"a hits b", "b hits a"};
    const std::vector<std::string> abcd = {"a hits b", "b hits a", "c hits d", "d hits c"};
    // At the start c and d are 200 apart with radii of 1. Moving d to 1001 leaves a distance of 1;
    // growing c to 199 gives 199 + 1 = 200, which just touches; an offset of -199 puts d's circle
    // at 1001. A pass that used positions or radii saved before the handler ran would miss all of
    // these.
    const Case cases[] = {
        {"d moved onto c", [&](GameObject&, GameObject&, GameObject& d) { transformOf(d)->SetPosition({1001, 0, 0, 1}); },
         abcd},
        {"c grown to reach d", [&](GameObject&, GameObject& c, GameObject&) { circleOf(c)->SetRadius(199); }, abcd},
        {"d's circle shifted onto c",
         [&](GameObject&, GameObject&, GameObject& d) { circleOf(d)->SetOffset({-199, 0, 0, 1}); }, abcd},
        {"a itself moved onto c, the rest of its row sees it",
         [&](GameObject& a, GameObject&, GameObject&) { transformOf(a)->SetPosition({1000, 0, 0, 1}); },
         {"a hits b", "b hits a", "a hits c", "c hits a"}},
        {"nothing written", [&](GameObject&, GameObject&, GameObject&) {}, ab},
    };
    for (const Case& c : cases) {
        // Objects of the previous case must leave the list, or they would join this pass and run
        // handlers that refer to locals of an iteration that has ended.
        manager.objects.clear();
        log->clear();
        TestBehavior* a = Spawn("a", 0, 10);
        Spawn("b", 15, 5);
        TestBehavior* cb = Spawn("c", 1000, 1);
        TestBehavior* db = Spawn("d", 1200, 1);
        a->onCollision = [&](TestBehavior&, GameObject*) { c.apply(*a->owner, *cb->owner, *db->owner); };
        manager.CheckCollisions();
        EXPECT_EQ(*log, c.log) << c.change;
    }
}

namespace {

// Collides with everything, to put a collider that is not a circle in the pass.
class EverythingCollider : public Collider {
public:
    EverythingCollider() : Collider(1) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EverythingCollider>(); }
    // LivePass asks the earlier object of a pair, so this answer settles the pairs with later
    // objects; a circle earlier in the list answers for itself.
    bool IsColliding(const Collider*) const override { return true; }
};

// A crowd of circles (one object listed twice, one without a collider, one
// circle without a Transform, one collider of another shape) whose handlers
// move, resize and shift objects other than the pair, chosen by a seeded
// sequence: two equal crowds stay equal as long as both passes report the
// same pairs in the same order.
struct Crowd {
    // Both crowds must draw the same numbers in the same order here, so the special objects are
    // fixed by index: 3 is listed twice, 5 has no Transform, 7 has no collider and 9 has the other
    // shape. Sixty objects thus give a list of 61 entries, with object 3 also paired with itself.
    explicit Crowd(int n)
    {
        manager.graphics = nullptr;
        for (int k = 0; k < n; ++k) {
            auto object = std::make_unique<GameObject>("o" + std::to_string(k));
            if (k != 5) {
                auto* transform = static_cast<Transform*>(object->AddComponent(std::make_unique<Transform>()));
                transform->SetPosition(RandomPoint());
            }
            if (k == 9) {
                object->AddComponent(std::make_unique<EverythingCollider>());
            } else if (k != 7) {
                auto* circle = static_cast<CircleCollider*>(object->AddComponent(std::make_unique<CircleCollider>()));
                circle->SetRadius(static_cast<float>(5 + Next() % 20));
            }
            auto* behavior = static_cast<TestBehavior*>(object->AddComponent(std::make_unique<TestBehavior>()));
            behavior->log = log;
            // The handler holds a pointer to this crowd, so the crowd must stay at its address
            // while its behaviours can be called.
            behavior->onCollision = [this](TestBehavior&, GameObject*) { Act(); };
            manager.AddObject(object.get());
            if (k == 3) {
                manager.AddObject(object.get());
            }
            owned.push_back(std::move(object));
        }
    }

    unsigned Next()
    {
        // Unsigned arithmetic wraps, which makes this a linear congruential generator. Its lowest
        // bits repeat after very short periods, so they are shifted away before callers take a
        // remainder.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
    // Braced initialisers are evaluated left to right, so x takes the earlier draw and y the later
    // one.
    Vec4 RandomPoint() { return {static_cast<float>(Next() % 300), static_cast<float>(Next() % 300), 0, 1}; }

    void Act()
    {
        // The target comes from the whole crowd, so it may also be one of the two objects just
        // reported. How many numbers a call draws depends on the target and the action; one hit
        // more or less in either crowd therefore shifts its whole later sequence and shows up in
        // the logs.
        GameObject& target = *owned[Next() % owned.size()];
        auto* transform = target.GetComponent<Transform>(ComponentType::Transform);
        auto* circle = target.GetComponent<CircleCollider>(ComponentType::Collider);
        switch (Next() % 3) {
        case 0:
            if (transform) transform->SetPosition(RandomPoint());
            break;
        case 1:
            if (circle) circle->SetRadius(static_cast<float>(1 + Next() % 40));
            break;
        default:
            // A remainder of 0 to 20 less 10 gives offsets from -10 to 10.
            if (circle) circle->SetOffset({static_cast<float>(Next() % 21) - 10, static_cast<float>(Next() % 21) - 10, 0, 1});
            break;
        }
    }

    // Every pair asked through Collider::IsColliding on the live records.
    void LivePass()
    {
        const std::vector<GameObject*>& objects = manager.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Looked up afresh for each row, and the other collider for each pair, so whatever a
            // handler changed earlier is seen by the next question asked.
            auto* ci = static_cast<Collider*>(objects[i]->GetComponent(ComponentType::Collider));
            for (std::size_t j = i + 1; ci && j < objects.size(); ++j) {
                auto* cj = static_cast<Collider*>(objects[j]->GetComponent(ComponentType::Collider));
                if (!cj || !ci->IsColliding(cj) || !ci->owner || !cj->owner) {
                    continue;
                }
                auto* bi = ci->owner->GetComponent<Behavior>(ComponentType::Behavior);
                auto* bj = cj->owner->GetComponent<Behavior>(ComponentType::Behavior);
                // The earlier object is told first, then the later one. CheckCollisions has to
                // keep this order too, since each call draws from the sequence.
                if (bi) bi->OnCollision(objects[j]);
                if (bj) bj->OnCollision(objects[i]);
            }
        }
    }

    std::vector<std::pair<Vec4, float>> Circles() const
    {
        std::vector<std::pair<Vec4, float>> out;
        for (const auto& o : owned) {
            const auto* t = o->GetComponent<Transform>(ComponentType::Transform);
            const auto* c = o->GetComponent<CircleCollider>(ComponentType::Collider);
            out.emplace_back(t && c ? t->position() + c->offset() : Vec4{}, c ? c->radius() : 0.0f);
        }
        return out;
    }

    unsigned seed = 12345;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::unique_ptr<GameObject>> owned;
    // Declared last so that it is destroyed first, while the objects its raw pointers refer to
    // still exist in owned.
    GameObjectManager manager;
};

}  // namespace

TEST(CollisionPass, GivesWhatTheLiveRuleGivesWhileHandlersChangeOtherObjects)
{
    Crowd pass(60);
    Crowd live(60);
    // Changes carry over from frame to frame, so later frames start from positions and sizes the
    // handlers left behind.
    for (int frame = 0; frame < 3; ++frame) {
        pass.manager.CheckCollisions();
        live.LivePass();
        ASSERT_EQ(*pass.log, *live.log) << "frame " << frame;
        ASSERT_EQ(pass.Circles(), live.Circles()) << "frame " << frame;
    }
    // Two empty logs would be equal as well, so the comparison counts only if many hits took
    // place.
    EXPECT_GT(pass.log->size(), 200u);  // a crowd, not a handful of pairs
}

TEST(CollisionPass, LeavesNoWatchOnRecordsThatOutliveIt)
{
    GameObject a("a");
    GameObject b("b");
    for (GameObject* o : {&a, &b}) {
        o->AddComponent(std::make_unique<Transform>());
        static_cast<CircleCollider*>(o->AddComponent(std::make_unique<CircleCollider>()))->SetRadius(1);
    }
    auto* behavior = static_cast<TestBehavior*>(b.AddComponent(std::make_unique<TestBehavior>()));
    auto* transform = a.GetComponent<Transform>(ComponentType::Transform);
    std::optional<Transform> copy;
    // The copy is taken in the middle of the pass, when the Transform may carry whatever the pass
    // attached to it; writing to the copy later shows that none of that came along.
    behavior->onCollision = [&](TestBehavior&, GameObject*) { copy.emplace(*transform); };
    {
        GameObjectManager manager;
        manager.graphics = nullptr;
        manager.AddObject(&a);
        manager.AddObject(&b);
        manager.CheckCollisions();
        manager.objects.clear();
    }
    ASSERT_TRUE(copy);
    // The manager and its pass are gone: these writes must not reach them
    // (the sanitizer build reports a use after free if they do).
    transform->SetPosition({5, 5, 0, 1});
    a.GetComponent<CircleCollider>(ComponentType::Collider)->SetRadius(2);
    copy->SetPosition({6, 6, 0, 1});
    EXPECT_EQ(*behavior->log, (std::vector<std::string>{"b hits a"}));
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
    // Layers 0 to 4 go to the render layer of the same number; the other values tried, -1 and 5 to
    // 9, fall back to render layer 1.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {-1, 1}, {5, 1}};
    for (const Case& c : cases) {
        GameObject object("o");
        object.layer = c.layer;
        for (auto& l : graphics->layers) l.objects.clear();
        manager.AddObject(&object);
        EXPECT_EQ(graphics->layers[c.renderLayer].objects.size(), 1u) << "layer " << c.layer;
        // The object dies at the end of this iteration, so the manager must not keep its pointer.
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
    // The member names are the list and their values are ignored. A name without a file is passed
    // over and does not stop those after it, so x2 is still cached.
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
    // Names keep their file order and their duplicates. A root that is not an object, or text that
    // does not parse, gives an empty list, the same as a missing file.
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
