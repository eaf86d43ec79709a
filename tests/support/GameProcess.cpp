#include "GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

pid_t StartGameProcess(const std::filesystem::path& assets, const std::filesystem::path& output,
                       const GameDisplay& display)
{
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || chdir(assets.c_str()) != 0) {
        _exit(127);
    }
    if (display.kind == GameDisplay::Kind::None) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    } else {
        if (display.kind == GameDisplay::Kind::Named) {
            setenv("DISPLAY", display.name.c_str(), 1);
        }
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver keeps a few kilobytes for the life of the
        // process and is unloaded at exit, after which the leak checker sees
        // them without a stack to excuse them by. Our own code's leaks are
        // checked in-process by the start-up road tests, which keep the driver
        // loaded; here the sanitizer still catches every memory error.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
    }
    execl(HEXFORGE_GAME_BINARY, HEXFORGE_GAME_BINARY, static_cast<char*>(nullptr));
    _exit(127);
}

bool WaitForGameExit(pid_t pid, double seconds, int& status)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::filesystem::path GameOutputFile(const std::string& what)
{
    return std::filesystem::temp_directory_path() / ("hexforge-" + what + "-" + std::to_string(getpid()) + ".txt");
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
