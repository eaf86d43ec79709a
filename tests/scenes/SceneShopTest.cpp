#include "SceneShop.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "GameObject.h"
#include "GraphicsSystem.h"
#include "InteractableBehavior.h"
#include "MenuSceneWorld.h"
#include "ParticleEmitter.h"
#include "Sprite.h"
#include "TestBehavior.h"
#include "Transform.h"

namespace {

const std::array<std::string, 3> kPotions = {"potion1", "potion2", "potion3"};
const std::array<std::string, 3> kButtons = {"shop_button1", "shop_button2", "shop_button3"};
const std::array<std::string, 4> kHealthSet = {"UI_bardecor_health", "UI_health", "UI_bardecor_orn_health",
                                               "UI_healthicon"};
const std::array<std::string, 4> kShieldSet = {"UI_bardecor_shield", "UI_shield", "UI_bardecor_orn_shield",
                                               "UI_shieldicon"};

std::string Picture(float x, float y, float alpha)
{
    return R"({"Transform": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "scale-x": 100, "scale-y": 100}, "Sprite": {"Alpha": )" + std::to_string(alpha) + "}}";
}

// The whole shop: carts off centre and with the alphas their files give
// (the first one hidden, so its Init shows through), potions and buttons left
// of their places, and the HUD sets shown, so the shop's hiding shows.
class SceneShopTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string scene = "{";
        auto add = [&](const std::string& name, const std::string& file) {
            world.tree.Write("data/" + name + ".json", file);
            scene += (scene.size() > 1 ? ", \"" : "\"") + name + "\": 0";
        };
        add("InsideCart", Picture(40, 30, 0.0f));
        add("InsideCart2", Picture(40, 30, 0.25f));
        add("InsideCart3", Picture(40, 30, 0.75f));
        const std::array<float, 3> starts = {-520.0f, -300.0f, 215.0f};
        for (std::size_t i = 0; i < 3; ++i) {
            add(kPotions[i], Picture(starts[i], 100, 1.0f));
            add(kButtons[i], Picture(starts[i], -100, 1.0f));
        }
        for (const auto& set : {kHealthSet, kShieldSet}) {
            for (const std::string& name : set) {
                add(name, Picture(0, 300, 1.0f));
            }
        }
        add("UI_shopspells", Picture(0, 300, 1.0f));
        world.tree.Write("data/Scene_Shop.json", scene + "}");
    }

    // Enters the shop and gives its potions and buttons their behaviours.
    void Enter()
    {
        shop->Init();
        for (std::size_t i = 0; i < 3; ++i) {
            potions[i] = world.AttachButton(kPotions[i]);
            buttons[i] = world.AttachButton(kButtons[i]);
        }
    }
    float Alpha(const std::string& name) const { return world.SpriteOf(name)->alpha; }
    float X(const std::string& name) const { return world.TransformOf(name)->position().x; }
    std::vector<float> SetAlphas(const std::array<std::string, 4>& set) const
    {
        std::vector<float> alphas;
        for (const std::string& name : set) {
            alphas.push_back(Alpha(name));
        }
        return alphas;
    }

    MenuSceneWorld world;
    std::unique_ptr<SceneShop> shop = std::make_unique<SceneShop>(&world.manager, 6);
    std::array<InteractableBehavior*, 3> potions{};
    std::array<InteractableBehavior*, 3> buttons{};
};

}  // namespace

TEST_F(SceneShopTest, InitPlacesTheEmitterInTheOldViewThenCentresItAndShowsTheCursor)
{
    ParticleEmitter emitter;
    emitter.layers.resize(6);
    SceneEmitter = &emitter;
    world.View().position = {1500.0f, -380.0f, 0.0f, 1.0f};
    world.View().right = {0.0f, 1.0f, 0.0f, 0.0f};
    GraphicsSystem::GetInstance()->SetCursorMode(GraphicsSystem::CursorMode::Hidden);

    Enter();
    // The level's view, since the camera moves only after the load.
    EXPECT_EQ(emitter.layers[5].location.x, 1500.0f);
    EXPECT_EQ(emitter.layers[3].location.y, -380.0f);
    EXPECT_EQ(world.View().position.x, 0.0f);
    EXPECT_EQ(world.View().position.y, 0.0f);
    EXPECT_EQ(world.View().position.w, 1.0f);
    EXPECT_EQ(world.View().right.y, 1.0f);  // only the position is reset
    EXPECT_EQ(GraphicsSystem::GetInstance()->GetCursorMode(), GraphicsSystem::CursorMode::Normal);
    EXPECT_EQ(ShopThisVisit, 1);
}

