/*
 * Keeps one process-wide list of file reads behind static methods, each of which takes the same
 * mutex before touching the flag or the list.
 */
#include "FileReadRecorder.h"

FileReadRecorder& FileReadRecorder::Instance()
{
    static FileReadRecorder recorder;
    return recorder;
}

void FileReadRecorder::Start()
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.recording = true;
}

void FileReadRecorder::Stop()
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.recording = false;
}

bool FileReadRecorder::Recording()
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    return r.recording;
}

// Returns a copy made under the lock, so the caller can walk it while recording goes on.
std::vector<FileRead> FileReadRecorder::Reads()
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    return r.reads;
}

void FileReadRecorder::Clear()
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    r.reads.clear();
}

void FileReadRecorder::Record(FileRead read)
{
    FileReadRecorder& r = Instance();
    const std::lock_guard guard(r.lock);
    // Flag and list share one lock, so nothing is added once Stop has returned.
    if (r.recording) {
        r.reads.push_back(std::move(read));
    }
}
