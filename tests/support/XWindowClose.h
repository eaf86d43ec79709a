#pragma once

#include <string>

// Asks the top-level window with this title on the X display in DISPLAY to
// close, the way a window manager's close button does (a WM_DELETE_WINDOW
// client message). False when there is no display or no such window.
bool SendWindowClose(const std::string& title);
