// The shop's and the shooting range's pictures as a player sees them: the real
// engine in a real window on a copy of the shipped game, each scene's objects
// created from its scene file (the shop's offers put at their targets, as its
// slide leaves them), and frames read back. HEXFORGE_SCREENSHOT=<path.png>
// also writes them (<path>.png and <path>-<what>.png) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "FramePixels.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "RecordedGame.h"
#include "Scene.h"
#include "ShippedGame.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "WindowTestSupport.h"

namespace {

constexpr const char* kCarts[] = {"InsideCart", "InsideCart2", "InsideCart3"};
constexpr const char* kHealthSet[] = {"UI_health", "UI_bardecor_health", "UI_bardecor_orn_health", "UI_healthicon"};
constexpr const char* kShieldSet[] = {"UI_shield", "UI_bardecor_shield", "UI_bardecor_orn_shield", "UI_shieldicon"};

struct Pair {
    const char* potion;
    const char* button;
    float x;  // the slide's target
};
constexpr Pair kPairs[] = {{"potion1", "shop_button1", -220.0f}, {"potion2", "shop_button2", 0.0f}, {"potion3", "shop_button3", 220.0f}};

// Where the health bar and its frame stand, over the carts' canopy.
constexpr float kHealthBarBox[] = {-480.0f, 316.0f, -300.0f, 332.0f};
// The row the spells picture fills.
constexpr float kSpellsBox[] = {-520.0f, 195.0f, -310.0f, 235.0f};

// Mean colour of a box in world units, 0 to 255 a channel.
struct Mean {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    double Brightness() const { return (r + g + b) / 3.0; }
    double DistanceTo(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Mean MeanIn(const FramePixels& frame, const Camera& camera, float left, float bottom, float right, float top)
{
    const auto px = [&](float x) {
        return static_cast<int>((x - camera.position.x) / camera.width * static_cast<float>(frame.width) + frame.width / 2.0f);
    };
    const auto py = [&](float y) {
        return static_cast<int>((y - camera.position.y) / camera.height * static_cast<float>(frame.height) + frame.height / 2.0f);
    };
    Mean mean;
    long count = 0;
    for (int y = std::max(0, py(bottom)); y < std::min(frame.height, py(top)); ++y) {
        for (int x = std::max(0, px(left)); x < std::min(frame.width, px(right)); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            frame.Pixel(x, y, r, g, b);
            mean.r += r;
            mean.g += g;
            mean.b += b;
            ++count;
        }
    }
    if (count > 0) {
        mean.r /= static_cast<double>(count);
        mean.g /= static_cast<double>(count);
        mean.b /= static_cast<double>(count);
    }
    return mean;
}

Mean MeanIn(const FramePixels& frame, const Camera& camera, const float (&box)[4])
{
    return MeanIn(frame, camera, box[0], box[1], box[2], box[3]);
}

void SaveIfAsked(const FramePixels& frame, const std::string& what)
{
    const char* path = std::getenv("HEXFORGE_SCREENSHOT");
    if (!path || !*path) {
        return;
    }
    std::filesystem::path target = path;
    if (!what.empty()) {
        target.replace_filename(target.stem().string() + "-" + what + target.extension().string());
    }
    WriteScreenshot(frame, target.string());
}

// What the shop's frames showed.
struct ShopLook {
    std::vector<std::string> missing;  // objects or components not found
    struct Offer {
        std::string name;
        Mean normal;
        Mean hover;
        Mean pressed;
    };
    std::vector<Offer> offers;  // potion, then button, pair by pair
    std::vector<Mean> brews;    // under each potion's emblem
    Mean canopies[3];           // top left, one cart a visit
    Mean healthBarShown;
    Mean spellsShown;
    Mean spellsHidden;
    Mean corner;  // the view's bottom-left corner
};

// What the range's frames showed.
struct RangeLook {
    bool found = false;
    Mean sky;
    Mean hintStrip;
    Mean lane;  // just above the strip
    Mean button;
    Mean buttonHidden;
    Mean mage;
    Mean mageHidden;
};

// The real engine on a copy of the shipped game: its standard output is
// captured until Finish, so the test looks first and judges after. One run
// a process: the window opens once.
class ShopArtWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!CanOpenWindow()) {
            GTEST_SKIP() << "no display: the game does not start without its window";
        }
        CopyShippedGame(tree);
        game = std::make_unique<RecordedGame>();
        if (!game->Started()) {
            return;
        }
        // The fullscreen size reaches the viewport with the events of the
        // window's first frames.
        for (int i = 0; i < 10; ++i) {
            game->graphics->Draw();
        }
        // Both scenes are seen through the menu's camera.
        game->graphics->camera->position = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    void TearDown() override
    {
        if (game) {
            Finish();
        }
    }

    bool Started() const { return game && game->Started(); }

    // Shuts the game down; true when it wrote no GL error.
    bool Finish()
    {
        output = game->Finish().output;
        game.reset();
        return output.find("Error: ") == std::string::npos;
    }

