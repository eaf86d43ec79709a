/*
 * Turns an image file into a GL texture with unfiltered, mirrored-repeat sampling and records its
 * id for later deletion. The context check comes first, since every later step calls GL.
 */
#include "Texture.h"

#include <glad/gl.h>

#include <algorithm>

#include "GLErrorReport.h"
#include "GraphicsSystem.h"
#include "ImageFile.h"

std::vector<unsigned int> TextureList;

unsigned int LoadTexture(const std::string& fileName)
{
    if (!GraphicsSystem::HasGLContext()) {
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    ReportGLError();
    glBindTexture(GL_TEXTURE_2D, id);
    ReportGLError();

    GLint glMaxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMaxSide);
    ReportGLError();
    // The smaller of the two limits wins; if the query leaves 0, ImageFile's own limit stands
    // alone.
    const int maxSide = glMaxSide > 0 ? std::min(glMaxSide, ImageFile::kMaxSide) : ImageFile::kMaxSide;
    if (const auto image = ImageFile::ReadPng(fileName, maxSide)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels.get());
    } else {
        // A missing, damaged or oversized image: one clear pixel instead.
        constexpr unsigned char kClear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kClear);
    }
    ReportGLError();
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ReportGLError();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ReportGLError();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    ReportGLError();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
    ReportGLError();
    glBindTexture(GL_TEXTURE_2D, 0);
    ReportGLError();
    // Reached for the one-pixel substitute too, so that id is also listed.
    TextureList.push_back(id);
    return id;
}
