/*
 * These tests check the parts of the graphics system that need no window: the draw order, the
 * upkeep of the layers, resizing, and the life of the single instance. The LayerWalk fixture
 * starts the system without a window and registers an object manager with the engine, because
 * DrawLayers does nothing unless it finds one there. DrawLayers then drops destroyed objects and
 * sorts layer 1 by key, highest first. GraphicsSystem and Engine are shared state, and several
 * tests expect an instance that has not been initialised or shut down before they start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "DrawOrder.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Transform.h"

namespace {

// The key of an object without a usable position. As larger keys are drawn first, it puts such
// objects ahead of those with finite keys.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Builds an object whose draw key is y + pivotY. The default layer, 1, is the one that gets
// sorted.
std::unique_ptr<GameObject> Placed(const char* name, float y, float pivotY, int layer = 1)
{
    auto object = std::make_unique<GameObject>(name);
    auto transform = std::make_unique<Transform>();
    transform->SetPosition({0.0f, y, 0.0f, 1.0f});
    transform->pivot = {0.0f, pivotY, 0.0f, 1.0f};
    object->AddComponent(std::move(transform));
    object->layer = layer;
    return object;
}

// A windowless graphics system with an object manager the layer walk can find.
class LayerWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphics = GraphicsSystem::GetInstance();
        graphics->InitWithoutWindow();
        manager = std::make_unique<GameObjectManager>();
        Engine::GetInstance()->systems.push_back(manager.get());
    }
    // The engine holds a bare pointer to the manager, which is destroyed with the fixture, so the
    // list must be emptied first.
    void TearDown() override { Engine::GetInstance()->systems.clear(); }

    // The fixture owns the objects and the manager gets bare pointers, so a returned pointer stays
    // valid after the walk has dropped the object from its layer. AddObject already places the
    // object in a layer; no DrawLayers call is needed for that.
    GameObject* Add(std::unique_ptr<GameObject> object)
    {
        owned.push_back(std::move(object));
        manager->AddObject(owned.back().get());
        return owned.back().get();
    }

    std::vector<GameObject*>& Layer(int id) { return graphics->layers[static_cast<std::size_t>(id)].objects; }

    GraphicsSystem* graphics = nullptr;
    std::unique_ptr<GameObjectManager> manager;
    std::vector<std::unique_ptr<GameObject>> owned;
};

}  // namespace

TEST(DrawOrder, KeyIsYPlusPivotYOrInfinity)
{
    const auto a = Placed("a", 10.0f, -4.0f);
    EXPECT_FLOAT_EQ(DrawOrderKey(a.get()), 6.0f);
    const GameObject bare("bare");
    EXPECT_EQ(DrawOrderKey(&bare), kInf);
    EXPECT_EQ(DrawOrderKey(nullptr), kInf);
    // NaN compares false with everything, which would break the sort, so it is turned into the
    // same infinite key as a missing Transform.
    const auto nan = Placed("nan", std::nanf(""), 1.0f);
    EXPECT_EQ(DrawOrderKey(nan.get()), kInf);
}

// The standard sorts require a strict weak order and have undefined behaviour without one. The
// list mixes finite, NaN and missing positions to cover the pairs most likely to break it.
TEST(DrawOrder, ComparisonIsAStrictWeakOrder)
{
    const auto high = Placed("high", 100.0f, 0.0f);
    const auto low = Placed("low", -100.0f, 0.0f);
    const auto nan = Placed("nan", std::nanf(""), 0.0f);
    const GameObject bare("bare");
    const std::vector<const GameObject*> all = {high.get(), low.get(), nan.get(), &bare};
    EXPECT_TRUE(DrawOrderLess(high.get(), low.get()));
    EXPECT_FALSE(DrawOrderLess(low.get(), high.get()));
    for (const GameObject* x : all) {
        EXPECT_FALSE(DrawOrderLess(x, x)) << x->name;  // irreflexive
        for (const GameObject* y : all) {
            if (DrawOrderLess(x, y)) {
                EXPECT_FALSE(DrawOrderLess(y, x)) << x->name << " " << y->name;  // asymmetric
            }
        }
    }
    // Objects without a key of their own come first, together.
    EXPECT_TRUE(DrawOrderLess(&bare, high.get()));
    // Neither comes before the other, so the two count as tied and a stable sort keeps their
    // order.
    EXPECT_FALSE(DrawOrderLess(&bare, nan.get()));
    EXPECT_FALSE(DrawOrderLess(nan.get(), &bare));
}

TEST_F(LayerWalk, WindowlessStartHasCameraAndFiveLayers)
{
    // The windowless start builds the same five layers and 1080 by 720 camera as a real one, but
    // no window or GL context, so IsReady stays false.
    ASSERT_EQ(graphics->layers.size(), 5u);
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(graphics->layers[static_cast<std::size_t>(id)].id, id);
    }
    ASSERT_NE(graphics->camera, nullptr);
    EXPECT_EQ(graphics->camera->width, 1080.0f);
    EXPECT_EQ(graphics->camera->height, 720.0f);
    EXPECT_EQ(graphics->window, nullptr);
    EXPECT_FALSE(graphics->IsReady());
    EXPECT_FALSE(GraphicsSystem::HasGLContext());
    EXPECT_EQ(graphics->fade, 1.0f);
}

// The keys are a -50, b 100, c 0 + 60, d 0 and e infinity, which gives e, b, c, d, a. In layer 2,
// u1 is higher than u0 but stays behind it, because that layer is not sorted.
TEST_F(LayerWalk, GameplayLayerSortsHighestFirstOthersKeepOrder)
{
    GameObject* a = Add(Placed("a", -50.0f, 0.0f));
    GameObject* b = Add(Placed("b", 100.0f, 0.0f));
    GameObject* c = Add(Placed("c", 0.0f, 60.0f));   // key 60
    GameObject* d = Add(Placed("d", 0.0f, 0.0f, 8)); // ENEMY goes to layer 1
    auto bare = std::make_unique<GameObject>("bare");
    bare->layer = 1;
    GameObject* e = Add(std::move(bare));
    GameObject* u0 = Add(Placed("u0", -10.0f, 0.0f, 2));
    GameObject* u1 = Add(Placed("u1", 10.0f, 0.0f, 2));

    graphics->DrawLayers();
    EXPECT_EQ(Layer(1), (std::vector<GameObject*>{e, b, c, d, a}));
    EXPECT_EQ(Layer(2), (std::vector<GameObject*>{u0, u1}));
}

TEST_F(LayerWalk, ObjectsAtTheSameHeightKeepTheirOrderEveryFrame)
{
    std::vector<GameObject*> level;
    std::vector<std::string> names;
    // Reserving room for all the names keeps the strings from moving, so the c_str() pointers
    // already handed out stay valid while the vector fills.
    names.reserve(40);
    // Sort routines often handle short ranges by insertion, which keeps ties in order by itself.
    // Forty equal keys make an unstable sort likely to show, and repeated frames reveal any drift.
    for (int i = 0; i < 40; ++i) {
        names.push_back("tie" + std::to_string(i));
        level.push_back(Add(Placed(names.back().c_str(), 5.0f, 0.0f)));
    }
    for (int frame = 0; frame < 3; ++frame) {
        graphics->DrawLayers();
        EXPECT_EQ(Layer(1), level) << "frame " << frame;
    }
}

TEST_F(LayerWalk, DestroyedObjectsLeaveInactiveOnesStay)
{
    GameObject* a = Add(Placed("a", 0.0f, 0.0f, 0));
    GameObject* b = Add(Placed("b", 0.0f, 0.0f, 0));
    GameObject* c = Add(Placed("c", 0.0f, 0.0f, 0));
    GameObject* d = Add(Placed("d", 0.0f, 0.0f, 0));
    b->destroyed = true;
    c->destroyed = true;  // two in a row go in one walk
    // Being inactive as well does not save c: destroyed decides who leaves. The inactive d keeps
    // its place and needs no adding again once it is active.
    c->active = false;
    d->active = false;
    graphics->DrawLayers();
    EXPECT_EQ(Layer(0), (std::vector<GameObject*>{a, d}));
    d->active = true;
    graphics->DrawLayers();
    EXPECT_EQ(Layer(0), (std::vector<GameObject*>{a, d}));
}

TEST_F(LayerWalk, NothingHappensWithoutTheObjectManager)
{
    GameObject* a = Add(Placed("a", 0.0f, 0.0f, 0));
    a->destroyed = true;
    // With no manager to be found the walk ends before its clean-up, so even the destroyed object
    // stays in its layer.
    Engine::GetInstance()->systems.clear();
    graphics->DrawLayers();
    EXPECT_EQ(Layer(0).size(), 1u);
}

TEST_F(LayerWalk, DrawingWithoutContextIsHarmless)
{
    GameObject* a = Add(Placed("ball", 5.0f, 0.0f));
    // Without a context these calls must return before touching GL, whose functions cannot be used
    // yet, and a null object must be accepted too.
    graphics->DrawObject(a);
    graphics->DrawObject(nullptr);
    graphics->DrawTilemap(a);
    graphics->Draw();
    graphics->DrawFrame();
    // No GL: nothing was drawn, so the ball was not moved either.
    EXPECT_EQ(a->GetComponent<Transform>(ComponentType::Transform)->position().y, 5.0f);
}

TEST(GraphicsSystem, UpdateChangesNothing)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    graphics->InitWithoutWindow();
    // 0.5 differs from the starting value of 1, so a reset would show up as well as a time-driven
    // change.
    graphics->fade = 0.5f;
    graphics->Update(123.0f);
    graphics->Update(-1.0f);
    EXPECT_EQ(graphics->fade, 0.5f);
    EXPECT_EQ(graphics->camera->width, 1080.0f);
}

TEST(GraphicsSystem, ResizeBeforeTheCameraExists)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    EXPECT_EQ(graphics->camera, nullptr);
    OnWindowResize(nullptr, 800, 450);  // must not touch a missing camera or GL
    graphics->InitWithoutWindow();
    // A wrong width shows that OnResize sets the camera again. It goes back to 1080 by 720 and not
    // to 1920 by 1080: the visible area does not depend on the window size.
    graphics->camera->width = 5.0f;
    graphics->OnResize(1920, 1080);
    EXPECT_EQ(graphics->camera->width, 1080.0f);
    EXPECT_EQ(graphics->camera->height, 720.0f);
}

TEST(GraphicsSystem, FreshInstanceIsEmpty)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    EXPECT_EQ(graphics, GraphicsSystem::GetInstance());
    EXPECT_EQ(graphics->type, SystemType::GraphicsSystem);
    EXPECT_EQ(graphics->fade, 1.0f);
    // Layers, like the camera, appear with initialisation and not with the instance itself.
    EXPECT_TRUE(graphics->layers.empty());
    EXPECT_EQ(graphics->window, nullptr);
    EXPECT_EQ(graphics->cursor, nullptr);
    EXPECT_EQ(graphics->program, 0u);
    EXPECT_FALSE(graphics->fullscreen);
}

TEST(GraphicsSystem, InstanceAfterShutdownIsClosed)
{
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    graphics->InitWithoutWindow();
    Engine::GetInstance()->systems.push_back(graphics);
    // Shutdown also takes the system off the engine's list. The old pointer is not used after
    // this; a new GetInstance call gives the closed instance.
    graphics->Shutdown();
    EXPECT_EQ(Engine::GetInstance()->GetSystem(SystemType::GraphicsSystem), nullptr);

    GraphicsSystem* later = GraphicsSystem::GetInstance();
    ASSERT_NE(later, nullptr);
    // It answers camera reads but has nothing to draw with or into.
    ASSERT_NE(later->camera, nullptr);
    EXPECT_EQ(later->camera->width, 1080.0f);
    EXPECT_TRUE(later->layers.empty());
    // Neither way of starting may revive a closed instance, so code that runs late in the shutdown
    // cannot open a window again.
    later->Init();
    later->InitWithoutWindow();
    EXPECT_EQ(later->window, nullptr);
    EXPECT_TRUE(later->layers.empty());
    EXPECT_FALSE(later->IsReady());
    later->Draw();
    later->ToggleFullscreen();
    EXPECT_FALSE(later->fullscreen);
    Engine::GetInstance()->systems.clear();
}
