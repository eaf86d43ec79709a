// Buttons at frame level: mouse positions and left-button bytes go in through
// the platform layer, Input and the object manager run as in a frame, and the
// button states, sprite frames, posted cues, actions and burst particles come
// out. One pixel is one world unit (a 1024 x 512 view in a 1024 x 512
// framebuffer), so every box edge lands exactly on a pixel.
#include "InteractableBehavior.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AkCallRecorder.h"
#include "AudioSystem.h"
#include "ButtonActions.h"
#include "EmitterTestData.h"
#include "Engine.h"
#include "GameObject.h"
#include "GameObjectManager.h"
#include "GraphicsSystem.h"
#include "Input.h"
#include "ParticleEmitter.h"
#include "PlatformInput.h"
#include "SoundIds.h"
#include "Sprite.h"
#include "TempGameTree.h"
#include "Transform.h"
#include "VirtualKeys.h"

using emitter_test::ScopedSystem;

namespace {

constexpr int kPixelsWide = 1024;
constexpr int kPixelsHigh = 512;

// Window pixels of a world point under the test's view.
constexpr int PixelX(float worldX) { return kPixelsWide / 2 + static_cast<int>(worldX); }
constexpr int PixelY(float worldY) { return kPixelsHigh / 2 - static_cast<int>(worldY); }

// Button A at (-200, 0), B at (200, 0), both 120 x 60: boxes of 200 x 100
// pixels (|scale| / 1.2 either side).
constexpr float kAX = -200.0f;
constexpr float kBX = 200.0f;

struct Recorded {
    ISystem* system;
    int value;
};
std::vector<Recorded> recordedCalls;
void Record(ISystem* system, int value)
{
    recordedCalls.push_back({system, value});
}

// Puts a singleton into the Engine's list for the life of the scope.
class ListedSingleton {
public:
    explicit ListedSingleton(ISystem* listed) : system(listed) { Engine::GetInstance()->systems.push_back(system); }
    ~ListedSingleton() { std::erase(Engine::GetInstance()->systems, system); }
    ListedSingleton(const ListedSingleton&) = delete;
    ListedSingleton& operator=(const ListedSingleton&) = delete;

private:
    ISystem* system;
};

std::string ButtonFile(float x, const std::optional<std::string>& action, int systemIndex, int margin)
{
    std::string behavior = R"("Type": "Interactable")";
    if (action) {
        behavior += R"(, "FunctionToCall": ")" + *action + R"(", "ISystemNeeded": )" + std::to_string(systemIndex) +
                    R"(, "Val2Pass": 7, "Margin": )" + std::to_string(margin);
    }
    return R"({"Tag": "GAMEPLAY", "Transform": {"x": )" + std::to_string(x) +
           R"(, "y": 0, "scale-x": 120, "scale-y": 60}, "Sprite": {}, "Behavior": {)" + behavior + "}}";
}

// The menu emitter with the click layer as the scenes set it up: layer 2
// waits (counter -1) until a click sets its counter to 0.
std::string EmitterFile()
{
    using namespace emitter_test;
    const Keys idle = With(DeterministicLayer(), {{"IsActive", "false"}});
    return EmitterDocument(3, idle,
                           {{2,
                             {{"IsActive", "true"},
                              {"ParticleRate", "-1"},
                              {"ParticleRateCounter", "-1"},
                              {"ParticleLimit", "100"},
                              {"ParticlesPerUpdate", "4"}}}});
}

// A windowless frame world: the graphics, audio, input and object systems
// listed in the Engine, the emitter first and buttons A and B after it.
class ButtonWorld {
public:
    ButtonWorld()
    {
        graphics->InitWithoutWindow();
        graphics->camera->width = static_cast<float>(kPixelsWide);
        graphics->camera->height = static_cast<float>(kPixelsHigh);
        GraphicsSystem::InjectFramebufferWidth(kPixelsWide);
        GraphicsSystem::InjectFramebufferHeight(kPixelsHigh);
        FrameDeltaTime = 1.0f / 60.0f;  // particles live by the frame time
        if (ButtonActions.empty()) {
            RegisterButtonActions();
        }
        ButtonActions.emplace("Record", &Record);
        tree.Write("data/particleEmitter_menu.json", EmitterFile());
        AkCallRecorder::Start();
    }
    ~ButtonWorld()
    {
        AkCallRecorder::Stop();
        AkCallRecorder::Clear();
        Clear();
        GraphicsSystem::InjectFramebufferWidth(std::nullopt);
        GraphicsSystem::InjectFramebufferHeight(std::nullopt);
    }
    ButtonWorld(const ButtonWorld&) = delete;
    ButtonWorld& operator=(const ButtonWorld&) = delete;

