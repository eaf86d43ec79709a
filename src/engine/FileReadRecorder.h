#pragma once

// Test-only list of every file the game tried to read and how it went, in
// reading order: data files, images, shaders, sound banks and their media.
// Off until started. Only the test build of the core has it; in the game
// HEXFORGE_RECORD_FILE_READ compiles to nothing (its arguments are checked,
// inside sizeof, but never evaluated).

#include <mutex>
#include <string>
#include <vector>

struct FileRead {
    // As the reader was given it: relative to the working folder, or for banks
    // and media to the sound bank folder ("media <id>" for a medium named by id).
    std::string path;
    bool opened = false;
    // The reader made sense of it (valid JSON, a decodable image or sound, a
    // shader that compiles); false when it did not open.
    bool parsed = false;

    bool operator==(const FileRead&) const = default;
};

class FileReadRecorder {
public:
    static void Start();
    static void Stop();
    static bool Recording();
    static std::vector<FileRead> Reads();
    static void Clear();

    static void Record(FileRead read);

private:
    static FileReadRecorder& Instance();

    std::mutex lock;
    bool recording = false;
    std::vector<FileRead> reads;
};

#ifdef HEXFORGE_TEST_SEAMS
#define HEXFORGE_RECORD_FILE_READ(path, opened, parsed) FileReadRecorder::Record(FileRead{path, opened, parsed})
#else
#define HEXFORGE_RECORD_FILE_READ(path, opened, parsed) static_cast<void>(sizeof(FileRead{path, opened, parsed}))
#endif