TEST_F(SceneShopTest, EachVisitShowsItsCartAndAFourthChangesNone)
{
    struct Visit {
        int number;
        std::array<float, 3> alphas;
    };
    // A fourth visit: the first cart from Init, the others as their files have them.
    const Visit visits[] = {{1, {1, 0, 0}}, {2, {0, 1, 0}}, {3, {0, 0, 1}}, {4, {1, 0.25f, 0.75f}}};
    world.tree.Write("data/kept.json", R"({"Tag": "PAUSE"})");
    const GameObject* pauseObject = world.objects->CreateObject("kept");
    ASSERT_NE(pauseObject, nullptr);

    for (const Visit& visit : visits) {
        SCOPED_TRACE("visit " + std::to_string(visit.number));
        EXPECT_EQ(ShopVisit, visit.number);
        Enter();
        Transform* cart = world.TransformOf("InsideCart2");
        cart->SetPosition({cart->position().x, cart->position().y, 5.0f, 1.0f});
        shop->Update(1.0f / 60.0f);
        EXPECT_EQ(Alpha("InsideCart"), visit.alphas[0]);
        EXPECT_EQ(Alpha("InsideCart2"), visit.alphas[1]);
        EXPECT_EQ(Alpha("InsideCart3"), visit.alphas[2]);
        // Every cart is centred on the view; depth stays.
        EXPECT_EQ(world.TransformOf("InsideCart3")->position().x, 0.0f);
        EXPECT_EQ(cart->position().y, 0.0f);
        EXPECT_EQ(cart->position().z, 5.0f);

        shop->Exit();
        EXPECT_EQ(ShopVisit, visit.number + 1);
        EXPECT_EQ(world.LiveCount("InsideCart"), 0);
        EXPECT_EQ(world.LiveCount("potion1"), 0);
    }
    EXPECT_FALSE(pauseObject->destroyed);
}

TEST_F(SceneShopTest, PotionsAndButtonsSlideTenUnitsAFrameWhateverTheFrameTime)
{
    for (const float dt : {1.0f / 144.0f, 0.5f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        Enter();
        for (int frame = 1; frame <= 29; ++frame) {
            shop->Update(dt);
        }
        EXPECT_EQ(X("potion1"), -230.0f);
        EXPECT_EQ(X("shop_button2"), -10.0f);
        shop->Update(dt);  // the thirtieth frame
        EXPECT_EQ(X("potion1"), -220.0f);
        EXPECT_EQ(X("shop_button1"), -220.0f);
        EXPECT_EQ(X("potion2"), 0.0f);
        // Started 5 short of its place: one step, and it stops past it.
        EXPECT_EQ(X("potion3"), 225.0f);
        for (int frame = 0; frame < 10; ++frame) {
            shop->Update(dt);
        }
        EXPECT_EQ(X("potion1"), -220.0f);
        EXPECT_EQ(X("shop_button3"), 225.0f);
        shop->Exit();
    }
}

TEST_F(SceneShopTest, APotionAndItsButtonShowThePictureOfTheHigherState)
{
    struct Case {
        int potion;
        int button;
        int frame;  // of both; -1: left as they were
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 2, 2}, {2, 1, 2}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, -1}};
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.potion) + " " + std::to_string(c.button));
        for (const std::string& name : {kPotions[1], kButtons[1], kPotions[0], kButtons[0]}) {
            world.SpriteOf(name)->frame = 7;
        }
        potions[1]->state = c.potion;
        buttons[1]->state = c.button;
        potions[0]->state = -1;
        buttons[0]->state = -1;
        shop->Update(0.25f);
        const int expected = c.frame < 0 ? 7 : c.frame;
        EXPECT_EQ(world.SpriteOf("potion2")->frame, expected);
        EXPECT_EQ(world.SpriteOf("shop_button2")->frame, expected);
        // The other pairs keep to themselves.
        EXPECT_EQ(world.SpriteOf("potion1")->frame, 7);
        EXPECT_EQ(world.SpriteOf("shop_button1")->frame, 7);
    }
}