    GameObject* Find(const char* name) const { return game->objects->FindObject(name); }

    Sprite* SpriteOf(const char* name) const
    {
        GameObject* object = Find(name);
        return object ? object->GetComponent<Sprite>(ComponentType::Sprite) : nullptr;
    }

    void SetFrame(const char* name, int frame) const
    {
        if (Sprite* sprite = SpriteOf(name)) {
            sprite->frame = frame;
        }
    }

    void SetAlpha(const char* name, float alpha) const
    {
        if (Sprite* sprite = SpriteOf(name)) {
            sprite->alpha = alpha;
        }
    }

    FramePixels Frame() const { return ReadFrame(*game->graphics); }
    const Camera& View() const { return *game->graphics->camera; }

    // The mean colour over the quad an object is drawn on (1.5 |scale|
    // across); black when it is missing.
    Mean OnQuad(const FramePixels& frame, const char* name) const
    {
        const GameObject* object = Find(name);
        const auto* t = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
        if (!t) {
            return {};
        }
        const float hx = 0.75f * std::abs(t->scale.x);
        const float hy = 0.75f * std::abs(t->scale.y);
        const Vec4 at = t->position();
        return MeanIn(frame, View(), at.x - hx, at.y - hy, at.x + hx, at.y + hy);
    }

    void ShowDisplay(bool health, bool shield, bool spells) const
    {
        for (const char* name : kHealthSet) SetAlpha(name, health ? 1.0f : 0.0f);
        for (const char* name : kShieldSet) SetAlpha(name, shield ? 1.0f : 0.0f);
        SetAlpha("UI_shopspells", spells ? 1.0f : 0.0f);
    }

    void ShowPairs(int state) const
    {
        for (const Pair& pair : kPairs) {
            SetFrame(pair.potion, state);
            SetFrame(pair.button, state);
        }
    }

    void ShowCart(int visit) const
    {
        for (int i = 0; i < 3; ++i) SetAlpha(kCarts[i], i + 1 == visit ? 1.0f : 0.0f);
    }

    ShopLook LookAtShop() const;
    RangeLook LookAtRange() const;

