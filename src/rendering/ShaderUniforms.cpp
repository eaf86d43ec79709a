/*
 * Sets uniforms by name, each upload going through Locate. glUniform calls write to the program in
 * use, not to the one passed in, so that program must be made current first. A name the program
 * lacks gives location -1, which GL silently ignores.
 */
#include "ShaderUniforms.h"

#include <glad/gl.h>

#include "GLErrorReport.h"

namespace ShaderUniforms {

int Locate(unsigned int program, const char* name)
{
    const GLint location = glGetUniformLocation(program, name);
    ReportGLError();
    return location;
}

void UploadMatrix(unsigned int program, const char* name, const Mat4& m)
{
    const GLint location = Locate(program, name);
    // GL_FALSE means no transpose, so Data() is read as column-major.
    glUniformMatrix4fv(location, 1, GL_FALSE, m.Data());
    ReportGLError();
}

void UploadFloat(unsigned int program, const char* name, float value)
{
    const GLint location = Locate(program, name);
    glUniform1f(location, value);
    ReportGLError();
}

void UploadInt(unsigned int program, const char* name, int value)
{
    const GLint location = Locate(program, name);
    glUniform1i(location, value);
    ReportGLError();
}

void UploadVec2(unsigned int program, const char* name, float x, float y)
{
    const GLint location = Locate(program, name);
    glUniform2f(location, x, y);
    ReportGLError();
}

}  // namespace ShaderUniforms
