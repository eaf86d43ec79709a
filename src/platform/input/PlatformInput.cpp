/*
 * Keeps one shared store of key bytes, cursor position and window origin, and answers keyboard,
 * cursor, focus and pad queries. GLFW callbacks translate codes and feed KeyDown and KeyUp, which
 * count holders per code, so a byte changes only on the first press and the last release. Pads are
 * not stored: ReadPad asks GLFW at each call unless pads are injected. AttachWindow has to run
 * before window events or real pads count.
 */
#include "PlatformInput.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VirtualKeys.h"

namespace {

// A code of 0 means no virtual key and is dropped. GLFW_REPEAT matches neither branch, so a held
// key counts as one press.
void OnKey(GLFWwindow*, int key, int, int action, int)
{
    if (PlatformInput::Get().WindowEventsIgnored()) {
        return;
    }
    const int code = platform::VirtualKeyFromGlfwKey(key);
    if (code == 0) {
        return;
    }
    PlatformInput& input = PlatformInput::Get();
    if (action == GLFW_PRESS) {
        input.KeyDown(code);
    } else if (action == GLFW_RELEASE) {
        input.KeyUp(code);
    }
}

void OnMouseButton(GLFWwindow*, int button, int action, int)
{
    if (PlatformInput::Get().WindowEventsIgnored()) {
        return;
    }
    const int code = platform::VirtualKeyFromGlfwMouseButton(button);
    if (code == 0) {
        return;
    }
    if (action == GLFW_PRESS) {
        PlatformInput::Get().KeyDown(code);
    } else if (action == GLFW_RELEASE) {
        PlatformInput::Get().KeyUp(code);
    }
}

void OnCursor(GLFWwindow*, double x, double y)
{
    if (!PlatformInput::Get().WindowEventsIgnored()) {
        PlatformInput::Get().SetCursorClient(x, y);
    }
}

void OnFocus(GLFWwindow* window, int focused)
{
    PlatformInput& input = PlatformInput::Get();
    if (!input.WindowEventsIgnored() && input.FocusHandler()) {
        input.FocusHandler()(window, focused);
    }
}

// Has no WindowEventsIgnored check: the origin keeps following the window even while its input is
// ignored.
void OnWindowPos(GLFWwindow*, int x, int y)
{
    PlatformInput::Get().SetWindowOrigin(x, y);
}

// The halves scale separately because the 16-bit range is lopsided: 1.0 gives 32767 and -1.0 gives
// -32768. The flip comes before scaling, since negating -32768 afterwards would not fit.
std::int16_t AxisToShort(float value, bool flip)
{
    float v = std::clamp(value, -1.0f, 1.0f);
    if (flip) {
        v = -v;  // GLFW's y axes point down, XInput's up
    }
    return static_cast<std::int16_t>(std::lround(v >= 0.0f ? v * 32767.0f : v * 32768.0f));
}

// A half-pressed trigger at 0.0 becomes 0.5, then 127.5, which lround takes to 128.
std::uint8_t TriggerToByte(float value)
{
    // GLFW triggers run from -1 (released) to 1 (pressed).
    const float t = std::clamp((value + 1.0f) * 0.5f, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(t * 255.0f));
}

}  // namespace

PlatformInput& PlatformInput::Get()
{
    static PlatformInput instance;
    return instance;
}

void PlatformInput::AttachWindow(GLFWwindow* gameWindow)
{
    window = gameWindow;
    if (!window) {
        return;
    }
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetWindowPosCallback(window, OnWindowPos);
    glfwSetWindowFocusCallback(window, OnFocus);
    // The callbacks report only later changes, so the starting origin and cursor are read here.
    glfwGetWindowPos(window, &originX, &originY);
    glfwGetCursorPos(window, &cursorX, &cursorY);
}

// Must run while the GLFW window still exists, since the handle goes back to GLFW. A second call
// does nothing.
void PlatformInput::DetachWindow()
{
    if (window) {
        glfwSetKeyCallback(window, nullptr);
        glfwSetMouseButtonCallback(window, nullptr);
        glfwSetCursorPosCallback(window, nullptr);
        glfwSetWindowPosCallback(window, nullptr);
        glfwSetWindowFocusCallback(window, nullptr);
    }
    window = nullptr;
}

void PlatformInput::SetFocusHandler(void (*handler)(GLFWwindow*, int))
{
    focusHandler = handler;
}

// Bit 7 is set and bit 0 flipped for the first holder only. From 0x00, a press gives 0x81, its
// release 0x01, the next press 0x80 and its release 0x00.
void PlatformInput::Press(int code)
{
    if (code <= 0 || code > 255) {
        return;
    }
    if (holders[code]++ == 0) {
        keys[code] = static_cast<std::uint8_t>((keys[code] ^ 0x01) | 0x80);
    }
}

// With two holders, the first release takes the count from 2 to 1 and the code still reads as
// down. A release without a press is ignored, so the count never goes below zero.
void PlatformInput::Release(int code)
{
    if (code <= 0 || code > 255 || holders[code] == 0) {
        return;
    }
    if (--holders[code] == 0) {
        keys[code] = static_cast<std::uint8_t>(keys[code] & 0x7F);
    }
}

void PlatformInput::KeyDown(int code)
{
    if (code <= 0 || code > 255) {
        return;
    }
    // Two physical keys can share a code (both Enter keys); GLFW repeats come
    // as their own action and never reach here.
    Press(code);
    // The generic code has its own holder count, so two keys sharing it keep it down until both
    // are up. Press ignores a result of 0.
    Press(platform::GenericVirtualKey(code));
}

void PlatformInput::KeyUp(int code)
{
    Release(code);
    Release(platform::GenericVirtualKey(code));
}

