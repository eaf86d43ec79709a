/*
 * Drives the health and shield bars through a real object manager and injected key presses,
 * without a window. The fixture writes object files for the bars and their icons. Tests create
 * objects from those files, advance whole frames and read back width, position and state. A bar
 * looks up its icon and records its full width while updating, so most tests run a frame before
 * they check anything. Objects outlive a loop pass unless marked destroyed and given one more
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Camera.h"
#include "EmitterTestData.h"
#include "Engine.h"
#include "EngineTestEnvironment.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "PlatformInput.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "UIBarDecor.h"
#include "UIHealthBehavior.h"
#include "UIShieldBehavior.h"

using emitter_test::ScopedSystem;

namespace {

// A power of two, so the step is exact in binary.
constexpr float kDt = 1.0f / 64.0f;
constexpr float kFullWidth = 120.0f;
constexpr float kBarX = 0.3f;
constexpr float kBarY = 0.5f;
constexpr float kIconX = -0.8f;
constexpr float kIconY = 0.9f;
// A UI quad of scale s is s / 360 clip units wide: a bar moved right by
// s / 810 starts just at its icon's centre.
constexpr float kBesideIcon = 810.0f;

// Builds an object file whose width is the only scale that varies; the height stays 20, which lets
// tests check that a bar's value leaves it alone.
std::string UiFile(const char* type, float x, float y, float scaleX)
{
    std::string file = R"({"Tag": "UI", "Transform": {"x": )" + std::to_string(x) + R"(, "y": )" +
                       std::to_string(y) + R"(, "scale-x": )" + std::to_string(scaleX) + R"(, "scale-y": 20})";
    // A null type leaves the behaviour out, which is how the icons are made: they only supply a
    // position.
    if (type) {
        file += std::string(R"(, "Behavior": {"Type": ")") + type + R"("})";
    }
    return file + "}";
}

// Bars and icons on a windowless UI layer, with injected keys.
class BarTest : public testing::Test {
protected:
    // The key state is cleared here as well as in TearDown, so a key left down by another test
    // cannot count as a press in this one.
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        WindowHasFocus = true;
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        for (const char* bar : {"UI_health", "UI_shield"}) {
            // One side is made a std::string so that the text is compared; two char pointers would
            // compare addresses.
            tree.Write(std::string("data/") + bar + ".json",
                       UiFile(bar == std::string("UI_health") ? "UI_Health" : "UI_Shield", kBarX, kBarY, kFullWidth));
            tree.Write(std::string("data/") + bar + "icon.json", UiFile(nullptr, kIconX, kIconY, 40.0f));
        }
    }
    void TearDown() override { PlatformInput::Get().Reset(); }

    // Input goes first so that the behaviours see a key in the same frame in which it was pressed.
    // Swapping the two would delay each press by a frame and break the state checks in the shield
    // test.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            input->Update(kDt);
            manager->Update(kDt);
        }
    }

    // Gives null when the object cannot be created or has no behaviour, so callers assert on the
    // result before using it.
    template <class Bar>
    Bar* CreateBar(const char* name)
    {
        GameObject* object = manager->CreateObject(name);
        return object ? object->GetComponent<Bar>(ComponentType::Behavior) : nullptr;
    }

    static Transform& TransformOf(const Behavior& behavior)
    {
        return *behavior.owner->GetComponent<Transform>(ComponentType::Transform);
    }

    // The bar stands beside the icon's current position, at its own scale.
    static void ExpectBesideIcon(const Transform& bar, const Transform& icon)
    {
        // The offset follows the current width, not the full one. With the icon at -0.8, a full
        // bar of 120 stands at -0.8 + 120 / 810, about -0.652, and an empty bar stands exactly on
        // the icon.
        EXPECT_NEAR(bar.position().x, icon.position().x + bar.scale.x / kBesideIcon, 1e-5f);
        EXPECT_NEAR(bar.position().y, icon.position().y, 1e-6f);
    }

    // Members are destroyed in reverse order, so the manager goes before the input, and the file
    // tree goes last.
    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> manager;
};

}  // namespace

TEST_F(BarTest, SetValueScalesTheWidthAndTheBarStaysBesideItsIcon)
{
    struct Case {
        const char* name;
        int value;
        int max;
        float width;
    };
    // The value is held between 0 and the maximum, and a maximum of 0 or less gives width 0
    // instead of a division. The wrapped count is 4294967294 as unsigned, which turns into -2 as
    // an int and so shows empty.
    const Case cases[] = {
        {"full", 3, 3, kFullWidth},
        {"empty", 0, 3, 0.0f},
        {"half", 1, 2, kFullWidth / 2.0f},
        {"two of three", 2, 3, kFullWidth / 3.0f * 2.0f},
        {"above the maximum shows full", 5, 3, kFullWidth},
        {"negative shows empty", -1, 3, 0.0f},
        {"a wrapped unsigned count shows empty", static_cast<int>(std::uint32_t{0} - 2u), 3, 0.0f},
        {"maximum 0 shows empty", 2, 0, 0.0f},
        {"negative maximum shows empty", 2, -4, 0.0f},
    };
    for (const char* barName : {"UI_health", "UI_shield"}) {
        UIBarBehavior* bar = CreateBar<UIBarBehavior>(barName);
        GameObject* icon = manager->CreateObject(std::string(barName) + "icon");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(icon, nullptr);
        const Transform& iconTransform = *icon->GetComponent<Transform>(ComponentType::Transform);
        Frames(1);
        EXPECT_EQ(bar->iconTransform, &iconTransform);
        // All cases run on the same bar, so each width must come from the recorded full width and
        // not from the previous one: after "empty" has set 0, "half" still has to give 60.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(barName) + ": " + c.name);
            bar->SetValue(c.value, c.max);
            Frames(1);
            const Transform& transform = TransformOf(*bar);
            EXPECT_FLOAT_EQ(transform.scale.x, c.width);
            EXPECT_EQ(transform.scale.y, 20.0f);
            EXPECT_GE(transform.scale.x, 0.0f);
            ExpectBesideIcon(transform, iconTransform);
        }
    }
}

TEST_F(BarTest, FollowsTheIconWhateverTheViewAndFindsALateIcon)
{
    const Camera cameras[] = {
        {.width = 1080.0f, .height = 720.0f},
        {.width = 1366.0f, .height = 768.0f},
        {.width = 1920.0f, .height = 1080.0f},
    };
    for (const Camera& view : cameras) {
        SCOPED_TRACE(view.width);
        *GraphicsSystem::GetInstance()->camera = view;
        // The bar is created before its icon on purpose, so the first frames run with nothing to
        // follow.
        UIHealthBehavior* bar = CreateBar<UIHealthBehavior>("UI_health");
        ASSERT_NE(bar, nullptr);
        Transform& transform = TransformOf(*bar);

        // No icon yet: the file's position stays.
        Frames(2);
        EXPECT_EQ(bar->iconTransform, nullptr);
        EXPECT_EQ(transform.position().x, kBarX);
        EXPECT_EQ(transform.position().y, kBarY);

        GameObject* icon = manager->CreateObject("UI_healthicon");
        Transform& iconTransform = *icon->GetComponent<Transform>(ComponentType::Transform);
        Frames(1);
        ExpectBesideIcon(transform, iconTransform);

        // Moving the icon after it was found shows that the bar reads its position again in each
        // update.
        iconTransform.SetPosition({0.25f, -0.4f, 0.0f, 1.0f});
        Frames(1);
        ExpectBesideIcon(transform, iconTransform);

        // Both must be gone before the next view, which expects a new bar to find no icon at
        // first.
        bar->owner->destroyed = true;
        icon->destroyed = true;
        Frames(1);
    }
}

TEST_F(BarTest, FullWidthIsTakenByWhicheverComesFirstSetValueOrTheFirstUpdate)
{
    // A value before the first update scales from the file's width, not from 0.
    UIHealthBehavior* early = CreateBar<UIHealthBehavior>("UI_health");
    ASSERT_NE(early, nullptr);
    // 1 of 2 gives 60. If the full width were recorded only in the update below, that 60 would be
    // taken as full and the later 2 of 2 would stay at 60.
    early->SetValue(1, 2);
    EXPECT_TRUE(early->scaleRecorded);
    EXPECT_EQ(early->fullScaleX, kFullWidth);
    EXPECT_FLOAT_EQ(TransformOf(*early).scale.x, kFullWidth / 2.0f);
    // The first update must not take the half bar as full.
    Frames(1);
    early->SetValue(2, 2);
    EXPECT_FLOAT_EQ(TransformOf(*early).scale.x, kFullWidth);

    // Taken at the first update, then never again.
    UIShieldBehavior* late = CreateBar<UIShieldBehavior>("UI_shield");
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->scaleRecorded);
    Frames(1);
    EXPECT_EQ(late->fullScaleX, kFullWidth);
    // A width changed from outside must not replace the recorded 120.
    TransformOf(*late).scale.x = 7.0f;
    Frames(1);
    EXPECT_EQ(late->fullScaleX, kFullWidth);

    // Without an owner there is nothing to scale or place.
    UIHealthBehavior loose;
    loose.SetValue(1, 2);
    loose.Update(kDt);
    EXPECT_FALSE(loose.scaleRecorded);
}

TEST_F(BarTest, EachPressOfBShrinksTheShieldBarOnceAndSetValueRestoresIt)
{
    struct Case {
        const char* name;
        int presses;
        int heldFrames;
    };
    const Case cases[] = {
        {"one tap", 1, 1},
        {"held long counts once", 1, 10},
        {"three presses", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIShieldBehavior* shield = CreateBar<UIShieldBehavior>("UI_shield");
        UIHealthBehavior* health = CreateBar<UIHealthBehavior>("UI_health");
        GameObject* icon = manager->CreateObject("UI_shieldicon");
        ASSERT_NE(shield, nullptr);
        ASSERT_NE(health, nullptr);
        Frames(1);
        // Kept as a float and reduced by the same 0.01 step as the bar, so rounding matches and
        // exact comparison works. Three presses lead from 120 to about 119.97.
        float expected = kFullWidth;
        for (int press = 0; press < c.presses; ++press) {
            PlatformInput::Get().KeyDown('B');
            Frames(1);  // pressed: shrinking is asked for
            EXPECT_EQ(shield->nextState, 1);
            Frames(1);  // the one frame in state 1
            expected -= 0.01f;
            EXPECT_EQ(shield->state, 1);
            EXPECT_EQ(TransformOf(*shield).scale.x, expected);
            // The key is still down here. State 1 lasts one frame and a held key does not ask for
            // it again, so the width stays put however long this runs.
            Frames(c.heldFrames);
            EXPECT_EQ(shield->state, 0);
            PlatformInput::Get().KeyUp('B');
            // These frames let the input see the key up, so that the next KeyDown counts as a new
            // press.
            Frames(2);
        }
        const Transform& transform = TransformOf(*shield);
        EXPECT_EQ(transform.scale.x, expected);
        EXPECT_EQ(shield->state, 0);
        ExpectBesideIcon(transform, *icon->GetComponent<Transform>(ComponentType::Transform));
        // B is the shield bar's key only.
        EXPECT_EQ(TransformOf(*health).scale.x, kFullWidth);

        // The width is worked out from the full width again, which drops whatever the presses took
        // off.
        shield->SetValue(2, 2);
        EXPECT_EQ(transform.scale.x, kFullWidth);

        for (Behavior* behavior : {static_cast<Behavior*>(shield), static_cast<Behavior*>(health)}) {
            behavior->owner->destroyed = true;
        }
        icon->destroyed = true;
        Frames(1);
    }
}

TEST_F(BarTest, FactoryRowsGiveTheBarsAndTheDecorWithTheirStates)
{
    struct Case {
        const char* type;
        // A null check marks a type name that must give no behaviour; the state columns of such a
        // row are not used. The lambdas capture nothing, so they convert to plain function
        // pointers.
        bool (*isClass)(const Behavior*);
        int prevState;
        int state;
        int nextState;
        int stateAfterFirstUpdate;
    };
    // The bars start in state 0, while the decor starts at -1 and enters 0 in its first update.
    // The last two rows differ from real names only in letter case, so they show that the lookup
    // is case-sensitive.
    const Case cases[] = {
        {"UI_Health", [](const Behavior* b) { return dynamic_cast<const UIHealthBehavior*>(b) != nullptr; }, -1, 0, 0,
         0},
        {"UI_Shield", [](const Behavior* b) { return dynamic_cast<const UIShieldBehavior*>(b) != nullptr; }, -1, 0, 0,
         0},
        {"UI_BarDecor", [](const Behavior* b) { return dynamic_cast<const UIBarDecor*>(b) != nullptr; }, -1, -1, 0, 0},
        {"ui_health", nullptr, 0, 0, 0, 0},
        {"UI_Bardecor", nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each type gets its own object name, so no row can pick up an object read for another.
        const std::string name = std::string("bar_") + c.type;
        tree.Write("data/" + name + ".json", UiFile(c.type, 0.0f, 0.0f, 50.0f));
        // The first object is read from its file; the second is a clone.
        for (int copy = 0; copy < 2; ++copy) {
            GameObject* object = manager->CreateObject(name);
            ASSERT_NE(object, nullptr);
            auto* behavior = object->GetComponent<Behavior>(ComponentType::Behavior);
            if (!c.isClass) {
                EXPECT_EQ(behavior, nullptr);
                continue;
            }
            ASSERT_NE(behavior, nullptr);
            EXPECT_TRUE(c.isClass(behavior));
            EXPECT_EQ(behavior->owner, object);
            EXPECT_EQ(behavior->prevState, c.prevState);
            EXPECT_EQ(behavior->state, c.state);
            EXPECT_EQ(behavior->nextState, c.nextState);
            Frames(1);
            EXPECT_EQ(behavior->state, c.stateAfterFirstUpdate);
            // The decor is not a bar and gives null here, so the width check is skipped for it.
            // For the bars, 50 is the width written in this row's file, and a clone must record it
            // too.
            if (auto* bar = dynamic_cast<UIBarBehavior*>(behavior)) {
                EXPECT_TRUE(bar->scaleRecorded);
                EXPECT_EQ(bar->fullScaleX, 50.0f);
            }
        }
    }
}
