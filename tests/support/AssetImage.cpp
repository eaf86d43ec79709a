/*
 * Decodes a picture through a private copy of stb_image and hands over its buffer.
 */
#include "AssetImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

AssetImage LoadAsset(const std::string& relative)
{
    const std::string path = std::string(HEXFORGE_SOURCE_DIR) + "/game/assets/" + relative;
    AssetImage image;
    int channels = 0;
    // The 4 forces RGBA output, matching the four-byte stride of At.
    image.pixels = {stbi_load(path.c_str(), &image.width, &image.height, &channels, 4), &stbi_image_free};
    return image;
}