// The holder count is set to match bit 7, so a later KeyUp can release a key put down here. The
// generic code is not touched.
void PlatformInput::SetKeyByte(int code, std::uint8_t value)
{
    if (code >= 0 && code <= 255) {
        keys[code] = value;
        holders[code] = (value & 0x80) ? 1 : 0;
    }
}

void PlatformInput::SetCursorClient(double x, double y)
{
    cursorX = x;
    cursorY = y;
}

void PlatformInput::SetWindowOrigin(int x, int y)
{
    originX = x;
    originY = y;
}

void PlatformInput::SetFocusOverride(std::optional<bool> focused)
{
    focusOverride = focused;
}

// One injected pad, even an empty one, switches all four slots to injected data; the others then
// read as disconnected until ClearInjectedPads.
void PlatformInput::InjectPad(int index, std::optional<platform::XINPUT_GAMEPAD> pad)
{
    if (index < 0 || index > 3) {
        return;
    }
    padsInjected = true;
    injectedPads[static_cast<std::size_t>(index)] = pad;
}

void PlatformInput::ClearInjectedPads()
{
    padsInjected = false;
    injectedPads = {};
}

// Leaves focusHandler and windowEventsIgnored as they are.
void PlatformInput::Reset()
{
    window = nullptr;
    keys = {};
    holders = {};
    cursorX = cursorY = 0.0;
    originX = originY = 0;
    focusOverride.reset();
    keyboardReadFails = false;
    cursorReadFails = false;
    ClearInjectedPads();
    packetNumbers = {};
}

bool PlatformInput::ReadKeyboard(std::uint8_t* out) const
{
    if (!out || keyboardReadFails) {
        return false;
    }
    std::memcpy(out, keys.data(), keys.size());
    return true;
}

bool PlatformInput::ReadCursorScreen(long& x, long& y) const
{
    if (cursorReadFails) {
        return false;
    }
    // floor, unlike a cast, also rounds down left of or above the client area: with the origin at
    // 100, 12.7 gives 112 and -0.5 gives 99.
    x = originX + static_cast<long>(std::floor(cursorX));
    y = originY + static_cast<long>(std::floor(cursorY));
    return true;
}

// Subtracts the stored origin whatever non-null handle is passed, so the windowless handle from
// ActiveWindow works too.
bool PlatformInput::ScreenToClient(void* windowHandle, long& x, long& y) const
{
    if (!windowHandle) {
        return false;
    }
    x -= originX;
    y -= originY;
    return true;
}

void* PlatformInput::ActiveWindow() const
{
    bool focused = false;
    if (focusOverride) {
        focused = *focusOverride;
    } else if (window) {
        focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
    }
    if (!focused) {
        return nullptr;
    }
    // Tests without a window still get a handle to measure against.
    return window ? static_cast<void*>(window) : const_cast<PlatformInput*>(this);
}

// Each successful read raises the slot's packet number, even when the pad has not changed. Failed
// reads leave the number and the caller's state alone.
platform::DWORD PlatformInput::ReadPad(platform::DWORD index, platform::XINPUT_STATE* state)
{
    if (index > 3 || !state) {
        return platform::ERROR_DEVICE_NOT_CONNECTED;
    }
    platform::XINPUT_GAMEPAD pad;
    if (padsInjected) {
        if (!injectedPads[index]) {
            return platform::ERROR_DEVICE_NOT_CONNECTED;
        }
        pad = *injectedPads[index];
    } else {
        // GLFW answers only after glfwInit; before that there is no pad.
        const int jid = GLFW_JOYSTICK_1 + static_cast<int>(index);
        GLFWgamepadstate glfwState;
        // An attached window stands for an initialised GLFW, so it is tested before the joystick
        // calls.
        if (!window || !glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &glfwState)) {
            return platform::ERROR_DEVICE_NOT_CONNECTED;
        }
        static constexpr struct {
            int glfw;
            std::uint16_t xinput;
        } kButtons[] = {
            {GLFW_GAMEPAD_BUTTON_DPAD_UP, 0x0001},      {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 0x0002},
            {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, 0x0004},    {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 0x0008},
            {GLFW_GAMEPAD_BUTTON_START, 0x0010},        {GLFW_GAMEPAD_BUTTON_BACK, 0x0020},
            {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, 0x0040},   {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, 0x0080},
            {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 0x0100},  {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 0x0200},
            {GLFW_GAMEPAD_BUTTON_A, 0x1000},            {GLFW_GAMEPAD_BUTTON_B, 0x2000},
            {GLFW_GAMEPAD_BUTTON_X, 0x4000},            {GLFW_GAMEPAD_BUTTON_Y, 0x8000},
        };
        // pad starts zeroed by its member initialisers, so buttons can be ORed in: START and A
        // together give 0x1010.
        for (const auto& b : kButtons) {
            if (glfwState.buttons[b.glfw] == GLFW_PRESS) {
                pad.wButtons = static_cast<std::uint16_t>(pad.wButtons | b.xinput);
            }
        }
        pad.bLeftTrigger = TriggerToByte(glfwState.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
        pad.bRightTrigger = TriggerToByte(glfwState.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
        pad.sThumbLX = AxisToShort(glfwState.axes[GLFW_GAMEPAD_AXIS_LEFT_X], false);
        pad.sThumbLY = AxisToShort(glfwState.axes[GLFW_GAMEPAD_AXIS_LEFT_Y], true);
        pad.sThumbRX = AxisToShort(glfwState.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], false);
        pad.sThumbRY = AxisToShort(glfwState.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y], true);
    }
    state->dwPacketNumber = ++packetNumbers[index];
    state->Gamepad = pad;
    return platform::ERROR_SUCCESS;
}
