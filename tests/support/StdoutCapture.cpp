/*
 * Swaps file descriptor 1 for a temporary file on construction and swaps it back in Stop(), which
 * reads and deletes the file and keeps the text, so a second call just returns it again.
 */
#include "StdoutCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

StdoutCapture::StdoutCapture()
{
    std::fflush(stdout);
    char pattern[] = "/tmp/hexforge-stdout-XXXXXX";
    fileFd = mkstemp(pattern);
    if (fileFd < 0) {
        return;
    }
    path = pattern;
    savedFd = dup(STDOUT_FILENO);
    dup2(fileFd, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    Stop();
}

std::string StdoutCapture::Stop()
{
    if (savedFd < 0) {
        return text;
    }
    // Text still buffered must reach the file before descriptor 1 points back at the old output.
    std::fflush(stdout);
    dup2(savedFd, STDOUT_FILENO);
    close(savedFd);
    savedFd = -1;
    close(fileFd);
    fileFd = -1;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}
