#pragma once

#include <string>
#include <vector>

// Every texture id ever created; the entry point deletes them all at exit.
extern std::vector<unsigned int> TextureList;

// Loads an image file as an RGBA texture and returns its id (also appended
// to TextureList).
unsigned int LoadTexture(const std::string& fileName);
