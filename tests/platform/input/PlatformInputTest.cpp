/*
 * Checks the Windows-style input calls that sit on top of GLFW: key code translation, the keyboard
 * table, the active window and the gamepad query. Tests feed key events or a focus override into
 * the one PlatformInput instance, then read the result through the Windows functions. As that
 * instance is shared, they reset it before and after use.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <array>

#include "PlatformInput.h"
#include "VirtualKeys.h"
#include "WinUser.h"
#include "XInput.h"

using namespace platform;

TEST(VirtualKeys, GlfwKeysMapToWindowsCodes)
{
    struct Case {
        int glfw;
        int vk;
    };
    // Both Enter keys share one code, while left and right Shift stay apart. An unknown key gives
    // 0.
    const Case cases[] = {
        {GLFW_KEY_A, 'A'},           {GLFW_KEY_Z, 'Z'},          {GLFW_KEY_0, '0'},
        {GLFW_KEY_9, '9'},           {GLFW_KEY_F1, 0x70},        {GLFW_KEY_F12, 0x7B},
        {GLFW_KEY_ESCAPE, 0x1B},     {GLFW_KEY_ENTER, 0x0D},     {GLFW_KEY_KP_ENTER, 0x0D},
        {GLFW_KEY_SPACE, 0x20},      {GLFW_KEY_MINUS, 0xBD},     {GLFW_KEY_EQUAL, 0xBB},
        {GLFW_KEY_SEMICOLON, 0xBA},  {GLFW_KEY_APOSTROPHE, 0xDE}, {GLFW_KEY_LEFT, 0x25},
        {GLFW_KEY_UP, 0x26},         {GLFW_KEY_RIGHT, 0x27},     {GLFW_KEY_DOWN, 0x28},
        {GLFW_KEY_LEFT_SHIFT, 0xA0}, {GLFW_KEY_RIGHT_SHIFT, 0xA1}, {GLFW_KEY_LEFT_CONTROL, 0xA2},
        {GLFW_KEY_RIGHT_ALT, 0xA5},  {GLFW_KEY_COMMA, 0xBC},     {GLFW_KEY_SLASH, 0xBF},
        {GLFW_KEY_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromGlfwKey(c.glfw), c.vk) << c.glfw;
    }
    EXPECT_EQ(VirtualKeyFromGlfwMouseButton(GLFW_MOUSE_BUTTON_LEFT), 1);
    EXPECT_EQ(VirtualKeyFromGlfwMouseButton(GLFW_MOUSE_BUTTON_RIGHT), 2);
    EXPECT_EQ(VirtualKeyFromGlfwMouseButton(GLFW_MOUSE_BUTTON_MIDDLE), 4);
    EXPECT_EQ(VirtualKeyFromGlfwMouseButton(GLFW_MOUSE_BUTTON_4), 0);
}

TEST(PlatformInput, KeyTableBitsAndGenericModifiers)
{
    PlatformInput& input = PlatformInput::Get();
    input.Reset();
    std::array<BYTE, 256> keys{};
    auto read = [&] {
        EXPECT_TRUE(GetKeyboardState(keys.data()));
    };

    // In each entry 0x80 means held and 0x01 flips with each new press, so a first press gives
    // 0x81. The right Shift goes down while the left is held, and the generic entry keeps its
    // 0x01: it flips only when neither side was down.
    input.KeyDown(VK_LSHIFT);
    read();
    EXPECT_EQ(keys[VK_LSHIFT], 0x81);
    EXPECT_EQ(keys[VK_SHIFT], 0x81);
    input.KeyDown(VK_RSHIFT);
    input.KeyUp(VK_LSHIFT);
    read();
    EXPECT_EQ(keys[VK_LSHIFT], 0x01);
    EXPECT_EQ(keys[VK_SHIFT], 0x81);  // still held through the right key
    input.KeyUp(VK_RSHIFT);
    read();
    EXPECT_EQ(keys[VK_SHIFT], 0x01);
    input.KeyDown(VK_SHIFT == 0 ? 0 : VK_LSHIFT);
    input.KeyUp(VK_LSHIFT);
    read();
    EXPECT_EQ(keys[VK_SHIFT], 0x00);  // toggled twice

    // Releases without presses and out-of-range codes change nothing.
    input.KeyUp('Q');
    input.KeyDown(0);
    input.KeyDown(300);
    read();
    EXPECT_EQ(keys['Q'], 0);
    input.Reset();
}

TEST(PlatformInput, NoActiveWindowWithoutFocus)
{
    PlatformInput& input = PlatformInput::Get();
    input.Reset();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    POINT p{5, 5};
    // On failure the point keeps its old coordinates.
    EXPECT_FALSE(ScreenToClient(nullptr, &p));
    EXPECT_EQ(p.x, 5);
    input.SetFocusOverride(true);
    EXPECT_NE(GetActiveWindow(), nullptr);
    XINPUT_STATE state;
    EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);  // no window, no pads
    // XInput numbers its pads 0 to 3, so 7 is out of range and gets the same answer as an empty
    // slot.
    EXPECT_EQ(XInputGetState(7, &state), ERROR_DEVICE_NOT_CONNECTED);
    input.Reset();
}
