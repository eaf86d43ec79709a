/*
 * Steps unicorns through frames and checks that they run left at a steady speed, come back at the
 * right bound once past the left one, and ignore whatever they touch. The fixture writes one
 * object file into the test tree and sets a camera position and a framebuffer width, which
 * together give the band. Tests create unicorns by name, run frames and compare positions. Camera
 * and width belong to the shared GraphicsSystem, so the table of band cases sets them anew for
 * each row.
 */
#include "UnicornBehavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "BossLevelWorld.h"
#include "Camera.h"
#include "Enemy.h"
#include "GraphicsSystem.h"
#include "Physics.h"
#include "Spell.h"
#include "SpellType.h"
#include "Transform.h"

using namespace boss_level;

namespace {

// A 1366-pixel window around a camera at x 100: the band is -583 to 783.
constexpr int kWidth = 1366;
constexpr float kCameraX = 100.0f;
// Half of 1366 is 683, so both bounds are whole numbers that a float holds exactly, and a test can
// place a unicorn right on one.
constexpr float kLeft = kCameraX - kWidth / 2.0f;
constexpr float kRight = kCameraX + kWidth / 2.0f;

// Runs left at 64 units a second, 4 a frame; no Tag, and a collider only so
// the collision cases can touch it.
constexpr const char* kUnicornFile = R"({
    "Transform": {"x": -575, "y": -200, "scale-x": 150, "scale-y": 150},
    "Physics": {"x": -64, "y": 0},
    "Sprite": {"SpriteSource": {"FileName": "unicorn.png", "MaxRow": 1, "MaxCol": 4}, "FrameIndex": 0,
               "Animation": {"FrameIndex": 0, "FrameStart": 0, "FrameEnd": 4, "FrameDuration": 0.125,
                             "IsRunning": true, "IsLooping": true}},
    "Collider": {"Type": "Circle", "RadiusOveride": 40},
    "Behavior": {"Type": "unicorn"}})";

class UnicornTest : public World {
public:
    void SetUp() override
    {
        // Has to run first, because the camera written to below must already exist.
        World::SetUp();
        tree.Write("data/unicorn.json", kUnicornFile);
        GraphicsSystem::GetInstance()->camera->position.x = kCameraX;
        GraphicsSystem::InjectFramebufferWidth(kWidth);
    }
    // Dereferences without a check, so the object must carry a UnicornBehavior.
    static UnicornBehavior& Of(const GameObject* object) { return *Behaviour<UnicornBehavior>(object); }
    static Physics& PhysicsOf(const GameObject* object) { return *object->GetComponent<Physics>(ComponentType::Physics); }
};

}  // namespace

TEST_F(UnicornTest, StatesOverFrames)
{
    GameObject* unicorn = Create("unicorn");
    ASSERT_NE(unicorn, nullptr);
    EXPECT_EQ(dynamic_cast<Enemy*>(&Of(unicorn)), nullptr);
    struct Row {
        int frame;
        float x;
    };
    // Exactly on the left bound it stays; past it, it comes back at the right.
    const Row rows[] = {{1, -579}, {2, kLeft}, {3, kRight}, {4, kRight - 4}, {5, kRight - 8}};
    // Counts on across the rows, which continue one run and so must be listed by rising frame.
    // From -575 the unicorn reaches -579, then -583, the bound itself. The next step, to -587, is
    // past it and gives 783, not 779: the overshoot is dropped.
    int frame = 0;
    for (const Row& row : rows) {
        for (; frame < row.frame; ++frame) {
            Frame();
        }
        EXPECT_FLOAT_EQ(X(unicorn), row.x) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(Y(unicorn), -200.0f) << "frame " << row.frame;
        // Built in its one state: the driver never changes it.
        EXPECT_EQ(Of(unicorn).prevState, -1);
        EXPECT_EQ(Of(unicorn).state, 0);
        EXPECT_EQ(Of(unicorn).nextState, 0);
    }
    EXPECT_FLOAT_EQ(PhysicsOf(unicorn).velocity.x, -64.0f);
}

