/*
 * Finds a window by walking the X server's window tree from the root, over a connection opened and
 * closed within each call, and either reports it or sends it a close request. The process id is
 * looked up only once the title matches. Sending does not wait for the window to react, so a
 * caller that needs it gone has to poll for that.
 */
#include "XWindowClose.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Windows of other processes may vanish while the tree is walked; such
// errors are expected and must not end the test.
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib's default handler would exit the process; with this one the failed call just reports
    // failure to its caller.
    return 0;
}

// Opens the display with the quiet error handler in place.
Display* OpenDisplay()
{
    XSetErrorHandler(IgnoreXError);
    return XOpenDisplay(nullptr);
}

long WindowPid(Display* display, Window window)
{
    // True asks only for an existing atom; if no client ever made it, no window can carry the
    // property, and 0 stands for unknown.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None) {
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as an array of long, even where long has 64 bits, hence the
        // cast below.
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

Window Find(Display* display, Window window, const std::string& title, long pid)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name && (pid == 0 || WindowPid(display, window) == pid);
        XFree(name);
        if (match) {
            return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        // The search goes depth first and ends at the first match; 0 means none, as no window has
        // that id.
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = Find(display, children[i], title, pid);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

}  // namespace

bool SendWindowClose(const std::string& title, long pid)
{
    Display* display = OpenDisplay();
    if (!display) {
        return false;
    }
    const Window window = Find(display, DefaultRootWindow(display), title, pid);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

bool HasWindowNamed(const std::string& title, long pid)
{
    Display* display = OpenDisplay();
    if (!display) {
        return false;
    }
    const Window window = Find(display, DefaultRootWindow(display), title, pid);
    XCloseDisplay(display);
    return window != 0;
}
