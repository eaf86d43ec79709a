/*
 * Feeds a simulated platform layer and checks what Input and Gamepad make of it, one Update call
 * standing for one poll. Input compares each key's byte with the one from its previous successful
 * poll and derives up, held, pressed or released; the mouse position is read in the same call.
 * Gamepad searches for a connected controller and turns raw stick and trigger values into
 * magnitudes and angles. PlatformInput is shared by the whole process, so it must be reset around
 * each test, or keys and pads would leak into the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Gamepad.h"
#include "Input.h"
#include "KeyState.h"
#include "PlatformInput.h"
#include "VirtualKeys.h"

namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformInput::Get().Reset();
        // A global that the focus test switches off; polls leave the key states frozen while it is
        // false.
        WindowHasFocus = true;
        input.Init();
    }
    void TearDown() override { PlatformInput::Get().Reset(); }

    // Runs one poll per step; each step first applies its key transitions.
    std::vector<int> Poll(int code, const std::vector<std::vector<bool>>& transitionsPerPoll)
    {
        std::vector<int> states;
        for (const auto& transitions : transitionsPerPoll) {
            for (bool down : transitions) {
                down ? PlatformInput::Get().KeyDown(code) : PlatformInput::Get().KeyUp(code);
            }
            // Transitions within one step fall between two polls, so Input sees only the byte they
            // leave behind.
            input.Update(0);
            states.push_back(input.GetKey(code));
        }
        return states;
    }

    Input input;
};

}  // namespace

// The numbers are 0 up, 1 held, 2 pressed and 3 released. In a key byte the high bit means down
// and the low bit flips on each new press. A changed byte gives 2 when down and 3 when up; an
// unchanged one gives 1 or 0. For 'C', release and press leave the key down with the toggle
// flipped, hence a second 2.
TEST_F(InputTest, KeySequences)
{
    using V = std::vector<int>;
    // press, hold, release, up
    EXPECT_EQ(Poll('A', {{true}, {}, {}, {false}, {}}), (V{2, 1, 1, 3, 0}));
    // press and release between two polls: the toggle bit changed, so 3 without a 2
    EXPECT_EQ(Poll('B', {{true, false}, {}}), (V{3, 0}));
    // released and pressed again between two polls reads 2 again
    EXPECT_EQ(Poll('C', {{true}, {false, true}, {}}), (V{2, 2, 1}));
    // a repeated press while held is no new press
    EXPECT_EQ(Poll('D', {{true}, {true}, {}}), (V{2, 1, 1}));
}

TEST_F(InputTest, NeverPolledCodesReadUp)
{
    EXPECT_EQ(input.GetKey('Q'), KeyState::Up);
    EXPECT_EQ(input.GetKey(9999), KeyState::Up);
}

TEST_F(InputTest, StatesFreezeWhileUnfocused)
{
    PlatformInput::Get().KeyDown(platform::VK_ESCAPE);
    input.Update(0);
    PlatformInput::Get().KeyUp(platform::VK_ESCAPE);
    input.Update(0);
    ASSERT_EQ(input.GetKey(platform::VK_ESCAPE), KeyState::Released);
    WindowHasFocus = false;
    PlatformInput::Get().KeyDown('W');
    for (int i = 0; i < 3; ++i) {
        input.Update(0);
        EXPECT_EQ(input.GetKey(platform::VK_ESCAPE), KeyState::Released);
        EXPECT_EQ(input.GetKey('W'), KeyState::Up);
    }
    // The bytes from before the focus loss are still the reference. Escape was up then and is up
    // now, so it reads Up; W went down in between, so it reads Pressed although that happened
    // unfocused.
    WindowHasFocus = true;
    input.Update(0);
    EXPECT_EQ(input.GetKey(platform::VK_ESCAPE), KeyState::Up);
    EXPECT_EQ(input.GetKey('W'), KeyState::Pressed);
}

TEST_F(InputTest, WholeByteComparisonIncludesTheToggleBit)
{
    PlatformInput::Get().SetKeyByte(platform::VK_CAPITAL, 0x01);
    input.Update(0);
    EXPECT_EQ(input.GetKey(platform::VK_CAPITAL), KeyState::Released);
    input.Update(0);
    EXPECT_EQ(input.GetKey(platform::VK_CAPITAL), KeyState::Up);
}

TEST_F(InputTest, FailedKeyboardReadKeepsStates)
{
    PlatformInput::Get().KeyDown('K');
    input.Update(0);
    PlatformInput::Get().SetKeyboardReadFails(true);
    PlatformInput::Get().KeyUp('K');
    input.Update(0);
    // The state stays Pressed and does not move on to Held. The release is not lost: the next
    // successful read compares with the byte from before the failure.
    EXPECT_EQ(input.GetKey('K'), KeyState::Pressed);
    PlatformInput::Get().SetKeyboardReadFails(false);
    input.Update(0);
    EXPECT_EQ(input.GetKey('K'), KeyState::Released);
}

TEST_F(InputTest, MouseButtonsAreKeys)
{
    PlatformInput::Get().KeyDown(platform::VK_LBUTTON);
    input.Update(0);
    input.Update(0);
    EXPECT_EQ(input.GetKey(1), KeyState::Held);
}

TEST_F(InputTest, MouseInClientPixels)
{
    PlatformInput& platformInput = PlatformInput::Get();
    platformInput.SetWindowOrigin(100, 50);
    platformInput.SetCursorClient(-5.5, 700.25);
    platformInput.SetFocusOverride(true);
    input.Update(0);
    // The fraction goes downwards, also left of the window: -5.5 becomes -6 and not -5.
    EXPECT_EQ(input.mousePosition, (Vec2{-6, 700}));

    // Without an active window the screen position stays unconverted.
    platformInput.SetFocusOverride(false);
    platformInput.SetCursorClient(10, 10);
    input.Update(0);
    // The client point 10,10 plus the window origin 100,50 is the screen point 110,60.
    EXPECT_EQ(input.mousePosition, (Vec2{110, 60}));

    // A failed cursor read keeps the last position.
    platformInput.SetCursorReadFails(true);
    platformInput.SetCursorClient(300, 300);
    input.Update(0);
    EXPECT_EQ(input.mousePosition, (Vec2{110, 60}));
}

TEST(Gamepad, SearchesConnectsAndDropsBack)
{
    PlatformInput& platformInput = PlatformInput::Get();
    platformInput.Reset();
    Gamepad pad;
    platformInput.InjectPad(0, std::nullopt);
    pad.Update(0);
    EXPECT_EQ(pad.controllerIndex, -1);
    EXPECT_EQ(pad.leftMagnitude, 0);

    platform::XINPUT_GAMEPAD state;
    state.sThumbLX = 32767;
    state.bRightTrigger = 255;
    platformInput.InjectPad(2, state);
    pad.Update(0);
    EXPECT_EQ(pad.controllerIndex, 2);
    EXPECT_FLOAT_EQ(pad.leftMagnitude, 1);
    EXPECT_FLOAT_EQ(pad.rightTrigger, 1);

    platformInput.InjectPad(2, std::nullopt);  // unplugged: values from the last state
    pad.Update(0);
    // The index drops to -1 at once, so a later Update can search again, but the stick values of
    // the last state remain.
    EXPECT_EQ(pad.controllerIndex, -1);
    EXPECT_FLOAT_EQ(pad.leftMagnitude, 1);
    platformInput.Reset();
}

TEST(Gamepad, DeadZonesAndAngles)
{
    struct Case {
        std::int16_t lx, ly, rx, ry;
        float leftMagnitude, leftAngle, rightMagnitude, rightAngle;
    };
    const float halfPi = 1.5707964f;
    // Magnitude is the stick's length less the dead zone, divided by the range left: 32767 - 7849
    // = 24918 on the left and 32767 - 8689 = 24078 on the right. So 7850 gives 1/24918, about
    // 0.00004, still well above the tolerance of 1e-6. Inside the dead zone the angle is 0 too.
    const Case cases[] = {
        {7849, 0, 8689, 0, 0, 0, 0, 0},                    // exactly at the dead zones
        {7850, 0, 0, 8690, 1.0f / 24918, 0, 1.0f / 24078, halfPi},
        {0, 32767, 0, 0, 1, halfPi, 0, 0},                 // straight up
        {-32768, 0, 0, 0, 1, 3.1415927f, 0, 0},            // beyond 32767 capped
        {32767, 32767, 0, 0, 1, halfPi / 2, 0, 0},         // diagonal capped
    };
    for (const Case& c : cases) {
        PlatformInput::Get().Reset();
        platform::XINPUT_GAMEPAD state;
        state.sThumbLX = c.lx;
        state.sThumbLY = c.ly;
        state.sThumbRX = c.rx;
        state.sThumbRY = c.ry;
        PlatformInput::Get().InjectPad(0, state);
        // A new pad for each case, so no controller index or value is carried over.
        Gamepad pad;
        pad.Update(0);
        EXPECT_NEAR(pad.leftMagnitude, c.leftMagnitude, 1e-6) << c.lx << "," << c.ly;
        EXPECT_NEAR(pad.leftAngle, c.leftAngle, 1e-6) << c.lx << "," << c.ly;
        EXPECT_NEAR(pad.rightMagnitude, c.rightMagnitude, 1e-6) << c.rx << "," << c.ry;
        EXPECT_NEAR(pad.rightAngle, c.rightAngle, 1e-6) << c.rx << "," << c.ry;
    }
    PlatformInput::Get().Reset();
}