    // A fresh input, object manager and pair of buttons; the shared cue flags
    // back at their start values.
    void Start(const std::optional<std::string>& action = "Record", int systemIndex = 2, int margin = 0)
    {
        Clear();
        PlatformInput::Get().Reset();
        PlatformInput::Get().SetFocusOverride(true);
        input.emplace();
        (*input)->Init();
        objects.emplace();
        HoverSoundArmed = true;
        PressSoundArmed = true;
        recordedCalls.clear();
        tree.Write("data/buttonA.json", ButtonFile(kAX, action, systemIndex, margin));
        tree.Write("data/buttonB.json", ButtonFile(kBX, "Record", 2, 0));
        (*objects)->CreateObject("particleEmitter_menu");
        a = (*objects)->CreateObject("buttonA");
        b = (*objects)->CreateObject("buttonB");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        AkCallRecorder::Clear();
    }

    // One frame: the mouse at client pixel (x, y) and the left button's
    // byte, then Input's poll and the objects' update.
    void Frame(int x, int y, std::uint8_t left)
    {
        PlatformInput::Get().SetCursorClient(x, y);
        PlatformInput::Get().SetKeyByte(platform::VK_LBUTTON, left);
        (*input)->Update(0.0f);
        (*objects)->Update(0.0f);
    }

    static InteractableBehavior& Button(GameObject* object)
    {
        return *object->GetComponent<InteractableBehavior>(ComponentType::Behavior);
    }
    static int SpriteFrame(GameObject* object) { return object->GetComponent<Sprite>(ComponentType::Sprite)->frame; }
    static std::size_t BurstParticles()
    {
        return SceneEmitter && SceneEmitter->HasLayer(2) ? SceneEmitter->layers[2].particles.size() : 0;
    }
    Input* InputSystem() const { return &**input; }

    GameObject* a = nullptr;
    GameObject* b = nullptr;

private:
    void Clear()
    {
        SceneEmitter = nullptr;
        if (objects) {
            (*objects)->Shutdown();
        }
        objects.reset();
        input.reset();
        PlatformInput::Get().Reset();
    }

