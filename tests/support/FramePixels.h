#pragma once

#include <string>
#include <vector>

class GraphicsSystem;

// A frame read back from the default framebuffer, rows bottom-up as GL gives them.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    void Pixel(int x, int y, int& r, int& g, int& b) const;
};

// Draws the current state once more and reads it: the loop has already
// swapped its own frame away, and the same state gives the same picture.
FramePixels ReadFrame(GraphicsSystem& graphics);
// Writes the frame as a PNG, top row first.
void WriteScreenshot(const FramePixels& frame, const std::string& path);
