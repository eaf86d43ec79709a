#include "WindowTestSupport.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
void PrintGlfwError(int code, const char* description)
{
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description);
}

// Under AddressSanitizer: the GL driver keeps its start-up allocations for
// the life of the process and is unloaded when GLFW terminates, which leaves
// them looking like leaks with no recognisable stack. Keeping the software
// driver mapped keeps them reachable.
void KeepGLDriverLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool kept = [] {
        std::error_code error;
        for (const auto& dir : std::filesystem::directory_iterator("/usr/lib", error)) {
            const auto driver = dir.path() / "dri" / "swrast_dri.so";
            if (std::filesystem::exists(driver, error) &&
                dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) {
                return true;
            }
        }
        return false;
    }();
    (void)kept;
#endif
}
}  // namespace

bool CanOpenWindow()
{
    KeepGLDriverLoaded();
    glfwSetErrorCallback(PrintGlfwError);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return false;
    }
    if (glfwInit() != GLFW_TRUE) {
        return false;
    }
    glfwTerminate();
    return true;
}

void CopyGameShaders()
{
    const std::filesystem::path assets = std::filesystem::path(HEXFORGE_SOURCE_DIR) / "game" / "assets";
    for (const char* name : {"VertexShader.txt", "PixelShader.txt", "PixelShaderTex.txt"}) {
        std::filesystem::copy_file(assets / name, name, std::filesystem::copy_options::overwrite_existing);
    }
}

bool PumpUntilImpl(bool (*done)(void*), void* context)
{
    // Window-system changes arrive as events; give them a bounded while.
    for (int i = 0; i < 100; ++i) {
        if (done(context)) {
            return true;
        }
        glfwWaitEventsTimeout(0.02);
    }
    return done(context);
}

void PumpEventsFor(double seconds)
{
    const double end = glfwGetTime() + seconds;
    while (glfwGetTime() < end) {
        glfwWaitEventsTimeout(0.01);
    }
}

PixelColour ReadPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f};
}

bool Near(const PixelColour& actual, float r, float g, float b, float tolerance)
{
    return std::fabs(actual.r - r) <= tolerance && std::fabs(actual.g - g) <= tolerance &&
           std::fabs(actual.b - b) <= tolerance;
}

std::string Describe(const PixelColour& colour)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b);
    return text;
}
