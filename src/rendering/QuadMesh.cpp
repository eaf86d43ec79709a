/*
 * Builds, hands out and deletes the single quad held in this file. EnsureQuadMesh creates it on
 * first use through CreateQuadMesh, GetQuadMesh only looks it up, and DestroyQuadMesh empties the
 * holder so that a later EnsureQuadMesh builds a new one. Creation and deletion both issue GL
 * calls, so they need a current context.
 */
#include "QuadMesh.h"

#include <glad/gl.h>

#include <memory>

#include "GLErrorReport.h"

namespace {
// The program-wide quad.
std::unique_ptr<QuadMesh> quad;

// Position, texture coordinate (v = 0 at the top edge), colour.
constexpr float kVertices[6 * 8] = {
    0.75f,  0.75f,  1.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f,  //
    0.75f,  -0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f,  //
    -0.75f, -0.75f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,  //
    0.75f,  0.75f,  1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f,  //
    -0.75f, -0.75f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,  //
    -0.75f, 0.75f,  0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f,  //
};
// Six vertices of eight 4-byte floats: 6 * 8 * 4 = 192 bytes.
static_assert(sizeof(kVertices) == 192);
}  // namespace

QuadMesh* CreateQuadMesh(QuadMesh* record)
{
    *record = QuadMesh{};
    glGenVertexArrays(1, &record->vao);
    ReportGLError();
    // Bound before the attribute setup because the vertex array records those pointers and
    // enables.
    glBindVertexArray(record->vao);
    ReportGLError();
    glGenBuffers(1, &record->vbo);
    ReportGLError();
    glBindBuffer(GL_ARRAY_BUFFER, record->vbo);
    ReportGLError();
    glBufferData(GL_ARRAY_BUFFER, sizeof(kVertices), kVertices, GL_STATIC_DRAW);
    ReportGLError();
    constexpr GLsizei stride = 8 * sizeof(float);
    // Each vertex spans 32 bytes: position at byte 0, texture coordinate at 8 (after two floats),
    // colour at 16 (after four).
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    ReportGLError();
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8));
    ReportGLError();
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
    ReportGLError();
    glEnableVertexAttribArray(0);
    ReportGLError();
    glEnableVertexAttribArray(1);
    ReportGLError();
    glEnableVertexAttribArray(2);
    ReportGLError();
    glBindVertexArray(0);
    ReportGLError();
    record->vertexCount = 6;
    return record;
}

QuadMesh* EnsureQuadMesh()
{
    if (!quad) {
        auto record = std::make_unique<QuadMesh>();
        CreateQuadMesh(record.get());
        quad = std::move(record);
    }
    return quad.get();
}

QuadMesh* GetQuadMesh()
{
    return quad.get();
}

void DestroyQuadMesh()
{
    if (!quad) {
        return;
    }
    glDeleteBuffers(1, &quad->vbo);
    ReportGLError();
    glDeleteVertexArrays(1, &quad->vao);
    ReportGLError();
    quad.reset();
}
