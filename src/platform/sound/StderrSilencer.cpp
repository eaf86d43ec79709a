/*
 * Redirects descriptor 2 to /dev/null for the object's lifetime and restores it from a duplicate;
 * when setup fails, saved stays -1 and the destructor does nothing.
 */
#include "StderrSilencer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

StderrSilencer::StderrSilencer()
{
    std::fflush(stderr);
    saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || null < 0) {
        if (null >= 0) {
            ::close(null);
        }
        if (saved >= 0) {
            ::close(saved);
            saved = -1;
        }
        return;
    }
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

StderrSilencer::~StderrSilencer()
{
    if (saved < 0) {
        return;
    }
    // Text buffered while silenced must be dropped before the real target returns.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
}
