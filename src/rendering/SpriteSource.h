#pragma once

// A texture cut into rows by cols equal cells. One is made per reading of an
// object file and shared by every clone of that archetype; it lives until the
// program exits.
class SpriteSource {
public:
    int rows = 0;
    int cols = 0;
    unsigned int texture = 0;

    // A new source, owned by the program-wide store of sources.
    static SpriteSource* Make();
    // True when the sheet can be cut into cells (at least one row and column).
    bool HasCells() const { return rows >= 1 && cols >= 1; }
};