    TempGameTree tree;
    GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    ListedSingleton listedGraphics{GraphicsSystem::GetInstance()};
    ListedSingleton listedAudio{AudioSystem::GetInstance()};
    std::optional<ScopedSystem<Input>> input;
    std::optional<ScopedSystem<GameObjectManager>> objects;
};

// Where the mouse is in a step.
enum Where : char {
    OnA = 'A',
    OnB = 'B',
    Off = 'o',
    AboveACentre = 'u',  // one pixel above A's centre
};
// What else happens to A before the step's frame.
enum Edit : char { None = ' ', Disable = 'd', Hide = 'h', Show = 's' };

struct Step {
    Where where;
    // Bit 7: down; bit 0: the toggle the platform flips at every press. The
    // same byte two frames running is held or up, a new one pressed or released.
    std::uint8_t left;
    Edit edit = None;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // A's and B's states after each frame; the sprite frames must match.
    std::string statesA;
    std::string statesB;
    // "<frame><H|P>" for each hover and press cue, in order.
    std::string cues;
    // Frames in which the action ran, and in which burst particles appeared.
    std::vector<int> actions;
    std::vector<int> bursts;
    std::optional<std::string> action = "Record";
    int systemIndex = 2;
    int margin = 0;
};

std::pair<int, int> PixelOf(Where where)
{
    switch (where) {
    case OnA:
        return {PixelX(kAX), PixelY(0)};
    case OnB:
        return {PixelX(kBX), PixelY(0)};
    case AboveACentre:
        return {PixelX(kAX), PixelY(0) - 1};
    case Off:
        break;
    }
    return {kPixelsWide / 2, 20};
}

const std::vector<Case>& Cases()
{
    // A click: hover shows the frame after the mouse arrives, pressed the
    // frame after the press; the release reads as down on its own frame, the
    // next frame asks for hover, and the frame after that completes the click.
    static const std::vector<Step> kClick = {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81},
                                             {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x01}};
    static const std::vector<Case> cases = {
        {"click", kClick, "01122211", "00000000", "0H 2P", {6}, {7}},
        {"hover_from_b_to_a_waits_for_b_to_see_the_mouse_leave",
         {{OnB, 0x00}, {OnB, 0x00}, {OnA, 0x00}, {OnA, 0x00}, {OnA, 0x00}},
         "00011",
         "01100",
         "0H 3H",
         {},
         {}},
        {"hover_from_a_to_b_rearms_before_b_looks",
         {{OnA, 0x00}, {OnA, 0x00}, {OnB, 0x00}, {OnB, 0x00}},
         "0110",
         "0001",
         "0H 2H",
         {},
         {}},
        {"press_started_off_then_dragged_on_is_not_taken_until_pressed_again",
         {{Off, 0x81}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x80}, {OnA, 0x80}, {OnA, 0x00},
          {OnA, 0x00}, {OnA, 0x00}, {OnA, 0x00}},
         "00111122211",
         "00000000000",
         "1H 5P",
         {9},
         {10}},
        {"press_released_off_the_button_is_dropped",
         {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {Off, 0x81}, {Off, 0x01}, {Off, 0x01}, {OnA, 0x01},
          {OnA, 0x01}, {OnA, 0x01}},
         "0112222211",
         "0000000000",
         "0H 2P",
         {},
         {}},
        {"held_press_plays_one_press_cue_until_a_click_rearms_it",
         {{OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x01},
          {OnA, 0x80}, {OnA, 0x80}},
         "0122222112",
         "0000000000",
         "0H 1P 8P",
         {7},
         {8}},
        {"dragged_press_clicks_while_still_held",
         {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {Off, 0x81}, {Off, 0x81}, {OnA, 0x81}, {OnA, 0x81},
          {OnA, 0x81}},
         "011222211",
         "000000000",
         "0H 2P",
         {7},
         {8}},
        {"new_press_on_the_completing_frame_loses_the_first_click",
         {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x80}, {OnA, 0x80},
          {OnA, 0x00}, {OnA, 0x00}, {OnA, 0x00}, {OnA, 0x00}},
         "011222122211",
         "000000000000",
         "0H 2P",
         {10},
         {11}},
        {"mouse_off_on_the_completing_frame_drops_the_click",
         {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {Off, 0x01}, {Off, 0x01},
          {OnA, 0x01}, {OnA, 0x01}},
         "0112221101",
         "0000000000",
         "0H 2P 8H",
         {},
         {}},
        {"disabled_button_under_the_mouse_returns_to_normal_and_takes_no_click",
         {{OnA, 0x00}, {OnA, 0x00}, {OnA, 0x00, Disable}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x01}},
         "0110000",
         "0000000",
         "0H",
         {},
         {}},
        {"hidden_button_keeps_its_state_until_shown_and_the_mouse_is_found_off",
         {{OnA, 0x00}, {OnA, 0x00}, {Off, 0x00, Hide}, {Off, 0x00}, {Off, 0x00, Show}, {Off, 0x00}},
         "011110",
         "000000",
         "0H",
         {},
         {}},
        {"margin_of_scale_over_12_leaves_a_one_pixel_line",
         {{AboveACentre, 0x00}, {OnA, 0x00}, {OnA, 0x00}},
         "001",
         "000",
         "1H",
         {},
         {},
         "Record",
         2,
         5},
        {"margin_above_scale_over_12_never_hovers",
         {{OnA, 0x00}, {OnA, 0x81}, {OnA, 0x81}, {OnA, 0x01}, {OnA, 0x01}, {OnA, 0x01}},
         "000000",
         "000000",
         "",
         {},
         {},
         "Record",
         2,
         6},
        {"no_function_to_call_fires_only_the_burst", kClick, "01122211", "00000000", "0H 2P", {}, {7}, std::nullopt},
        {"misspelt_action_fires_only_the_burst", kClick, "01122211", "00000000", "0H 2P", {}, {7}, "record"},
        {"system_index_past_the_list_fires_only_the_burst", kClick, "01122211", "00000000", "0H 2P", {}, {7},
         "Record", 5},
        {"negative_system_index_fires_only_the_burst", kClick, "01122211", "00000000", "0H 2P", {}, {7}, "Record",
         -1},
    };
    return cases;
}

