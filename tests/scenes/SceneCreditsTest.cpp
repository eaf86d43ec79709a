/*
 * Runs a credits scene over four fixture pages and checks which page's sprite is opaque after an
 * update. The tests steer it through the global CreditsPage, then read the outcome back as a list
 * of alphas and as the request left in the manager. Init has to run before Update, since it loads
 * the pages and puts CreditsPage back to 0.
 */
#include "SceneCredits.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "MenuSceneWorld.h"
#include "Sprite.h"

namespace {

const std::array<std::string, 4> kPages = {"credits1", "credits2", "credits3", "credits4"};

class SceneCreditsTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const std::string& page : kPages) {
            // Alpha 0.5 is neither shown (1) nor hidden (0), so a page that still has it was not
            // touched by Init.
            world.tree.Write("data/" + page + ".json", R"({"Tag": "BACKGROUND", "Sprite": {"Alpha": 0.5}})");
        }
        world.tree.Write("data/Scene_Credits.json",
                         R"({"credits1": 0, "credits2": 0, "credits3": 0, "credits4": 0})");
    }
    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const std::string& page : kPages) {
            const Sprite* sprite = world.SpriteOf(page);
            // -1 stands for a page without a sprite, which no expected alpha can match by
            // accident.
            alphas.push_back(sprite ? sprite->alpha : -1.0f);
        }
        return alphas;
    }

    MenuSceneWorld world;
    std::unique_ptr<SceneCredits> credits = std::make_unique<SceneCredits>(&world.manager, 3);
};

}  // namespace

TEST_F(SceneCreditsTest, EachPageShowsAloneAndOtherNumbersChangeNothing)
{
    struct Case {
        int page;
        std::vector<float> alphas;
    };
    // Pages 5 and -1 leave the page last shown; page 0 after them shows the first again.
    const Case cases[] = {{0, {1, 0, 0, 0}}, {2, {0, 0, 1, 0}}, {5, {0, 0, 1, 0}},  {1, {0, 1, 0, 0}},
                          {-1, {0, 1, 0, 0}}, {3, {0, 0, 0, 1}}, {0, {1, 0, 0, 0}}};
    // Starts off the first page, so that the 0 below can only come from Init.
    CreditsPage = 3;
    credits->Init();
    EXPECT_EQ(CreditsPage, 0);
    EXPECT_EQ(Alphas(), std::vector<float>(4, 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        CreditsPage = c.page;
        credits->Update(0.25f);
        EXPECT_EQ(Alphas(), c.alphas);
        EXPECT_EQ(world.TakeRequest(), -1);
    }
}

TEST_F(SceneCreditsTest, ThePageAfterTheLastAsksForTheMenuEveryFrameUntilTaken)
{
    credits->Init();
    credits->Update(0.25f);
    world.StartFadeIn();
    CreditsPage = 4;
    for (int frame = 0; frame < 3; ++frame) {
        credits->Update(0.25f);
        EXPECT_FALSE(world.manager.fadingOut);
    }
    EXPECT_EQ(world.TakeRequest(), -1);
    // The fade-in is over: the next frame's request is taken.
    credits->Update(0.25f);
    EXPECT_EQ(world.TakeRequest(), 2);
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0, 0}));
}

TEST_F(SceneCreditsTest, MissingPagesAreSkipped)
{
    world.tree.Write("data/Scene_Credits.json", R"({"credits3": 0})");
    credits->Init();
    // This page has no sprite, so Update has to pass over it when page 0 is asked for.
    auto bare = std::make_unique<GameObject>("credits1");
    world.objects->AddObject(bare.get());
    for (const int page : {0, 2, 3}) {
        CreditsPage = page;
        credits->Update(0.25f);
        EXPECT_EQ(world.SpriteOf("credits3")->alpha, page == 2 ? 1.0f : 0.0f);
    }
    // The list holds a plain pointer, which has to go before `bare` frees the object.
    std::erase(world.objects->objects, bare.get());
}
