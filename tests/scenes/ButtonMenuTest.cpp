/*
 * Writes small object files into a temporary game tree, has a ButtonMenu create its objects from
 * them, and compares where they end up with positions worked out from the camera. Init comes first
 * and fills the menu's items, Show then places and activates them, and Hide deactivates them. The
 * graphics system and the engine's list of systems are shared by the whole process, so a test that
 * empties one of them sets it up again before it ends.
 */
#include "ButtonMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "TempGameTree.h"
#include "Transform.h"

using emitter_test::ScopedSystem;

namespace {

// A menu object file: PAUSE layer, hidden, placed at (x, y) in clip units.
std::string MenuObject(float x, float y)
{
    return R"({"Tag": "PAUSE", "Active": false, "Transform": {"x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + R"(, "scale-x": 100, "scale-y": 40}})";
}

class ButtonMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        tree.Write("data/panel.json", MenuObject(0.0f, 0.0f));
        tree.Write("data/left.json", MenuObject(-1.0f, 0.5f));
        tree.Write("data/corner.json", MenuObject(1.0f, -1.0f));
    }

    Camera& View() const { return *GraphicsSystem::GetInstance()->camera; }
    // The component is used without a null check, so the object needs a Transform, which every
    // MenuObject file gives it.
    static Vec4 PositionOf(const GameObject* object)
    {
        return object->GetComponent<Transform>(ComponentType::Transform)->position();
    }
    std::vector<std::string> ItemNames(const ButtonMenu& menu) const
    {
        std::vector<std::string> names;
        for (const ButtonMenuItem& item : menu.items) {
            names.push_back(item.object->name);
        }
        return names;
    }

    TempGameTree tree;
    // Declared after the tree, so it is destroyed first, while the files still exist.
    ScopedSystem<GameObjectManager> objects;
};

}  // namespace

TEST_F(ButtonMenuTest, InitCreatesTheObjectsInOrderHiddenWithTheirPlacement)
{
    ButtonMenu menu;
    menu.Init({"panel", "left", "corner"});
    EXPECT_EQ(ItemNames(menu), (std::vector<std::string>{"panel", "left", "corner"}));
    EXPECT_EQ(menu.camera, GraphicsSystem::GetInstance()->camera.get());
    EXPECT_EQ(menu.objectManager, &*objects);
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[1].placement, (Vec4{-1.0f, 0.5f, 0.0f, 1.0f}));
    for (const ButtonMenuItem& item : menu.items) {
        EXPECT_FALSE(item.object->active);
        EXPECT_EQ(item.transform, item.object->GetComponent<Transform>(ComponentType::Transform));
    }
}

