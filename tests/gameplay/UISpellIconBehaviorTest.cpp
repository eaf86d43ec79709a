#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "BehaviorFactory.h"
#include "EmitterTestData.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "PlatformInput.h"
#include "PlayerBehavior.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "UISpellIconBehavior.h"

using emitter_test::ScopedSystem;

namespace {

// The four icons by "Element", as the level creates them.
constexpr std::array<const char*, 4> kIcons = {"UI_lightspell_icon", "UI_electricspell_icon", "UI_firespell_icon",
                                               "UI_waterspell_icon"};
// The spell each icon stands for (light, lightning, fire, water).
constexpr std::array<int, 4> kSpellOfIcon = {0, 2, 1, 3};

// A windowless game with input, the four icons read through the factory's
// "SpellIcon" row and a player, whose spell choice the lit icon must name.
// Scripts are words: "+U" key down, "-U" key up, "~U" down and up before the
// next poll (reads released), and a run of dots, one frame each.
class SpellIconTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        WindowHasFocus = true;
        GraphicsSystem::GetInstance()->InitWithoutWindow();
        input->Init();
        for (int element = 0; element < 4; ++element) {
            tree.Write(std::string("data/") + kIcons[static_cast<std::size_t>(element)] + ".json",
                       R"({"Sprite": {"FrameIndex": )" + std::to_string(element) +
                           R"(}, "Behavior": {"Type": "SpellIcon", "Element": )" + std::to_string(element) + "}}");
        }
        tree.Write("data/player.json", R"({"Transform": {"x": 0, "y": 0}, "Behavior": {"Type": "Player"}})");
    }
    void TearDown() override { PlatformInput::Get().Reset(); }

    void CreateAll()
    {
        player = manager->CreateObject("player");
        for (std::size_t i = 0; i < kIcons.size(); ++i) {
            icons[i] = manager->CreateObject(kIcons[i]);
        }
    }

    void Run(const std::string& script, float dt)
    {
        std::istringstream words(script);
        for (std::string word; words >> word;) {
            if (word[0] == '.') {
                for (std::size_t i = 0; i < word.size(); ++i) {
                    input->Update(dt);
                    manager->Update(dt);
                }
                continue;
            }
            const int key = word[1];
            if (word[0] == '+' || word[0] == '~') {
                PlatformInput::Get().KeyDown(key);
            }
            if (word[0] == '-' || word[0] == '~') {
                PlatformInput::Get().KeyUp(key);
            }
        }
    }

    std::array<int, 4> Frames() const
    {
        std::array<int, 4> frames{};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            frames[i] = icons[i]->GetComponent<Sprite>(ComponentType::Sprite)->frame;
        }
        return frames;
    }

    TempGameTree tree;
    ScopedSystem<Input> input;
    ScopedSystem<GameObjectManager> manager;
    GameObject* player = nullptr;
    std::array<GameObject*, 4> icons{};
};

}  // namespace

TEST(SpellIconFactory, ElementPicksTheKeyAndAnythingElseReadsAsU)
{
    struct Case {
        const char* element;  // raw JSON; null for no key
        int key;
        int index;
    };
    const Case cases[] = {
        {nullptr, 'U', 0}, {"0", 'U', 0},   {"1", 'J', 1},       {"2", 'I', 2},    {"3", 'K', 3},
        {"4", 'U', 0},     {"-1", 'U', 0},  {"1000000", 'U', 0}, {"2147483648", 'U', 0},
        {"1.5", 'U', 0},   {"2.0", 'U', 0}, {"\"2\"", 'U', 0},   {"true", 'U', 0}, {"null", 'U', 0},
        {"[3]", 'U', 0},   {"{}", 'U', 0},
    };
    for (const Case& c : cases) {
        const std::string json = c.element
                                     ? std::string(R"({"Behavior": {"Type": "SpellIcon", "Element": )") + c.element + "}}"
                                     : std::string(R"({"Behavior": {"Type": "SpellIcon"}})");
        SCOPED_TRACE(json);
        rapidjson::Document document;
        document.Parse(json.c_str());
        ASSERT_FALSE(document.HasParseError());
        GameObject object("icon");
        ParseBehavior(document, object);
        const auto* icon = object.GetComponent<UISpellIconBehavior>(ComponentType::Behavior);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->key, c.key);
        EXPECT_EQ(icon->iconIndex, c.index);
        EXPECT_EQ(icon->prevState, -1);
        EXPECT_EQ(icon->state, -1);
        EXPECT_EQ(icon->nextState, 0);
        EXPECT_EQ(icon->owner, &object);
    }
}

