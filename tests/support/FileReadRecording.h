#pragma once

#include <string>
#include <vector>

#include "FileReadRecorder.h"

// Records every file the game tries to read (data files, images, shaders,
// banks and media) from construction until Stop(), which hands them over.
// One recording at a time: the recorder is process-wide.
class FileReadRecording {
public:
    FileReadRecording();
    ~FileReadRecording();
    FileReadRecording(const FileReadRecording&) = delete;
    FileReadRecording& operator=(const FileReadRecording&) = delete;

    std::vector<FileRead> Stop();
};

// One line per read that went wrong, "missing <path>" or "unreadable <path>"
// (opened but not valid JSON, not a decodable image or sound, or a shader that
// does not compile); empty when every file read well.
std::vector<std::string> FailedReads(const std::vector<FileRead>& reads);
// True when some read's path ends with `suffix` (".bnk", "VertexShader.txt").
bool AnyReadEndsWith(const std::vector<FileRead>& reads, const std::string& suffix);
