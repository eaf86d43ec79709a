#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "XInput.h"

struct GLFWwindow;

// The operating-system side of keyboard, mouse and pads on Linux: a Windows
// style virtual-key table fed by GLFW callbacks on the game window, the cursor
// in screen pixels and the pads from GLFW's gamepad API. Tests drive the same
// state through the injection calls instead of a window.
class PlatformInput {
public:
    static PlatformInput& Get();

    // Hooks the key, mouse-button, cursor and window-position callbacks of
    // the game window and makes it the window the cursor is measured against.
    void AttachWindow(GLFWwindow* window);
    void DetachWindow();
    // The game's window-focus handler; called on every focus change of the
    // attached window.
    void SetFocusHandler(void (*handler)(GLFWwindow* window, int focused));
    auto FocusHandler() const { return focusHandler; }
    // While set, the window's own key, button, cursor and focus events are
    // dropped and only injected input counts: tests share one display, where
    // other tests' windows come and go under the pointer and take the focus.
    // Kept across Reset.
    void SetWindowEventsIgnored(bool ignored) { windowEventsIgnored = ignored; }
    bool WindowEventsIgnored() const { return windowEventsIgnored; }
    GLFWwindow* Window() const { return window; }

    // Key transitions by virtual-key code; a press of a key already down
    // changes nothing (auto-repeat), so each real press flips the toggle bit once.
    void KeyDown(int virtualKey);
    void KeyUp(int virtualKey);

    // Injection for tests, and the state the callbacks maintain.
    void SetKeyByte(int virtualKey, std::uint8_t value);
    void SetCursorClient(double x, double y);
    void SetWindowOrigin(int x, int y);
    // Overrides the focus query; empty means "ask the window".
    void SetFocusOverride(std::optional<bool> focused);
    void SetKeyboardReadFails(bool fails) { keyboardReadFails = fails; }
    void SetCursorReadFails(bool fails) { cursorReadFails = fails; }
    // Overrides pad `index` (0 to 3); empty means disconnected.
    void InjectPad(int index, std::optional<platform::XINPUT_GAMEPAD> pad);
    void ClearInjectedPads();
    // Everything back to the state at program start.
    void Reset();

    bool ReadKeyboard(std::uint8_t* out) const;
    bool ReadCursorScreen(long& x, long& y) const;
    bool ScreenToClient(void* windowHandle, long& x, long& y) const;
    void* ActiveWindow() const;
    platform::DWORD ReadPad(platform::DWORD index, platform::XINPUT_STATE* state);

private:
    PlatformInput() = default;
    void Press(int virtualKey);
    void Release(int virtualKey);

    std::array<std::uint8_t, 256> keys{};
    std::array<int, 256> holders{};
    double cursorX = 0.0;
    double cursorY = 0.0;
    int originX = 0;
    int originY = 0;
    GLFWwindow* window = nullptr;
    std::optional<bool> focusOverride;
    void (*focusHandler)(GLFWwindow*, int) = nullptr;
    bool windowEventsIgnored = false;
    bool keyboardReadFails = false;
    bool cursorReadFails = false;
    bool padsInjected = false;
    std::array<std::optional<platform::XINPUT_GAMEPAD>, 4> injectedPads{};
    std::array<platform::DWORD, 4> packetNumbers{};
};