TEST_F(SpellIconTest, TheLastSpellKeyReleasedLightsItsIconAlone)
{
    struct Step {
        const char* script;
        std::array<int, 4> frames;  // light, electric, fire, water
        int lit;                    // the lit icon, -1 for none
    };
    // A release is read on one update and shown on the next.
    const Step steps[] = {
        {"..", {0, 1, 2, 3}, -1},
        {"~J ..", {0, 5, 2, 3}, 1},
        {"+U ...", {0, 5, 2, 3}, 1},  // held: nothing yet
        {"-U ..", {4, 1, 2, 3}, 0},
        {"~W ~A ..", {4, 1, 2, 3}, 0},  // other keys change nothing
        {"~I ..", {0, 1, 6, 3}, 2},
        // Two on one update: the player takes the later in U, I, J, K.
        {"~U ~K ..", {0, 1, 2, 7}, 3},
        {"~J ~I ..", {0, 5, 2, 3}, 1},
        {"~I ~U ..", {0, 1, 6, 3}, 2},
        {"~K ~J ..", {0, 1, 2, 7}, 3},
        {"~U ~I ~J ~K ..", {0, 1, 2, 7}, 3},
        {"~U ~I ~J ..", {0, 5, 2, 3}, 1},
        {"~U ..", {4, 1, 2, 3}, 0},
    };
    // The icons step per update: paused (dt 0) they answer the same.
    for (const float dt : {0.0f, 1.0f / 60.0f}) {
        SCOPED_TRACE(dt);
        // The spell chosen last time does not light an icon at the start.
        SelectedSpell = 3;
        // Clearing the keys changes their bytes: one poll reads that first.
        PlatformInput::Get().Reset();
        Run(".", dt);
        CreateAll();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.script);
            Run(step.script, dt);
            EXPECT_EQ(Frames(), step.frames);
            if (step.lit >= 0) {
                EXPECT_EQ(SelectedSpell, kSpellOfIcon[static_cast<std::size_t>(step.lit)]) << "the player disagrees";
            }
        }
        player->destroyed = true;
        for (GameObject* icon : icons) {
            icon->destroyed = true;
        }
        Run(".", dt);
    }
}

TEST_F(SpellIconTest, AReleaseOnTheFirstUpdateLightsTheIconAtOnce)
{
    // The first update enters state 0 and takes the input; a release read by
    // that same update is not lost.
    CreateAll();
    Run("~I .", 0.0f);
    const auto* fire = icons[2]->GetComponent<UISpellIconBehavior>(ComponentType::Behavior);
    EXPECT_EQ(fire->state, UISpellIconBehavior::kStart);
    EXPECT_EQ(fire->nextState, UISpellIconBehavior::kHighlighted);
    Run(".", 0.0f);
    EXPECT_EQ(Frames(), (std::array<int, 4>{0, 1, 6, 3}));
}

TEST_F(SpellIconTest, WithoutASpriteTheKeysStillSwitchItsState)
{
    GameObject* bare = manager->CreateObject("UI_waterspell_icon");
    ASSERT_NE(bare, nullptr);
    // The reader gives every object a sprite; one made otherwise may lack it.
    std::erase_if(bare->components, [](const auto& c) { return c->type == ComponentType::Sprite; });
    const auto* behavior = bare->GetComponent<UISpellIconBehavior>(ComponentType::Behavior);
    Run("~K ..", 0.0f);
    EXPECT_EQ(behavior->sprite, nullptr);
    EXPECT_EQ(behavior->state, UISpellIconBehavior::kHighlighted);
    Run("~U ..", 0.0f);
    EXPECT_EQ(behavior->state, UISpellIconBehavior::kNormal);
}

TEST(SpellIconWithoutInput, StaysNormal)
{
    TempGameTree tree;
    ScopedSystem<GameObjectManager> manager;
    tree.Write("data/UI_waterspell_icon.json", R"({"Sprite": {"FrameIndex": 3}, "Behavior": {"Type": "SpellIcon", "Element": 3}})");
    GameObject* icon = manager->CreateObject("UI_waterspell_icon");
    ASSERT_NE(icon, nullptr);
    PlatformInput::Get().KeyDown('K');
    PlatformInput::Get().KeyUp('K');
    for (int i = 0; i < 3; ++i) {
        manager->Update(0.0f);
    }
    const auto* water = icon->GetComponent<UISpellIconBehavior>(ComponentType::Behavior);
    EXPECT_EQ(water->input, nullptr);
    EXPECT_EQ(water->state, UISpellIconBehavior::kNormal);
    EXPECT_EQ(icon->GetComponent<Sprite>(ComponentType::Sprite)->frame, 3);
    PlatformInput::Get().Reset();
}
