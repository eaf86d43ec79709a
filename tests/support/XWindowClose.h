#pragma once

#include <string>

// Top-level windows of the X display in DISPLAY, found by title and, when
// `pid` is not 0, by the process that owns them (_NET_WM_PID), since tests
// running side by side share one display.

// Asks the window to close the way a window manager's close button does (a
// WM_DELETE_WINDOW client message). False when there is no such window.
bool SendWindowClose(const std::string& title, long pid);

// True when such a window exists.
bool HasWindowNamed(const std::string& title, long pid);