TEST_F(UnicornTest, WrapsOnlyPastTheLeftBoundOfABand)
{
    struct Case {
        const char* what;
        std::optional<int> width;
        bool camera;
        float x;
        float vx;
        float dt;
        float xAfter;
    };
    // The band follows the width: 1920 gives -860 to 1060, so -800 stays and -861 comes back at
    // 1060. Without a positive width or without a camera there is no band, and even -5000 is left
    // alone. A dt of 0 stops the movement but not the wrap.
    const Case cases[] = {
        {"a hair past the left bound", kWidth, true, kLeft - 0.0625f, 0, kDt, kRight},
        {"on the left bound", kWidth, true, kLeft, 0, kDt, kLeft},
        {"also while paused", kWidth, true, -600, -64, 0, kRight},
        {"running right past the right bound", kWidth, true, kRight + 100, 64, kDt, kRight + 104},
        {"a wider window, a wider band", 1920, true, -800, 0, kDt, -800},
        {"a wider window, past its bound", 1920, true, -861, 0, kDt, kCameraX + 960},
        {"no framebuffer", std::nullopt, true, -5000, 0, kDt, -5000},
        {"a minimised window", 0, true, -5000, 0, kDt, -5000},
        {"no camera", kWidth, false, -5000, 0, kDt, -5000},
    };
    for (const Case& c : cases) {
        GraphicsSystem::InjectFramebufferWidth(c.width);
        if (!c.camera) {
            GraphicsSystem::GetInstance()->camera.reset();
        }
        GameObject* unicorn = Create("unicorn");
        TransformOf(unicorn).SetPosition({c.x, -200, 0, 1});
        // Replaces the file's -64. At speed 0 only a wrap can change x.
        PhysicsOf(unicorn).velocity.x = c.vx;
        Frame(c.dt);
        EXPECT_FLOAT_EQ(X(unicorn), c.xAfter) << c.what;
        unicorn->destroyed = true;
        Frame();
        // The case without a camera emptied the pointer, so a camera has to exist again before the
        // next line writes to it.
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        GraphicsSystem::GetInstance()->camera->position.x = kCameraX;
    }
}

TEST_F(UnicornTest, CollisionCases)
{
    struct Case {
        const char* what;
        std::function<GameObject*(UnicornTest&, Vec4)> touch;
    };
    const auto object = [](const char* name) {
        // Captures the name by value, because the outer parameter is gone by the time the returned
        // lambda runs.
        return [name](UnicornTest& test, Vec4 at) {
            GameObject* other = test.Create(name);
            TransformOf(other).SetPosition(at);
            return other;
        };
    };
    const Case cases[] = {
        {"a spell", [](UnicornTest& test, Vec4 at) { return test.CastAt(SpellType::Fire, at)->owner; }},
        {"an eye", object("eye_object")},
        {"a wall", object("static")},
        {"a shot", object("ENEMY_SkullyShot")},
        {"another unicorn", object("unicorn")},
    };
    for (const Case& c : cases) {
        GameObject* unicorn = Create("unicorn");
        TransformOf(unicorn).SetPosition({0, -200, 0, 1});
        GameObject* other = c.touch(*this, {0, -200, 0, 1});
        Frame();
        // It takes no part: it runs on, and a spell flies through it.
        EXPECT_FLOAT_EQ(X(unicorn), -4.0f) << c.what;
        EXPECT_FLOAT_EQ(Y(unicorn), -200.0f) << c.what;
        EXPECT_FLOAT_EQ(PhysicsOf(unicorn).velocity.x, -64.0f) << c.what;
        EXPECT_FALSE(unicorn->destroyed) << c.what;
        // Null for the cases that are not spells, which skip this check.
        if (const auto* spell = Behaviour<Spell>(other)) {
            EXPECT_EQ(spell->nextState, 0) << c.what;
        }
        // Clears both objects of this case, since the next pair is placed on the same spot and
        // would touch them too.
        for (GameObject* live : objects->objects) {
            live->destroyed = true;
        }
        Frame();
    }
}

TEST_F(UnicornTest, EveryCopyByNameWrapsOnItsOwn)
{
    GameObject* read = Create("unicorn");
    GameObject* copy = Create("unicorn");
    ASSERT_NE(copy, read);
    TransformOf(copy).SetPosition({0, -100, 0, 1});
    // Three frames take the first from -575 past the bound, while the second only gets from 0 to
    // -12. State shared between the two would show as a wrong x here.
    Frames(3);
    EXPECT_FLOAT_EQ(X(read), kRight);
    EXPECT_FLOAT_EQ(X(copy), -12.0f);
    EXPECT_FLOAT_EQ(Y(copy), -100.0f);
}