std::string CuesOfFrame(int frame)
{
    std::string cues;
    for (const std::string& call : AkCallRecorder::Calls()) {
        if (call == "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::Hover) + ", 0)") {
            cues += " " + std::to_string(frame) + "H";
        } else if (call == "SoundEngine::PostEvent(" + AkCallRecorder::Hex(SoundIds::Event::Press) + ", 0)") {
            cues += " " + std::to_string(frame) + "P";
        } else if (call.starts_with("SoundEngine::PostEvent")) {
            cues += " " + std::to_string(frame) + "?" + call;
        }
    }
    AkCallRecorder::Clear();
    return cues;
}

}  // namespace

TEST(InteractableBehavior, MouseAndLeftButtonSequences)
{
    ButtonWorld world;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        world.Start(c.action, c.systemIndex, c.margin);
        std::string statesA;
        std::string statesB;
        std::string framesA;
        std::string framesB;
        std::string cues;
        std::vector<int> bursts;
        std::vector<int> actions;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            const Step& step = c.steps[k];
            InteractableBehavior& a = ButtonWorld::Button(world.a);
            if (step.edit == Disable) {
                a.enabled = false;
            } else if (step.edit == Hide) {
                world.a->active = false;
            } else if (step.edit == Show) {
                world.a->active = true;
            }
            const std::size_t particlesBefore = ButtonWorld::BurstParticles();
            const std::size_t callsBefore = recordedCalls.size();
            const auto [x, y] = PixelOf(step.where);
            world.Frame(x, y, step.left);
            const int frame = static_cast<int>(k);
            statesA += std::to_string(a.state);
            statesB += std::to_string(ButtonWorld::Button(world.b).state);
            framesA += std::to_string(ButtonWorld::SpriteFrame(world.a));
            framesB += std::to_string(ButtonWorld::SpriteFrame(world.b));
            cues += CuesOfFrame(frame);
            if (ButtonWorld::BurstParticles() > particlesBefore) {
                bursts.push_back(frame);
            }
            if (recordedCalls.size() > callsBefore) {
                actions.push_back(frame);
            }
        }
        EXPECT_EQ(statesA, c.statesA);
        EXPECT_EQ(statesB, c.statesB);
        EXPECT_EQ(framesA, c.statesA);
        EXPECT_EQ(framesB, c.statesB);
        EXPECT_EQ(cues, c.cues.empty() ? "" : " " + c.cues);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(bursts, c.bursts);
        for (const Recorded& call : recordedCalls) {
            EXPECT_EQ(call.system, world.InputSystem());  // "ISystemNeeded" 2
            EXPECT_EQ(call.value, 7);
        }
        if (!bursts.empty()) {
            EXPECT_EQ(SceneEmitter->layers[2].particles.size(), 4 * bursts.size());
        }
    }
    // Looking a name up adds nothing, misspelt or empty.
    EXPECT_EQ(ButtonActions.size(), 17u);
    EXPECT_EQ(ButtonActions.count("record"), 0u);
    EXPECT_EQ(ButtonActions.count(""), 0u);
}

