/*
 * Takes one pending GL error per call and prints it, flushing at once.
 */
#include "GLErrorReport.h"

#include <glad/gl.h>

#include <cstdio>

void ReportGLError()
{
    const GLenum code = glGetError();
    if (code != GL_NO_ERROR) {
        std::printf("Error: %u\n", static_cast<unsigned int>(code));
        std::fflush(stdout);
    }
}
