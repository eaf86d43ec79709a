#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// The real game as a child process, for tests of what a player runs.

// Which X display the game is started on.
struct GameDisplay {
    enum class Kind { Inherited, None, Named } kind = Kind::Inherited;
    std::string name;  // for Named
};

// Starts the game from `assets` with its standard output going to `output`.
pid_t StartGameProcess(const std::filesystem::path& assets, const std::filesystem::path& output,
                       const GameDisplay& display = {});
// Waits up to `seconds` (0: only looks) for the child to end; true with its
// status when it did.
bool WaitForGameExit(pid_t pid, double seconds, int& status);
// A file of the test's own under the temporary folder, for the game's output.
std::filesystem::path GameOutputFile(const std::string& what);
std::string ReadWholeFile(const std::filesystem::path& path);
