#pragma once

#include <string>
#include <vector>

// Every texture id ever created; the entry point deletes them all at exit.
extern std::vector<unsigned int> TextureList;

// Loads a PNG file as an RGBA texture and returns its id (also appended to
// TextureList). An image that cannot be read, or is larger than ImageFile and
// the GL allow, still gives a listed id, of a texture holding one transparent
// pixel. Without a GL context (the windowless
// start of tests) nothing is loaded and 0 is returned.
unsigned int LoadTexture(const std::string& fileName);
