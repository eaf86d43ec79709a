/*
 * Exercises components on hand-built objects, with no engine or manager running. The tests call
 * Update, IsColliding and the matrix getters directly, then compare the results with values worked
 * out by hand. Components that need position data find it through their owning GameObject, so
 * several cases leave out the owner or its Transform to show that this is tolerated. The behaviour
 * test drives a state machine through callbacks and reads its log to check the order of calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CircleCollider.h"
#include "GameObject.h"
#include "Physics.h"
#include "TestBehavior.h"
#include "Transform.h"

namespace {

// AddComponent takes ownership and returns a base pointer, hence the casts. The pointers stay
// valid only while the object keeps its components.
GameObject* Circle(GameObject& object, float x, float y, float radius, Vec4 offset = {0, 0, 0, 1})
{
    auto* t = static_cast<Transform*>(object.AddComponent(std::make_unique<Transform>()));
    t->SetPosition({x, y, 0, 1});
    auto* c = static_cast<CircleCollider*>(object.AddComponent(std::make_unique<CircleCollider>()));
    c->SetRadius(radius);
    c->SetOffset(offset);
    return &object;
}

const CircleCollider* ColliderOf(const GameObject& o)
{
    return o.GetComponent<CircleCollider>(ComponentType::Collider);
}

}  // namespace

TEST(Behavior, DriverRunsExitEnterUpdateAtMostOnceAFrame)
{
    // Starts in state -1 with 0 requested, so the first update has a transition to run before its
    // normal step.
    TestBehavior b(-1, 0);
    b.Update(0.5f);
    EXPECT_EQ(*b.log, (std::vector<std::string>{"exit -1", "enter 0 prev -1", "update 0"}));
    b.log->clear();
    b.Update(0.5f);
    EXPECT_EQ(*b.log, (std::vector<std::string>{"update 0"}));

    // A state asked for by OnExit is the one entered.
    b.log->clear();
    // State 1 is requested first, but OnExit replaces it with 2 before the driver picks the state
    // to enter, so 1 gets no enter call. The zero time step does not hold the transition back.
    b.nextState = 1;
    b.onExit = [](TestBehavior& self) { self.nextState = 2; };
    b.Update(0);
    EXPECT_EQ(*b.log, (std::vector<std::string>{"exit 0", "enter 2 prev 0", "update 2"}));

    // A request made in OnEnter waits for the next update.
    b.onExit = nullptr;
    b.log->clear();
    b.nextState = 3;
    // The new state is already stored when OnEnter runs, so the guard sees 3. It also keeps the
    // entry into 4 from making another request.
    b.onEnter = [](TestBehavior& self) {
        if (self.state == 3) self.nextState = 4;
    };
    b.Update(0);
    EXPECT_EQ(b.state, 3);
    b.Update(0);
    EXPECT_EQ(b.state, 4);
    EXPECT_EQ(b.prevState, 3);

    // Writing the current state cancels a pending change.
    b.onEnter = nullptr;
    b.log->clear();
    // The request for 7 is overwritten before any update sees it. Since 4 is the current state,
    // neither exit nor enter is logged.
    b.nextState = 7;
    b.nextState = 4;
    b.Update(0);
    EXPECT_EQ(*b.log, (std::vector<std::string>{"update 4"}));
}

TEST(CircleCollider, TouchingOffsetsAndDegenerateCases)
{
    struct Case {
        float ax, ay, ar;
        Vec4 aOffset;
        float bx, by, br;
        bool collide;
    };
    // Touching counts as a hit. In the third row the offset moves the first centre to 2, leaving a
    // distance of 5 to the centre at 7, which equals 3 + 2. In the last row the planar distance
    // 1.5 is within 1 + 1, and the z offset of 50 would rule out a hit if it were measured.
    const Case cases[] = {
        {0, 0, 3, {0, 0, 0, 1}, 5, 0, 2, true},      // exactly the sum apart
        {0, 0, 3, {0, 0, 0, 1}, 5.01f, 0, 2, false},
        {0, 0, 3, {2, 0, 0, 1}, 7, 0, 2, true},      // offset added before measuring
        {0, 0, 0, {0, 0, 0, 1}, 2, 0, 2, true},      // zero radius: other reaches the centre
        {0, 0, 0, {0, 0, 0, 1}, 2.1f, 0, 2, false},
        {0, 0, 1, {0, 0, 50, 1}, 0, 1.5f, 1, true},  // z ignored
    };
    for (const Case& c : cases) {
        GameObject a("a");
        GameObject b("b");
        Circle(a, c.ax, c.ay, c.ar, c.aOffset);
        Circle(b, c.bx, c.by, c.br);
        EXPECT_EQ(ColliderOf(a)->IsColliding(ColliderOf(b)), c.collide) << c.bx;
    }
    GameObject a("a");
    Circle(a, 0, 0, 10);
    EXPECT_FALSE(ColliderOf(a)->IsColliding(nullptr));
    // Has no owner and thus no position. The large radius ensures that the false result cannot
    // come from the circles being too small to meet.
    CircleCollider orphan;
    orphan.SetRadius(100);
    EXPECT_FALSE(ColliderOf(a)->IsColliding(&orphan));
    // Here the owner exists but has no Transform to supply a centre.
    GameObject noTransform("n");
    noTransform.AddComponent(std::make_unique<CircleCollider>());
    EXPECT_FALSE(ColliderOf(a)->IsColliding(ColliderOf(noTransform)));
}

TEST(Physics, MovesAndTurnsAfterSavingThePreviousPosition)
{
    GameObject o("o");
    auto* t = static_cast<Transform*>(o.AddComponent(std::make_unique<Transform>()));
    auto* p = static_cast<Physics*>(o.AddComponent(std::make_unique<Physics>()));
    t->SetPosition({1, 2, 0, 1});
    p->velocity = {10, -20, 0, 0};
    p->angularVelocity = 90;
    // Half a second moves x by 10 * 0.5 to 6 and y by -20 * 0.5 to -8, and turns 90 * 0.5 = 45
    // degrees. The previous position must be saved before the move, or it would equal the new one.
    p->Update(0.5f);
    EXPECT_EQ(t->previousPosition, (Vec4{1, 2, 0, 1}));
    EXPECT_EQ(t->position(), (Vec4{6, -8, 0, 1}));
    EXPECT_FLOAT_EQ(t->rotation, 45);
    p->Update(0);  // paused: still copies
    EXPECT_EQ(t->previousPosition, t->position());
    EXPECT_EQ(t->position(), (Vec4{6, -8, 0, 1}));

    GameObject bare("bare");
    auto* alone = static_cast<Physics*>(bare.AddComponent(std::make_unique<Physics>()));
    alone->Update(1);  // no Transform: nothing happens
}

TEST(Transform, WorldAndUIMatrices)
{
    Transform t;
    t.SetPosition({10, 20, 5, 1});
    t.scale = {2, 3, 0, 0};
    t.rotation = 90;
    // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
    // and lands on (10, 22). The position's z of 5 does not reach the result.
    const Vec4 corner = Mat4MulVec4(t.GetWorldMatrix(), {1, 0, 0, 1});
    EXPECT_NEAR(corner.x, 10, 1e-4);
    EXPECT_NEAR(corner.y, 22, 1e-4);
    EXPECT_NEAR(corner.z, 0, 1e-4);

    Transform ui;
    ui.SetPosition({0.5f, -0.25f, 0, 1});
    ui.scale = {108, 72, 0, 0};
    Camera camera;
    camera.width = 1080;
    camera.height = 720;
    // The position is already in screen units that span 2 across the view, while the scale is in
    // pixels. A width of 108 out of 1080 gives 108 / 1080 * 2 = 0.2, and 72 out of 720 gives the
    // same vertically.
    const Mat4 before = ui.GetUIMatrix(camera);
    const Vec4 centre = Mat4MulVec4(before, {0, 0, 0, 1});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5);
    EXPECT_NEAR(centre.y, -0.25f, 1e-5);
    const Vec4 edge = Mat4MulVec4(before, {1, 1, 0, 1});
    EXPECT_NEAR(edge.x, 0.5f + 0.2f, 1e-5);
    EXPECT_NEAR(edge.y, -0.25f + 0.2f, 1e-5);
    // Unaffected by where the camera is or how it is turned.
    camera.position = {500, 400, 0, 1};
    camera.Rotate(30);
    const Mat4 after = ui.GetUIMatrix(camera);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(before.m[i], after.m[i]);
}

TEST(GameObject, CloneCopiesComponentsWithNewRecordsAndZeroFacing)
{
    GameObject source("src");
    source.active = false;
    source.layer = 7;
    auto* t = static_cast<Transform*>(source.AddComponent(std::make_unique<Transform>()));
    t->SetPosition({1, 2, 0, 1});
    // Facing and the destroyed flag are set to non-default values so that their reset in the copy
    // is visible.
    t->facing = {1, 0, 0, 0};
    source.AddComponent(std::make_unique<Physics>());
    source.destroyed = true;

    GameObject copy(source);
    EXPECT_EQ(copy.name, "src");
    EXPECT_FALSE(copy.active);
    EXPECT_FALSE(copy.destroyed);
    EXPECT_EQ(copy.layer, 7);
    ASSERT_EQ(copy.components.size(), 2u);
    auto* ct = copy.GetComponent<Transform>(ComponentType::Transform);
    EXPECT_NE(ct, t);
    EXPECT_EQ(ct->owner, &copy);
    EXPECT_EQ(ct->position(), t->position());
    EXPECT_EQ(ct->facing, (Vec4{}));
    // Moving the copy must leave the source at x = 1, which shows the two transforms share no
    // position.
    ct->SetPosition({50, 2, 0, 1});
    EXPECT_EQ(t->position().x, 1);
}
