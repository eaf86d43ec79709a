/*
 * Forwards the Windows-style calls to the shared PlatformInput and turns its bool results into
 * BOOL 1 or 0.
 */
#include "WinUser.h"

#include "PlatformInput.h"

namespace platform {

BOOL GetKeyboardState(BYTE* keyState)
{
    return PlatformInput::Get().ReadKeyboard(keyState) ? 1 : 0;
}

BOOL GetCursorPos(POINT* point)
{
    // Tested here because the next call binds references to the point's fields.
    if (!point) {
        return 0;
    }
    return PlatformInput::Get().ReadCursorScreen(point->x, point->y) ? 1 : 0;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!point) {
        return 0;
    }
    return PlatformInput::Get().ScreenToClient(window, point->x, point->y) ? 1 : 0;
}

HWND GetActiveWindow()
{
    return PlatformInput::Get().ActiveWindow();
}

}  // namespace platform
