#pragma once

#include <string>

// Sends standard output (the C stream and file descriptor 1) to a temporary
// file until Stop(), which returns what was written.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string Stop();

private:
    int savedFd = -1;
    int fileFd = -1;
    std::string path;
    std::string text;
};
