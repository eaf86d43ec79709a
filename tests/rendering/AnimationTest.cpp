/*
 * These tests drive Animation by setting its public fields by hand, calling Update with chosen
 * time steps, and checking the index, the delay, the running and finished flags, and the frame
 * written to the Sprite on the same GameObject. Update takes the elapsed time off the delay, and a
 * delay that runs out moves the index one frame on and adds one frame duration back. The end of a
 * range is exclusive, and finished reports an ending for a single update. The later tests cover
 * reading the fields from JSON, cloning them, and replacing the range with Play.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "Animation.h"
#include "GameObject.h"
#include "Sprite.h"

namespace {

struct Animated {
    GameObject object{"animated"};
    Animation* animation = nullptr;
    Sprite* sprite = nullptr;

    Animated()
    {
        // The object takes ownership of both components; the typed pointers kept here are borrowed
        // and go stale with it.
        animation = static_cast<Animation*>(object.AddComponent(std::make_unique<Animation>()));
        sprite = static_cast<Sprite*>(object.AddComponent(std::make_unique<Sprite>()));
    }
};

// Plays frames 11 to 18, as frameEnd 19 is exclusive. With no delay left, the first update of
// positive length makes a step.
Animated Looping1119()
{
    Animated a;
    a.animation->frameStart = 11;
    a.animation->frameEnd = 19;
    a.animation->frameIndex = 11;
    a.animation->frameDuration = 0.1f;
    a.animation->delay = 0.0f;
    a.animation->running = true;
    a.animation->looping = true;
    return a;
}

}  // namespace

TEST(Animation, FirstUpdateStepsAndCarriesTheRest)
{
    Animated a = Looping1119();
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 12);
    EXPECT_EQ(a.sprite->frame, 12);
    // 0 - 0.016 + 0.1 = 0.084: the time past the step is taken off the next frame.
    EXPECT_NEAR(a.animation->delay, 0.084f, 1e-6f);
    EXPECT_FALSE(a.animation->finished);
}

TEST(Animation, LoopWrapsToStartWithFinishedForOneUpdate)
{
    Animated a = Looping1119();
    // The next index would be 19, which equals frameEnd, so the loop returns to 11. The second
    // update just lowers the delay from 0.084 to 0.068, without a step, and clears finished.
    a.animation->frameIndex = 18;
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 11);
    EXPECT_EQ(a.sprite->frame, 11);
    EXPECT_TRUE(a.animation->finished);
    EXPECT_TRUE(a.animation->running);
    a.animation->Update(0.016f);
    EXPECT_FALSE(a.animation->finished);
}

TEST(Animation, OvershootIsCarriedOneStepPerUpdate)
{
    Animated a = Looping1119();
    // 0.1 - 0.35 + 0.1 = -0.15, and although that is still negative the update stops after one
    // step. The next two updates step again, giving -0.066 and then 0.018; the fourth leaves
    // 0.002, so the index stays at 14.
    a.animation->delay = 0.1f;
    a.animation->Update(0.35f);
    EXPECT_EQ(a.animation->frameIndex, 12);
    EXPECT_NEAR(a.animation->delay, -0.15f, 1e-5f);
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 13);
    EXPECT_NEAR(a.animation->delay, -0.066f, 1e-5f);
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 14);
    EXPECT_NEAR(a.animation->delay, 0.018f, 1e-5f);
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 14);
    EXPECT_EQ(a.sprite->frame, 14);
}

TEST(Animation, StoppingUpdateLeavesTheSpriteAlone)
{
    Animated a;
    a.animation->frameStart = 0;
    a.animation->frameEnd = 4;
    a.animation->frameIndex = 3;
    a.animation->frameDuration = 0.1f;
    // 0.01 - 0.02 is below zero, so a step is due, but 3 + 1 reaches the end of 4. Without looping
    // the index stays on the last frame and the delay is set to exactly zero instead of carrying
    // 0.09.
    a.animation->delay = 0.01f;
    a.animation->running = true;
    a.sprite->frame = 3;
    a.animation->Update(0.02f);
    EXPECT_EQ(a.animation->frameIndex, 3);
    EXPECT_FALSE(a.animation->running);
    EXPECT_TRUE(a.animation->finished);
    EXPECT_EQ(a.animation->delay, 0.0f);
    EXPECT_EQ(a.sprite->frame, 3);

    a.sprite->frame = 7;  // whatever a behaviour wrote stays
    a.animation->Update(0.5f);
    EXPECT_FALSE(a.animation->finished);
    EXPECT_EQ(a.animation->frameIndex, 3);
    EXPECT_EQ(a.sprite->frame, 7);
}

// With frameEnd 0, any non-negative next index is already past the end. A looping animation goes
// back to frameStart, 2, and keeps running; the other one stops at frameEnd - 1, which is -1 here.
TEST(Animation, ZeroEndEndsEveryStep)
{
    struct Case {
        bool looping;
        int expectedIndex;
        bool expectedRunning;
    };
    for (const Case c : {Case{false, -1, false}, Case{true, 2, true}}) {
        Animated a;
        a.animation->frameStart = 2;
        a.animation->frameEnd = 0;
        a.animation->frameIndex = 5;
        a.animation->running = true;
        a.animation->looping = c.looping;
        a.animation->Update(0.016f);
        EXPECT_EQ(a.animation->frameIndex, c.expectedIndex) << c.looping;
        EXPECT_EQ(a.animation->running, c.expectedRunning) << c.looping;
        EXPECT_TRUE(a.animation->finished) << c.looping;
    }
}

TEST(Animation, UnsignedEndComparison)
{
    // A negative end never ends the range.
    Animated a;
    // Compared as unsigned, -1 becomes the largest value, so index 101 is still below it.
    a.animation->frameEnd = -1;
    a.animation->frameIndex = 100;
    a.animation->running = true;
    a.animation->Update(0.016f);
    EXPECT_EQ(a.animation->frameIndex, 101);
    EXPECT_FALSE(a.animation->finished);

    // An index below -1 counts as past the end at its next step.
    Animated b;
    b.animation->frameEnd = 10;
    // -5 steps to -4, which is huge as an unsigned value and so not below 10. The animation stops
    // at frameEnd - 1 = 9.
    b.animation->frameIndex = -5;
    b.animation->running = true;
    b.animation->Update(0.016f);
    EXPECT_TRUE(b.animation->finished);
    EXPECT_EQ(b.animation->frameIndex, 9);
    EXPECT_FALSE(b.animation->running);
}

TEST(Animation, StoppedOrPausedNeverWritesTheSprite)
{
    Animated a;
    a.animation->running = false;
    // A delay this far below zero would cause a step if the animation were running. A stopped one
    // still has its finished flag cleared by the update.
    a.animation->delay = -5.0f;
    a.animation->frameEnd = 10;
    a.sprite->frame = 4;
    a.animation->finished = true;
    a.animation->Update(1.0f);
    EXPECT_EQ(a.sprite->frame, 4);
    EXPECT_FALSE(a.animation->finished);

    Animated p = Looping1119();
    p.animation->delay = 0.05f;
    p.animation->finished = true;
    // A zero time step leaves the delay at 0.05, so no frame is due, yet finished is cleared all
    // the same.
    p.animation->Update(0.0f);
    EXPECT_EQ(p.animation->frameIndex, 11);
    EXPECT_FALSE(p.animation->finished);
}

TEST(Animation, ReadsTheBlockAndClonesEveryField)
{
    rapidjson::Document doc;
    // The sprite has a FrameIndex of its own, 3, which must not be taken for the animation's 11.
    // IsLooping is the number 1 to show that numbers do not count as true.
    doc.Parse(R"({"Sprite": {"FrameIndex": 3, "Animation": {"FrameIndex": 11, "FrameStart": 11, "FrameEnd": 19,
        "FrameCount": 8, "FrameDelay": 0.25, "FrameDuration": 0.1, "IsRunning": true, "IsLooping": 1}}})");
    Animation animation;
    animation.Read(doc);
    EXPECT_EQ(animation.frameIndex, 11);
    EXPECT_EQ(animation.frameStart, 11);
    EXPECT_EQ(animation.frameEnd, 19);
    EXPECT_EQ(animation.frameCount, 8);
    EXPECT_FLOAT_EQ(animation.delay, 0.25f);
    EXPECT_FLOAT_EQ(animation.frameDuration, 0.1f);
    EXPECT_TRUE(animation.running);
    EXPECT_FALSE(animation.looping);  // only the literal true
    EXPECT_FALSE(animation.finished);

    const auto copy = animation.Clone();
    const auto* clone = dynamic_cast<const Animation*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->frameEnd, 19);
    EXPECT_FLOAT_EQ(clone->delay, 0.25f);
    EXPECT_TRUE(clone->running);
    // A clone belongs to no object until it is added to one.
    EXPECT_EQ(clone->owner, nullptr);
}

TEST(Animation, IntegerKeysAreNotConvertedFromReals)
{
    rapidjson::Document doc;
    // A real number and a string both leave the integer fields at 0; 4.5 is not cut to 4, nor is
    // "2" parsed.
    doc.Parse(R"({"Sprite": {"Animation": {"FrameEnd": 4.5, "FrameStart": "2"}}})");
    Animation animation;
    animation.Read(doc);
    EXPECT_EQ(animation.frameEnd, 0);
    EXPECT_EQ(animation.frameStart, 0);
}

TEST(Animation, PlayingANewRangeForgetsThatTheOldOneJustEnded)
{
    Animated a = Looping1119();
    a.animation->frameIndex = 18;
    a.animation->Update(0.016f);
    ASSERT_TRUE(a.animation->finished);
    // The wrap has just set finished. Play clears it at once, so that code checking the flag
    // before the next update does not take the old range's ending for the new one's.
    a.animation->Play(54, 68, 54, false);
    EXPECT_FALSE(a.animation->finished);
    EXPECT_EQ(a.animation->frameStart, 54);
    EXPECT_EQ(a.animation->frameEnd, 68);
    EXPECT_EQ(a.animation->frameIndex, 54);
    EXPECT_TRUE(a.animation->running);
    EXPECT_FALSE(a.animation->looping);
}