    TempGameTree tree;
    std::unique_ptr<RecordedGame> game;
    std::string output;
};

ShopLook ShopArtWindow::LookAtShop() const
{
    ShopLook look;
    Scene shop(nullptr, -1);
    shop.LoadScene("../data/Scene_Shop.json");
    for (const char* name : {"InsideCart", "InsideCart2", "InsideCart3", "UI_shopspells"}) {
        if (!SpriteOf(name)) look.missing.push_back(name);
    }
    for (const Pair& pair : kPairs) {
        for (const char* name : {pair.potion, pair.button}) {
            GameObject* object = Find(name);
            auto* transform = object ? object->GetComponent<Transform>(ComponentType::Transform) : nullptr;
            if (!transform || !SpriteOf(name)) {
                look.missing.push_back(name);
                continue;
            }
            Vec4 at = transform->position();
            at.x = pair.x;
            transform->SetPosition(at);
        }
    }
    // As the shop's own updates leave them on the first visit.
    ShowDisplay(false, false, false);
    ShowCart(1);
    ShowPairs(0);
    const FramePixels normal = Frame();
    ShowPairs(1);
    const FramePixels hover = Frame();
    ShowPairs(2);
    const FramePixels pressed = Frame();
    for (const Pair& pair : kPairs) {
        for (const char* name : {pair.potion, pair.button}) {
            look.offers.push_back({name, OnQuad(normal, name), OnQuad(hover, name), OnQuad(pressed, name)});
        }
        if (const GameObject* potion = Find(pair.potion)) {
            const float y = potion->GetComponent<Transform>(ComponentType::Transform)->position().y;
            look.brews.push_back(MeanIn(normal, View(), pair.x - 30.0f, y - 64.0f, pair.x + 30.0f, y - 52.0f));
        }
    }
    look.canopies[0] = MeanIn(normal, View(), kHealthBarBox);
    look.spellsHidden = MeanIn(normal, View(), kSpellsBox);
    look.corner = MeanIn(normal, View(), -540.0f, -360.0f, -500.0f, -330.0f);

    // A player's view: the first offer hovered, the health set blinking on.
    ShowPairs(0);
    SetFrame("potion1", 1);
    SetFrame("shop_button1", 1);
    ShowDisplay(true, false, false);
    const FramePixels blink = Frame();
    SaveIfAsked(blink, "");
    look.healthBarShown = MeanIn(blink, View(), kHealthBarBox);
    ShowDisplay(false, false, true);
    look.spellsShown = MeanIn(Frame(), View(), kSpellsBox);
    ShowDisplay(false, false, false);

    ShowPairs(0);
    for (int visit = 2; visit <= 3; ++visit) {
        ShowCart(visit);
        const FramePixels cart = Frame();
        SaveIfAsked(cart, "cart" + std::to_string(visit));
        look.canopies[visit - 1] = MeanIn(cart, View(), kHealthBarBox);
    }

    // Every state at once, to look at: hover on the left, normal in the
    // middle, pressed on the right.
    ShowCart(1);
    SetFrame("potion1", 1);
    SetFrame("shop_button1", 1);
    SetFrame("potion3", 2);
    SetFrame("shop_button3", 2);
    SaveIfAsked(Frame(), "states");
    shop.UnloadScene("");
    return look;
}

RangeLook ShopArtWindow::LookAtRange() const
{
    RangeLook look;
    Scene range(nullptr, -1);
    range.LoadScene("../data/Scene_ShootingRange.json");
    GameObject* back = Find("range_backbutton");
    GameObject* mage = Find("player");
    if (!back || !mage) {
        return look;
    }
    look.found = true;
    const FramePixels frame = Frame();
    SaveIfAsked(frame, "range");
    look.sky = MeanIn(frame, View(), -200.0f, 340.0f, 200.0f, 360.0f);
    look.hintStrip = MeanIn(frame, View(), -100.0f, -352.0f, 100.0f, -346.0f);
    look.lane = MeanIn(frame, View(), -100.0f, -318.0f, 100.0f, -312.0f);
    look.button = OnQuad(frame, "range_backbutton");
    look.mage = OnQuad(frame, "player");
    back->active = false;
    mage->active = false;
    const FramePixels bare = Frame();
    look.buttonHidden = OnQuad(bare, "range_backbutton");
    look.mageHidden = OnQuad(bare, "player");
    return look;
}

TEST_F(ShopArtWindow, TheShopAndTheRangeShowTheirPictures)
{
    ASSERT_TRUE(Started());
    const ShopLook shop = LookAtShop();
    const RangeLook range = LookAtRange();
    EXPECT_TRUE(Finish()) << output;

    {
        SCOPED_TRACE("shop");
        ASSERT_TRUE(shop.missing.empty()) << shop.missing.front() << " and " << shop.missing.size() - 1 << " more";
        ASSERT_EQ(shop.offers.size(), 6u);
        ASSERT_EQ(shop.brews.size(), 3u);
        // Each potion's brew in its colour: red health, blue shield, gold damage.
        EXPECT_GT(shop.brews[0].r, shop.brews[0].g + 50.0) << "health potion";
        EXPECT_GT(shop.brews[0].r, shop.brews[0].b + 50.0) << "health potion";
        EXPECT_GT(shop.brews[1].b, shop.brews[1].r + 50.0) << "shield potion";
        EXPECT_GT(shop.brews[2].r, shop.brews[2].b + 50.0) << "damage potion";
        EXPECT_GT(shop.brews[2].g, shop.brews[2].b + 30.0) << "damage potion";
        // Hover lights every offer up, and pressed reads apart from normal.
        for (const ShopLook::Offer& offer : shop.offers) {
            SCOPED_TRACE(offer.name);
            EXPECT_GT(offer.hover.Brightness(), offer.normal.Brightness() + 4.0);
            EXPECT_GT(offer.pressed.DistanceTo(offer.normal), 6.0);
        }
        // The health bar shows top left over the canopy, and the spells
        // picture where the level's spell icons stand.
        EXPECT_GT(shop.healthBarShown.DistanceTo(shop.canopies[0]), 30.0);
        EXPECT_GT(shop.spellsShown.DistanceTo(shop.spellsHidden), 30.0);
        // One cart a visit, each its own colour under the canopy (red, blue,
        // violet); the picture fills the view to its corners.
        EXPECT_GT(shop.corner.Brightness(), 8.0) << "a black corner";
        EXPECT_GT(shop.canopies[0].r, shop.canopies[0].b + 40.0);
        EXPECT_GT(shop.canopies[1].b, shop.canopies[1].r + 40.0);
        EXPECT_GT(shop.canopies[2].b, shop.canopies[2].g + 40.0);
        EXPECT_GT(shop.canopies[2].r, shop.canopies[2].g + 20.0);
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                EXPECT_GT(shop.canopies[a].DistanceTo(shop.canopies[b]), 60.0) << "visits " << a + 1 << " and " << b + 1;
            }
        }
    }
    {
        SCOPED_TRACE("range");
        ASSERT_TRUE(range.found) << "no back button or mage";
        // Dusk sky along the top, the dark strip of key hints along the bottom.
        EXPECT_GT(range.sky.b, range.sky.r + 10.0);
        EXPECT_LT(range.hintStrip.Brightness(), range.lane.Brightness() - 30.0);
        // The button and the mage are drawn over the yard.
        EXPECT_GT(range.button.DistanceTo(range.buttonHidden), 30.0);
        EXPECT_GT(range.mage.DistanceTo(range.mageHidden), 15.0);
    }
}

}  // namespace
