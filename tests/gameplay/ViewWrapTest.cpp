/*
 * Checks that the wrap band is centred on the camera and as wide as the framebuffer, and that it
 * is absent when either is missing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GraphicsSystem.h"
#include "ViewWrap.h"

namespace {

class ViewWrapTest : public testing::Test {
protected:
    void SetUp() override { GraphicsSystem::GetInstance()->InitWithoutWindow(); }
    // The injected width is static and would otherwise carry over into the next test, which
    // expects none at first.
    void TearDown() override { GraphicsSystem::InjectFramebufferWidth(std::nullopt); }
};

}  // namespace

TEST_F(ViewWrapTest, BandIsHalfTheFramebufferWidthEitherSideOfTheCamera)
{
    GraphicsSystem::GetInstance()->camera->position.x = 352.0f;
    GraphicsSystem::InjectFramebufferWidth(1920);
    const std::optional<WrapBand> band = CurrentWrapBand();
    ASSERT_TRUE(band);
    EXPECT_FLOAT_EQ(band->left, 352.0f - 960.0f);
    EXPECT_FLOAT_EQ(band->right, 352.0f + 960.0f);
}

TEST_F(ViewWrapTest, NoBandWithoutAWidthOrACamera)
{
    // Windowless: no framebuffer at all.
    EXPECT_FALSE(CurrentWrapBand());
    for (const int width : {0, -1}) {
        GraphicsSystem::InjectFramebufferWidth(width);
        EXPECT_FALSE(CurrentWrapBand()) << width;
    }
    // A good width again, so only the missing camera can be the cause.
    GraphicsSystem::InjectFramebufferWidth(1920);
    GraphicsSystem::GetInstance()->camera.reset();
    EXPECT_FALSE(CurrentWrapBand());
}
