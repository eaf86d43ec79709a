/*
 * Translates GLFW key and mouse-button numbers into Windows-style virtual-key codes through pure
 * lookups that keep no state. A key press yields one code, sided for Shift, Control and Alt; a
 * second lookup turns that sided code into the shared one. All three lookups answer 0 when there
 * is no match, so callers must test for 0 before using the result as a table index.
 */
#include "VirtualKeys.h"

#include <GLFW/glfw3.h>

namespace platform {

int VirtualKeyFromGlfwKey(int key)
{
    // Both numberings run without gaps here, so an offset is enough: GLFW_KEY_C is 2 past A and
    // gives 'A' + 2, which is 'C'.
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        return 'A' + (key - GLFW_KEY_A);
    }
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        return '0' + (key - GLFW_KEY_0);
    }
    // GLFW also has an F25, which falls through to 0.
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F24) {
        return VK_F1 + (key - GLFW_KEY_F1);
    }
    // Num Lock is not consulted: keypad 7 gives VK_NUMPAD7, never VK_HOME.
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) {
        return VK_NUMPAD0 + (key - GLFW_KEY_KP_0);
    }
    // The mapping is not one-to-one: both Enter keys give VK_RETURN and both equals keys
    // VK_OEM_PLUS, so the code alone cannot tell which one was released.
    switch (key) {
    case GLFW_KEY_SPACE: return VK_SPACE;
    case GLFW_KEY_APOSTROPHE: return VK_OEM_7;
    case GLFW_KEY_COMMA: return VK_OEM_COMMA;
    case GLFW_KEY_MINUS: return VK_OEM_MINUS;
    case GLFW_KEY_PERIOD: return VK_OEM_PERIOD;
    case GLFW_KEY_SLASH: return VK_OEM_2;
    case GLFW_KEY_SEMICOLON: return VK_OEM_1;
    case GLFW_KEY_EQUAL: return VK_OEM_PLUS;
    case GLFW_KEY_LEFT_BRACKET: return VK_OEM_4;
    case GLFW_KEY_BACKSLASH: return VK_OEM_5;
    case GLFW_KEY_RIGHT_BRACKET: return VK_OEM_6;
    case GLFW_KEY_GRAVE_ACCENT: return VK_OEM_3;
    case GLFW_KEY_WORLD_1: return VK_OEM_102;
    case GLFW_KEY_ESCAPE: return VK_ESCAPE;
    case GLFW_KEY_ENTER: return VK_RETURN;
    case GLFW_KEY_KP_ENTER: return VK_RETURN;
    case GLFW_KEY_TAB: return VK_TAB;
    case GLFW_KEY_BACKSPACE: return VK_BACK;
    case GLFW_KEY_INSERT: return VK_INSERT;
    case GLFW_KEY_DELETE: return VK_DELETE;
    case GLFW_KEY_RIGHT: return VK_RIGHT;
    case GLFW_KEY_LEFT: return VK_LEFT;
    case GLFW_KEY_DOWN: return VK_DOWN;
    case GLFW_KEY_UP: return VK_UP;
    case GLFW_KEY_PAGE_UP: return VK_PRIOR;
    case GLFW_KEY_PAGE_DOWN: return VK_NEXT;
    case GLFW_KEY_HOME: return VK_HOME;
    case GLFW_KEY_END: return VK_END;
    case GLFW_KEY_CAPS_LOCK: return VK_CAPITAL;
    case GLFW_KEY_SCROLL_LOCK: return VK_SCROLL;
    case GLFW_KEY_NUM_LOCK: return VK_NUMLOCK;
    case GLFW_KEY_PRINT_SCREEN: return VK_SNAPSHOT;
    case GLFW_KEY_PAUSE: return VK_PAUSE;
    case GLFW_KEY_KP_DECIMAL: return VK_DECIMAL;
    case GLFW_KEY_KP_DIVIDE: return VK_DIVIDE;
    case GLFW_KEY_KP_MULTIPLY: return VK_MULTIPLY;
    case GLFW_KEY_KP_SUBTRACT: return VK_SUBTRACT;
    case GLFW_KEY_KP_ADD: return VK_ADD;
    case GLFW_KEY_KP_EQUAL: return VK_OEM_PLUS;
    case GLFW_KEY_LEFT_SHIFT: return VK_LSHIFT;
    case GLFW_KEY_RIGHT_SHIFT: return VK_RSHIFT;
    case GLFW_KEY_LEFT_CONTROL: return VK_LCONTROL;
    case GLFW_KEY_RIGHT_CONTROL: return VK_RCONTROL;
    case GLFW_KEY_LEFT_ALT: return VK_LMENU;
    case GLFW_KEY_RIGHT_ALT: return VK_RMENU;
    case GLFW_KEY_LEFT_SUPER: return VK_LWIN;
    case GLFW_KEY_RIGHT_SUPER: return VK_RWIN;
    case GLFW_KEY_MENU: return VK_APPS;
    default: return 0;
    }
}

// Unsided codes give 0 too, as do VK_LWIN and VK_RWIN.
int GenericVirtualKey(int sidedCode)
{
    switch (sidedCode) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return 0;
    }
}

int VirtualKeyFromGlfwMouseButton(int button)
{
    // Adding 1 would not do: GLFW's middle button is 2, but VK_MBUTTON is 4.
    switch (button) {
    case GLFW_MOUSE_BUTTON_LEFT: return VK_LBUTTON;
    case GLFW_MOUSE_BUTTON_RIGHT: return VK_RBUTTON;
    case GLFW_MOUSE_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
    }
}

}  // namespace platform
