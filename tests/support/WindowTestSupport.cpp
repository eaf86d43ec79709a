/*
 * Helpers for tests that need a real window: a probe for whether one can be opened, the shader
 * files, bounded waits on window events and reading back drawn pixels. The waits need GLFW
 * initialised and pixel reading needs a current OpenGL context, both set up by the caller.
 */
#include "WindowTestSupport.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
void PrintGlfwError(int code, const char* description)
{
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description);
}
}  // namespace

bool CanOpenWindow()
{
    // Set before glfwInit, which GLFW allows, so that a failed start is printed too.
    glfwSetErrorCallback(PrintGlfwError);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return false;
    }
    if (glfwInit() != GLFW_TRUE) {
        return false;
    }
    // The probe leaves GLFW shut down, so it must be initialised again before a window is opened.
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
    // One last check, so a change that came with the final wait still counts.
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
    // OpenGL counts y from the bottom row up.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f};
}

bool Near(const PixelColour& actual, float r, float g, float b, float tolerance)
{
    // With a tolerance of 0.02 a channel may be off by 5 steps of 255 (0.0196) but not by 6
    // (0.0235).
    return std::fabs(actual.r - r) <= tolerance && std::fabs(actual.g - g) <= tolerance &&
           std::fabs(actual.b - b) <= tolerance;
}

std::string Describe(const PixelColour& colour)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b);
    return text;
}
