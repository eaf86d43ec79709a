/*
 * Starts Xvfb as a child process, learns its display number through a pipe, and stops and reaps it
 * when the object goes. An empty name marks a failed start, and the environment is then left
 * alone. The fake pointer opens its own connection to a named display, and Ready must be true
 * before it moves or clicks.
 */
#include "OwnXServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>

namespace {

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

OwnXServer::OwnXServer(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The child inherits the write end across exec and is told its descriptor number.
        const std::string displayFd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its copy of the write end, or a child that dies early would not produce
    // end of file and the poll below would wait out its timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    // The ten seconds apply to each byte, not to the whole number. Reading "99" and a newline
    // gives the name ":99".
    while (poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        name = ":" + number;
    }
}

OwnXServer::~OwnXServer()
{
    if (displaySet) {
        if (previousDisplay) {
            setenv("DISPLAY", previousDisplay->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void OwnXServer::UseAsDisplay()
{
    // A second call would save this server's own name as the previous display, so only the first
    // takes effect.
    if (name.empty() || displaySet) {
        return;
    }
    if (const char* shared = std::getenv("DISPLAY")) {
        previousDisplay = shared;
    }
    setenv("DISPLAY", name.c_str(), 1);
    displaySet = true;
}

FakePointer::FakePointer(const std::string& displayName)
{
    display = XOpenDisplay(displayName.c_str());
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        // Without XTEST no event can be faked, so the connection is dropped and Ready reports
        // false.
        XCloseDisplay(display);
        display = nullptr;
    }
}

FakePointer::~FakePointer()
{
    if (display) {
        XCloseDisplay(display);
    }
}

void FakePointer::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(display, 0, x, y, CurrentTime);
    // Xlib buffers requests; without the flush the event could stay in this process while the
    // caller sleeps.
    XFlush(display);
}

void FakePointer::Click(int x, int y)
{
    MoveTo(x, y);
    Sleep(200);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    Sleep(200);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    Sleep(300);
}