TEST_F(SceneShopTest, AHoveredPotionBlinksItsSetFromTheNextUpdateInItsOwnHalfOfTheSecond)
{
    struct Case {
        int potion;
        std::vector<float> health, shield, spells;  // alpha after each update
    };
    // Quarter-second updates: the timer reads 0.75, 0.5, 0.25, 0 (back to 1), 0.75, 0.5.
    const Case cases[] = {
        {0, {0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
        {2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("potion " + std::to_string(c.potion + 1));
        ShopBlinkTimer = 1.0f;
        Enter();
        potions[static_cast<std::size_t>(c.potion)]->state = InteractableBehavior::kHover;
        for (std::size_t update = 0; update < c.health.size(); ++update) {
            SCOPED_TRACE("update " + std::to_string(update + 1));
            shop->Update(0.25f);
            EXPECT_EQ(SetAlphas(kHealthSet), std::vector<float>(4, c.health[update]));
            EXPECT_EQ(SetAlphas(kShieldSet), std::vector<float>(4, c.shield[update]));
            EXPECT_EQ(Alpha("UI_shopspells"), c.spells[update]);
        }
        // The hover ends: the set goes at the update after next, and stays gone.
        potions[static_cast<std::size_t>(c.potion)]->state = InteractableBehavior::kNormal;
        shop->Update(0.25f);
        shop->Update(0.25f);
        EXPECT_EQ(Alpha("UI_health") + Alpha("UI_shieldicon") + Alpha("UI_shopspells"), 0.0f);
        shop->Exit();
    }
}

TEST_F(SceneShopTest, TheBlinkTimerIsSharedAndKeepsItsValueAcrossHoversAndVisits)
{
    Enter();
    potions[0]->state = InteractableBehavior::kHover;
    potions[2]->state = InteractableBehavior::kHover;
    shop->Update(0.125f);
    // Both hovered potions count the one timer down.
    EXPECT_EQ(ShopBlinkTimer, 0.75f);
    EXPECT_TRUE(ShopBlinkHealth);   // 0.875 when potion 1 looked
    EXPECT_FALSE(ShopBlinkSpells);  // 0.75 when potion 3 looked
    potions[0]->state = InteractableBehavior::kNormal;
    potions[2]->state = InteractableBehavior::kNormal;
    shop->Update(0.125f);
    EXPECT_EQ(ShopBlinkTimer, 0.75f);
    EXPECT_FALSE(ShopBlinkHealth);
    shop->Exit();

    // The next visit carries on from 0.75: a quarter second puts the shield on.
    Enter();
    potions[1]->state = InteractableBehavior::kHover;
    shop->Update(0.375f);
    EXPECT_EQ(ShopBlinkTimer, 0.375f);
    EXPECT_TRUE(ShopBlinkShield);
}

TEST_F(SceneShopTest, MissingObjectsAndComponentsLeaveOnlyThemselvesOut)
{
    // A shop with one cart, a potion without a button behaviour, a potion whose
    // behaviour is of another class, and a bare object standing in for a button.
    world.tree.Write("data/Scene_Shop.json", R"({"InsideCart2": 0, "potion1": 0, "potion3": 0, "UI_health": 0})");
    ShopVisit = 2;
    shop->Init();
    auto* foreign = static_cast<TestBehavior*>(
        world.Find("potion3")->AddComponent(std::make_unique<TestBehavior>(InteractableBehavior::kHover, 1)));
    auto bare = std::make_unique<GameObject>("shop_button1");
    world.objects->AddObject(bare.get());
    ShopBlinkSpells = true;

    for (int frame = 0; frame < 3; ++frame) {
        shop->Update(0.25f);
    }
    EXPECT_EQ(Alpha("InsideCart2"), 1.0f);
    EXPECT_EQ(X("potion1"), -490.0f);
    EXPECT_EQ(foreign->state, InteractableBehavior::kHover);
    EXPECT_FALSE(ShopBlinkSpells);  // not a button, so never hovered
    EXPECT_EQ(ShopBlinkTimer, 1.0f);
    EXPECT_EQ(Alpha("UI_health"), 0.0f);
    shop->Exit();
    EXPECT_EQ(ShopVisit, 3);
    std::erase(world.objects->objects, bare.get());
}