// Wherever the camera stands and however it is turned, an item shows at the
// same place in the view: position + right * x * w/2 + up * y * h/2, z kept.
TEST_F(ButtonMenuTest, ShowPlacesEveryItemInTheCurrentView)
{
    ButtonMenu menu;
    menu.Init({"panel", "left", "corner"});
    ASSERT_EQ(menu.items.size(), 3u);
    // The files give no z and every camera position below has z 0, so the 0.25 checked after Show
    // can only come from the placement.
    menu.items[2].placement.z = 0.25f;

    struct Case {
        const char* what;
        Vec4 position;
        float degrees;
    };
    const Case cases[] = {
        {"at the origin", {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
        {"moved", {1000.0f, -380.0f, 0.0f, 1.0f}, 0.0f},
        {"moved and turned", {352.0f, 50.0f, 0.0f, 1.0f}, 30.0f},
        {"turned a quarter", {-200.0f, 0.0f, 0.0f, 1.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The axes are reset so that a turn does not carry over from one case to the next, such as
        // the 30 degrees into the quarter turn.
        View().right = {1.0f, 0.0f, 0.0f, 0.0f};
        View().up = {0.0f, 1.0f, 0.0f, 0.0f};
        View().position = c.position;
        View().Rotate(c.degrees);
        // There is no Hide between cases: from the second on, the menu is already showing and must
        // still follow the camera.
        menu.Show();
        for (const ButtonMenuItem& item : menu.items) {
            const Vec4& p = item.placement;
            const float along = p.x * View().width / 2.0f;
            const float upward = p.y * View().height / 2.0f;
            const Vec4 at = PositionOf(item.object);
            EXPECT_NEAR(at.x, c.position.x + View().right.x * along + View().up.x * upward, 1e-3f) << item.object->name;
            EXPECT_NEAR(at.y, c.position.y + View().right.y * along + View().up.y * upward, 1e-3f) << item.object->name;
            EXPECT_FLOAT_EQ(at.z, p.z);
            EXPECT_TRUE(item.object->active);
        }
    }
    // Turned a quarter, right points up and up points left: the item at the
    // view's left edge, half-way up, is 540 below and 180 left of the centre.
    const Vec4 left = PositionOf(menu.items[1].object);
    // From the centre (-200, 0), 180 along up (-1, 0) gives x = -380, and -540 along right (0, 1)
    // gives y = -540.
    EXPECT_NEAR(left.x, -380.0f, 1e-2f);
    EXPECT_NEAR(left.y, -540.0f, 1e-2f);

    menu.Hide();
    for (const ButtonMenuItem& item : menu.items) {
        EXPECT_FALSE(item.object->active);
    }
    EXPECT_NEAR(PositionOf(menu.items[1].object).y, -540.0f, 1e-2f) << "hiding leaves the positions";
}

TEST_F(ButtonMenuTest, NamesThatGiveNoObjectOfItsOwnAreLeftOut)
{
    tree.Write("data/broken.json", "{ not json");
    // Someone else's live object of a menu name is not taken into the menu.
    GameObject* stranger = objects->CreateObject("left");
    ASSERT_NE(stranger, nullptr);
    // The file loads it hidden, so it is made active and moved to (7, 8); a Show or Hide that
    // touched it would then fail the checks below.
    stranger->active = true;
    stranger->GetComponent<Transform>(ComponentType::Transform)->SetPosition({7.0f, 8.0f, 0.0f, 1.0f});

    ButtonMenu menu;
    menu.Init({"panel", "missing", "left", "broken", "corner"});
    // A name that fails does not stop the ones after it: "corner" still follows "broken", in the
    // order given.
    EXPECT_EQ(ItemNames(menu), (std::vector<std::string>{"panel", "corner"}));

    menu.Show();
    EXPECT_EQ(PositionOf(stranger), (Vec4{7.0f, 8.0f, 0.0f, 1.0f}));
    menu.Hide();
    EXPECT_TRUE(stranger->active);
}

// A scene change marks the objects outside the PAUSE layer destroyed; an
// item so marked is about to go and is neither moved nor shown.
TEST_F(ButtonMenuTest, ShowSkipsAnItemMarkedDestroyed)
{
    ButtonMenu menu;
    menu.Init({"panel", "left"});
    ASSERT_EQ(menu.items.size(), 2u);
    menu.items[0].object->destroyed = true;
    View().position = {500.0f, 500.0f, 0.0f, 1.0f};
    menu.Show();
    EXPECT_FALSE(menu.items[0].object->active);
    // Had it been placed, the panel would stand at the camera's (500, 500); it keeps the position
    // from its file.
    EXPECT_EQ(PositionOf(menu.items[0].object), (Vec4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(menu.items[1].object->active);
    EXPECT_NEAR(PositionOf(menu.items[1].object).x, 500.0f - 540.0f, 1e-3f);
}

TEST_F(ButtonMenuTest, WithoutCameraOrObjectManagerNothingBreaks)
{
    GraphicsSystem::GetInstance()->camera.reset();
    ButtonMenu menu;
    menu.Init({"panel"});
    // The item is created even without a camera; only showing it needs one.
    ASSERT_EQ(menu.items.size(), 1u);
    menu.Show();
    EXPECT_FALSE(menu.items[0].object->active);
    GraphicsSystem::GetInstance()->InitWithoutWindow();

    ButtonMenu orphan;
    {
        auto& systems = Engine::GetInstance()->systems;
        // This must be a copy, because the reference above sees the container emptied by clear().
        const auto saved = systems;
        systems.clear();
        orphan.Init({"panel"});
        systems = saved;
    }
    EXPECT_TRUE(orphan.items.empty());
    // With no items there is nothing to compare; these calls only have to return.
    orphan.Show();
    orphan.Hide();
}
