/*
 * Ties the process-wide recorder to an object's lifetime and turns the reads it gathered into
 * lists and answers a test can assert on.
 */
#include "FileReadRecording.h"

#include <algorithm>

FileReadRecording::FileReadRecording()
{
    FileReadRecorder::Clear();
    FileReadRecorder::Start();
}

FileReadRecording::~FileReadRecording() { FileReadRecorder::Stop(); }

std::vector<FileRead> FileReadRecording::Stop()
{
    // Recording ends before the copy and the clear follows it, so nothing is left over for a later
    // recording.
    FileReadRecorder::Stop();
    std::vector<FileRead> reads = FileReadRecorder::Reads();
    FileReadRecorder::Clear();
    return reads;
}

std::vector<std::string> FailedReads(const std::vector<FileRead>& reads)
{
    std::vector<std::string> failed;
    for (const FileRead& read : reads) {
        // A file that never opened counts as missing only, whatever its parsed flag says.
        if (!read.opened) {
            failed.push_back("missing " + read.path);
        } else if (!read.parsed) {
            failed.push_back("unreadable " + read.path);
        }
    }
    return failed;
}

bool AnyReadEndsWith(const std::vector<FileRead>& reads, const std::string& suffix)
{
    return std::any_of(reads.begin(), reads.end(),
                       [&suffix](const FileRead& read) { return read.path.ends_with(suffix); });
}
