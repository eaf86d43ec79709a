/*
 * Reads the default framebuffer into tightly packed RGBA bytes and saves them as a PNG. The bytes
 * keep GL's bottom-up row order, which Pixel indexes directly; the flip to top-down happens only
 * when a screenshot is written.
 */
#include "FramePixels.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <cstddef>
#include <cstdint>

#include "GraphicsSystem.h"
#include "PngWriter.h"

void FramePixels::Pixel(int x, int y, int& r, int& g, int& b) const
{
    // Four bytes per pixel: at width 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. Both
    // coordinates must lie inside the frame.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    r = rgba[i];
    g = rgba[i + 1];
    b = rgba[i + 2];
}

FramePixels ReadFrame(GraphicsSystem& graphics)
{
    graphics.DrawFrame();
    glFinish();
    FramePixels frame;
    glfwGetFramebufferSize(graphics.window, &frame.width, &frame.height);
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    return frame;
}

void WriteScreenshot(const FramePixels& frame, const std::string& path)
{
    std::vector<Rgba> pixels(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            // In a frame 600 rows high, output row 0 takes GL row 599. Alpha is written as 255
            // whatever the framebuffer held.
            frame.Pixel(x, frame.height - 1 - y, r, g, b);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)] =
                Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        }
    }
    WritePng(path, frame.width, frame.height, pixels);
}
