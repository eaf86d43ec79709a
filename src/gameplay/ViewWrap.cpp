/*
 * Derives the wrap band from the current camera and framebuffer.
 */
#include "ViewWrap.h"

#include "GraphicsSystem.h"

std::optional<WrapBand> CurrentWrapBand()
{
    const GraphicsSystem* graphics = GraphicsSystem::GetInstance();
    const int width = graphics->FramebufferWidth();
    if (!graphics->camera || width <= 0) {
        return std::nullopt;
    }
    const float cameraX = graphics->camera->position.x;
    // Divided as a float, so a width of 1281 gives 640.5.
    const float half = static_cast<float>(width) / 2.0f;
    return WrapBand{cameraX - half, cameraX + half};
}
