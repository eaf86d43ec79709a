#include "Texture.h"

std::vector<unsigned int> TextureList;

// Headless until the graphics system lands: no texture is made.
unsigned int LoadTexture(const std::string&)
{
    return 0;
}
