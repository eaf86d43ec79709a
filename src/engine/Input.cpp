/*
 * Compares each keyboard snapshot with the one before to give key codes their KeyState, and
 * converts the cursor to client pixels of the active window, which needs Init to have run.
 */
#include "Input.h"

#include "KeyState.h"

bool WindowHasFocus = true;

void Input::Init()
{
    mousePoint = std::make_unique<platform::POINT>();
    previousKeys = keys;
}

void Input::Update(float)
{
    // Without focus, key states keep their last values until it returns.
    if (WindowHasFocus) {
        if (platform::GetKeyboardState(keys.data())) {
            for (int code = 0; code < 256; ++code) {
                const std::uint8_t cur = keys[static_cast<std::size_t>(code)];
                const std::uint8_t prev = previousKeys[static_cast<std::size_t>(code)];
                int state;
                // The high bit means down and the low bit is the toggle: 0x00 then 0x81 is
                // Pressed, 0x81 again Held, then 0x01 Released.
                if (cur & 0x80) {
                    state = (cur == prev) ? KeyState::Held : KeyState::Pressed;
                } else {
                    state = (cur == prev) ? KeyState::Up : KeyState::Released;
                }
                keyStates[code] = state;
            }
        }
        previousKeys = keys;
    }
    if (!mousePoint) {
        return;  // not initialised (or already shut down)
    }
    platform::POINT point;
    // On failure the last position stands.
    if (platform::GetCursorPos(&point)) {
        *mousePoint = point;
        platform::ScreenToClient(platform::GetActiveWindow(), mousePoint.get());
    }
    mousePosition = {static_cast<float>(mousePoint->x), static_cast<float>(mousePoint->y)};
}

void Input::Shutdown()
{
    mousePoint.reset();
}

int Input::GetKey(int virtualKey) const
{
    const auto it = keyStates.find(virtualKey);
    return it == keyStates.end() ? KeyState::Up : it->second;
}
