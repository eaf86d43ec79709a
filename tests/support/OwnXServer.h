#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

// A virtual X server of the test's own, for tests that move the real
// pointer or click: on the shared test display those would land on other
// tests' windows. The server goes with the object.
class OwnXServer {
public:
    OwnXServer(int width, int height);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Name() const { return name; }
    // Makes this server the DISPLAY of the process until the object goes.
    void UseAsDisplay();

private:
    pid_t pid = -1;
    std::string name;
    std::optional<std::string> previousDisplay;
    bool displaySet = false;
};

// Fakes pointer motion and left-button clicks through the XTEST extension
// on the named display.
class FakePointer {
public:
    explicit FakePointer(const std::string& display);
    ~FakePointer();
    FakePointer(const FakePointer&) = delete;
    FakePointer& operator=(const FakePointer&) = delete;

    bool Ready() const { return display != nullptr; }
    void MoveTo(int x, int y);
    // Press, hold for a few frames of the game, release, and keep still
    // while the game completes the click.
    void Click(int x, int y);

private:
    struct _XDisplay* display = nullptr;
};
