#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "UIMoveIndicator.h"

using emitter_test::ScopedSystem;

namespace {

// A windowless object manager and the arrow's object file, read through the
// factory's "UI_MoveIndicator" row.
class MoveIndicatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        tree.Write("data/UI_MoveIndicator.json",
                   R"({"Sprite": {"Alpha": 0.5}, "Behavior": {"Type": "UI_MoveIndicator"}})");
    }

    UIMoveIndicator* Create()
    {
        object = manager->CreateObject("UI_MoveIndicator");
        return object ? object->GetComponent<UIMoveIndicator>(ComponentType::Behavior) : nullptr;
    }

    // Hidden (state 1) after two updates; `show` then takes two more to blink.
    UIMoveIndicator* CreateHidden(float dt)
    {
        UIMoveIndicator* arrow = Create();
        Frames(2, dt);
        return arrow;
    }

    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            manager->Update(dt);
        }
    }

    float Alpha() const { return object->GetComponent<Sprite>(ComponentType::Sprite)->alpha; }

    TempGameTree tree;
    ScopedSystem<GameObjectManager> manager;
    GameObject* object = nullptr;
};

}  // namespace

TEST_F(MoveIndicatorTest, TheFactoryRowBuildsAHiddenArrowThatEntersZeroFirst)
{
    const UIMoveIndicator* arrow = Create();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->prevState, -1);
    EXPECT_EQ(arrow->state, -1);
    EXPECT_EQ(arrow->nextState, 0);
    EXPECT_FALSE(arrow->show);
    EXPECT_FALSE(arrow->rising);
    // The file's opacity stands until the first update hides the arrow.
    Frames(1, 0.0f);
    EXPECT_EQ(arrow->state, UIMoveIndicator::kStart);
    EXPECT_EQ(Alpha(), 0.5f);
    Frames(1, 0.0f);
    EXPECT_EQ(arrow->state, UIMoveIndicator::kHidden);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(MoveIndicatorTest, BlinksByAHundredthAnUpdateWhateverTheTimeStep)
{
    // Updates counted from the one that enters the blink (full opacity,
    // then the first step). The opacity is added in double and kept as a
    // float, so a hundred steps leave a sliver above 0: the turn comes on
    // the 101st, when the stored value reaches 0.
    struct Step {
        int update;
        float low;
        float high;
        bool rising;
    };
    const Step steps[] = {
        {1, 0.99f, 0.99f, false},    {50, 0.4999f, 0.5001f, false}, {100, 1e-9f, 1e-5f, false},
        {101, 0.0f, 0.0f, true},     {102, 0.01f, 0.01f, true},     {201, 0.9999f, 1.0f, true},
        {202, 1.0f, 1.0f, false},    {203, 0.99f, 0.99f, false},
    };
    // Paused (dt 0), a normal frame and a long one blink alike.
    for (const float dt : {0.0f, 1.0f / 60.0f, 0.25f}) {
        SCOPED_TRACE(dt);
        UIMoveIndicator* arrow = CreateHidden(dt);
        ASSERT_NE(arrow, nullptr);
        arrow->show = true;
        Frames(1, dt);
        EXPECT_EQ(arrow->state, UIMoveIndicator::kHidden);
        EXPECT_EQ(arrow->nextState, UIMoveIndicator::kBlinking);
        int done = 0;
        for (const Step& step : steps) {
            Frames(step.update - done, dt);
            done = step.update;
            EXPECT_EQ(arrow->state, UIMoveIndicator::kBlinking) << step.update;
            EXPECT_GE(Alpha(), step.low) << step.update;
            EXPECT_LE(Alpha(), step.high) << step.update;
            EXPECT_EQ(arrow->rising, step.rising) << step.update;
        }
    }
}

TEST_F(MoveIndicatorTest, AHiddenArrowResumesTheDirectionItHad)
{
    struct Case {
        int blinkUpdates;  // before `show` is cleared
        bool risingWhenHidden;
        float firstAlpha;  // on the first update of the next showing
        bool risingThen;
    };
    const Case cases[] = {
        {10, false, 0.99f, false},
        // Still rising: the new showing starts full and turns down at once.
        {150, true, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blinkUpdates);
        UIMoveIndicator* arrow = CreateHidden(0.0f);
        ASSERT_NE(arrow, nullptr);
        arrow->show = true;
        Frames(1 + c.blinkUpdates, 0.0f);
        ASSERT_EQ(arrow->rising, c.risingWhenHidden);

        // The update that sees `show` cleared still steps, then hides.
        arrow->show = false;
        const float before = Alpha();
        Frames(1, 0.0f);
        EXPECT_NE(Alpha(), before);
        Frames(1, 0.0f);
        EXPECT_EQ(arrow->state, UIMoveIndicator::kHidden);
        EXPECT_EQ(Alpha(), 0.0f);
        Frames(5, 0.0f);
        EXPECT_EQ(Alpha(), 0.0f);
        EXPECT_EQ(arrow->rising, c.risingWhenHidden);

        arrow->show = true;
        Frames(2, 0.0f);
        EXPECT_EQ(arrow->state, UIMoveIndicator::kBlinking);
        EXPECT_EQ(Alpha(), c.firstAlpha);
        EXPECT_EQ(arrow->rising, c.risingThen);
    }
}

TEST_F(MoveIndicatorTest, OpacityOutOfRangeIsClampedBeforeTheTurnIsTested)
{
    // Something else may have written the sprite's opacity mid-blink.
    struct Case {
        float alpha;
        bool rising;
        float after;
        bool risingAfter;
    };
    const Case cases[] = {
        {1.5f, false, 1.0f, false}, {1.5f, true, 1.0f, false},  {-0.5f, true, 0.0f, true},
        {-0.5f, false, 0.0f, true}, {0.995f, true, 1.0f, false}, {0.005f, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alpha << (c.rising ? " rising" : " falling"));
        UIMoveIndicator* arrow = CreateHidden(0.0f);
        ASSERT_NE(arrow, nullptr);
        arrow->show = true;
        Frames(2, 0.0f);
        ASSERT_EQ(arrow->state, UIMoveIndicator::kBlinking);
        object->GetComponent<Sprite>(ComponentType::Sprite)->alpha = c.alpha;
        arrow->rising = c.rising;
        Frames(1, 0.0f);
        EXPECT_EQ(Alpha(), c.after);
        EXPECT_EQ(arrow->rising, c.risingAfter);
    }
}

TEST_F(MoveIndicatorTest, WithoutASpriteTheStatesStillFollowShow)
{
    UIMoveIndicator* arrow = Create();
    ASSERT_NE(arrow, nullptr);
    // The reader gives every object a sprite; one made otherwise may lack it.
    std::erase_if(object->components, [](const auto& c) { return c->type == ComponentType::Sprite; });
    Frames(2, 0.0f);
    EXPECT_EQ(arrow->sprite, nullptr);
    arrow->show = true;
    Frames(3, 0.0f);
    EXPECT_EQ(arrow->state, UIMoveIndicator::kBlinking);
    EXPECT_FALSE(arrow->rising);
    arrow->show = false;
    Frames(2, 0.0f);
    EXPECT_EQ(arrow->state, UIMoveIndicator::kHidden);
}