// The box is inclusive on all four sides and measured in window pixels with
// y down: one pixel beyond any side is off.
TEST(InteractableBehavior, BoxEdgesAreInclusive)
{
    ButtonWorld world;
    // A spans world x -300 to -100 and y -50 to 50.
    const int left = PixelX(-300);
    const int right = PixelX(-100);
    const int top = PixelY(50);
    const int bottom = PixelY(-50);
    struct Probe {
        int x;
        int y;
        bool over;
    };
    const Probe probes[] = {
        {left, top, true},          {right, bottom, true},      {left, bottom, true},      {right, top, true},
        {left - 1, top, false},     {left, top - 1, false},     {right + 1, bottom, false}, {right, bottom + 1, false},
        {PixelX(-200), top - 1, false}, {PixelX(-200), bottom + 1, false},
    };
    for (const Probe& probe : probes) {
        world.Start();
        world.Frame(probe.x, probe.y, 0x00);
        world.Frame(probe.x, probe.y, 0x00);
        const InteractableBehavior& a = ButtonWorld::Button(world.a);
        EXPECT_EQ(a.windowMin, (Vec4{static_cast<float>(left), static_cast<float>(top), 0, 1}));
        EXPECT_EQ(a.windowMax, (Vec4{static_cast<float>(right), static_cast<float>(bottom), 0, 1}));
        EXPECT_EQ(a.state, probe.over ? InteractableBehavior::kHover : InteractableBehavior::kNormal)
            << probe.x << ", " << probe.y;
    }
}

TEST(InteractableBehavior, BoundsFollowPositionScaleAndMargin)
{
    struct Bounds {
        Vec4 position;
        Vec4 scale;
        int margin;
        Vec4 min;
        Vec4 max;
    };
    const Bounds cases[] = {
        {{0, 0, 0, 1}, {120, 60, 0, 0}, 0, {-100, 50, 0, 1}, {100, -50, 0, 1}},
        // A mirrored sprite has the same box.
        {{0, 0, 0, 1}, {-120, -60, 0, 0}, 0, {-100, 50, 0, 1}, {100, -50, 0, 1}},
        {{30, -40, 0, 1}, {120, 60, 0, 0}, 2, {-50, -10, 0, 1}, {110, -70, 0, 1}},
        // Past |scale| / 12 the corners cross over.
        {{0, 0, 0, 1}, {120, 60, 0, 0}, 6, {-40, -10, 0, 1}, {40, 10, 0, 1}},
    };
    for (const Bounds& c : cases) {
        GameObject object("button");
        auto* transform = static_cast<Transform*>(object.AddComponent(std::make_unique<Transform>()));
        transform->SetPosition(c.position);
        transform->scale = c.scale;
        auto* button = static_cast<InteractableBehavior*>(
            object.AddComponent(std::make_unique<InteractableBehavior>("", 0, 0, c.margin)));
        button->transform = transform;
        button->UpdateBounds();
        EXPECT_EQ(button->worldMin, c.min) << c.scale.x << " margin " << c.margin;
        EXPECT_EQ(button->worldMax, c.max) << c.scale.x << " margin " << c.margin;
    }
}

