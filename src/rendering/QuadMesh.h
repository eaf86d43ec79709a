#pragma once

// The one quad every sprite, tile and particle is drawn with: six vertices of
// eight floats (position, texture coordinate, colour).
class QuadMesh {
public:
    unsigned int vao = 0;
    unsigned int vbo = 0;
    int vertexCount = 6;
};
