#pragma once

// What the benchmarks' bare GLFW/GL loops share: the baseline the engine's
// drawing is measured against, built straight on OpenGL with no engine code.

#include <glad/gl.h>

// Builds a program from "VertexShader.txt" and the named fragment file of the
// working directory, without the engine's error checks.
GLuint BuildProgram(const char* fragmentFile);

// The game's six-vertex quad in its own vertex array; deleted with the record.
struct BareQuad {
    BareQuad();
    ~BareQuad();
    BareQuad(const BareQuad&) = delete;
    BareQuad& operator=(const BareQuad&) = delete;

    GLuint vao = 0;
    GLuint vbo = 0;
};