// WorldToWindow undoes the mouse's conversion to world units under any view.
TEST(InteractableBehavior, WorldToWindowInvertsScreenToWorld)
{
    struct View {
        Vec4 position;
        float degrees;
        int width;
        int height;
    };
    const View views[] = {
        {{0, 0, 0, 1}, 0, 1366, 768},
        {{1300, -20, 0, 1}, 0, 1920, 1080},
        {{-250, 75, 0, 1}, 30, 1280, 720},
        {{0, 0, 0, 1}, 180, 800, 600},
    };
    const Vec4 pixels[] = {{0, 0, 0, 1}, {10, 700, 0, 1}, {640, 360, 0, 1}, {1279, 1, 0, 1}};
    for (const View& view : views) {
        Camera camera;
        camera.width = 1080;
        camera.height = 720;
        camera.position = view.position;
        camera.Rotate(view.degrees);
        for (const Vec4& pixel : pixels) {
            const Vec4 world = ScreenToWorld(pixel, view.width, view.height, camera);
            const Vec4 back = WorldToWindow(world, camera, view.width, view.height);
            EXPECT_NEAR(back.x, pixel.x, 0.01f) << view.degrees << " at " << pixel.x << ", " << pixel.y;
            EXPECT_NEAR(back.y, pixel.y, 0.01f) << view.degrees << " at " << pixel.x << ", " << pixel.y;
            EXPECT_EQ(back.w, 1.0f);
        }
    }
}

TEST(InteractableBehavior, ConstructionCollectsTheFiveSystemsAndFillsTheActionTable)
{
    ScopedSystem<Input> input;
    ListedSingleton audio(AudioSystem::GetInstance());
    ListedSingleton graphics(GraphicsSystem::GetInstance());
    ButtonActions.clear();
    const InteractableBehavior button("TransScene", 3, 9, 1);
    EXPECT_EQ(button.prevState, -1);
    EXPECT_EQ(button.state, -1);
    EXPECT_EQ(button.nextState, InteractableBehavior::kNormal);
    EXPECT_TRUE(button.enabled);
    EXPECT_FALSE(button.armed);
    EXPECT_FALSE(button.pressedOutside);
    // Scene manager and pause menu are not listed here: their slots stay empty.
    EXPECT_EQ(button.systems, (std::vector<ISystem*>{nullptr, GraphicsSystem::GetInstance(), &*input, nullptr,
                                                     AudioSystem::GetInstance()}));
    EXPECT_EQ(button.systemCount, 5);
    EXPECT_EQ(button.actionName, "TransScene");
    EXPECT_EQ(button.systemIndex, 3);
    EXPECT_EQ(button.value, 9);
    EXPECT_EQ(button.margin, 1);
    EXPECT_EQ(ButtonActions.size(), 16u);
    EXPECT_EQ(button.worldMin, (Vec4{-100, -100, 0, 1}));
    EXPECT_EQ(button.windowMax, (Vec4{100, 100, 0, 1}));
}

// Each clone finds its own object's components on its first state entry.
TEST(InteractableBehavior, ClonesLookUpTheirOwnComponents)
{
    ButtonWorld world;
    world.Start();
    world.Frame(0, 0, 0x00);
    GameObject copy(*world.a);
    auto* original = &ButtonWorld::Button(world.a);
    auto* cloned = copy.GetComponent<InteractableBehavior>(ComponentType::Behavior);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->systems, original->systems);
    EXPECT_EQ(cloned->actionName, "Record");
    EXPECT_EQ(cloned->value, 7);
    EXPECT_EQ(cloned->sprite, nullptr);
    cloned->state = -1;
    cloned->nextState = InteractableBehavior::kPressed;
    cloned->Update(0.0f);
    EXPECT_EQ(cloned->sprite, copy.GetComponent<Sprite>(ComponentType::Sprite));
    EXPECT_EQ(cloned->transform, copy.GetComponent<Transform>(ComponentType::Transform));
    EXPECT_EQ(ButtonWorld::SpriteFrame(&copy), InteractableBehavior::kPressed);
    EXPECT_EQ(ButtonWorld::SpriteFrame(world.a), InteractableBehavior::kNormal);
}
