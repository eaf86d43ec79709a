#pragma once

// The one quad every sprite, tile and particle is drawn with: six vertices of
// eight floats (position, texture coordinate, colour).
class QuadMesh {
public:
    unsigned int vao = 0;
    unsigned int vbo = 0;
    int vertexCount = 6;
};

// Fills `record` with a new vertex array and buffer and returns it.
QuadMesh* CreateQuadMesh(QuadMesh* record);
// Makes the program-wide quad when there is none yet and returns it.
QuadMesh* EnsureQuadMesh();
// The program-wide quad, or null before it is made and after it is destroyed.
QuadMesh* GetQuadMesh();
// Deletes the program-wide quad; nothing when there is none.
void DestroyQuadMesh();
