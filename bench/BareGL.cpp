/*
 * Compiles and links a shader program from two text files, and uploads one interleaved quad for it
 * to draw. All of it, the quad's destructor included, needs a current OpenGL context whose
 * functions are already loaded.
 */
#include "BareGL.h"

#include <fstream>
#include <iterator>
#include <string>

GLuint BuildProgram(const char* fragmentFile)
{
    auto read = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string vs = read("VertexShader.txt");
    const std::string fs = read(fragmentFile);
    auto compile = [](GLenum stage, const std::string& text) {
        const GLuint shader = glCreateShader(stage);
        const char* s = text.c_str();
        // With no length given, GL reads the text up to its terminating zero.
        glShaderSource(shader, 1, &s, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vs);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes when the program is deleted, which is left
    // to the caller.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

BareQuad::BareQuad()
{
    const float vertices[48] = {0.75f,  0.75f, 1, 0, 0.5f, 0.5f, 1, 1, 0.75f,  -0.75f, 1, 1, 1, 1, 0.5f, 1,
                                -0.75f, -0.75f, 0, 1, 1,    1,    1, 1, 0.75f,  0.75f,  1, 0, 1, 1, 1,    1,
                                -0.75f, -0.75f, 0, 1, 1,    1,    1, 1, -0.75f, 0.75f,  0, 0, 1, 1, 1,    1};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    // A vertex is 8 floats, hence the 32-byte stride: two floats at byte 0, two at 8 and four at
    // 16. Each call records the buffer bound at that moment, so vbo must be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(16));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Unbound so that later attribute calls cannot change this quad's setup.
    glBindVertexArray(0);
}

BareQuad::~BareQuad()
{
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}
