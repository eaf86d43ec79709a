#include "Texture.h"

#include <glad/gl.h>

// The one translation unit that holds stb_image's code.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <memory>

#include "GLErrorReport.h"
#include "GraphicsSystem.h"

std::vector<unsigned int> TextureList;

namespace {
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
}  // namespace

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

    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load(fileName.c_str(), &width, &height, &channels, 4));
    if (pixels && width > 0 && height > 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    } else {
        // Sizes that were never read must not reach the upload: one clear pixel instead.
        constexpr unsigned char kClear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kClear);
    }
    ReportGLError();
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
    TextureList.push_back(id);
    return id;
}
