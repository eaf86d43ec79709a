#pragma once

#include <string>
#include <vector>

#include "FileReadRecording.h"
#include "StdoutCapture.h"

class Engine;
class GameObjectManager;
class GraphicsSystem;
class SceneManager;

// The real engine, started with its standard output captured, the sound
// engine's calls and the files read recorded, and the injected input cleared.
// Finish shuts it down and hands over what was written, called and read.
class RecordedGame {
public:
    RecordedGame();
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    // The systems a run needs, and a window to run in.
    bool Started() const;

    struct Result {
        std::string output;
        std::vector<std::string> calls;
        std::vector<FileRead> files;
    };
    Result Finish();

    Engine* engine = nullptr;
    SceneManager* manager = nullptr;
    GameObjectManager* objects = nullptr;
    GraphicsSystem* graphics = nullptr;

private:
    StdoutCapture capture;
    FileReadRecording files;
};
