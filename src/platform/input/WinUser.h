#pragma once

#include <cstdint>

// Our stand-ins for the Windows keyboard and mouse calls the game was written
// against, with the same meaning, backed by PlatformInput.
namespace platform {

using BYTE = std::uint8_t;
using BOOL = int;
using HWND = void*;

struct POINT {
    long x = 0;
    long y = 0;
};

// Copies the 256-byte virtual-key table (bit 7 down, bit 0 toggle).
BOOL GetKeyboardState(BYTE* keyState);
// Cursor position in screen pixels.
BOOL GetCursorPos(POINT* point);
// Screen to client pixels of `window`; fails for a null window.
BOOL ScreenToClient(HWND window, POINT* point);
// The game window while it has focus, else null.
HWND GetActiveWindow();

}  // namespace platform
