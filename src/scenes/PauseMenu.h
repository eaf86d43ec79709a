#pragma once

#include <memory>

#include "ISystem.h"

struct GLFWwindow;

// The pause menu. Not built yet: it never pauses.
class PauseMenu : public ISystem {
public:
    static PauseMenu* GetInstance();

    void Init() override {}
    void Update(float) override {}
    void Draw() override {}
    // Deletes the pause menu.
    void Shutdown() override;

    bool paused = false;

private:
    PauseMenu() : ISystem(SystemType::PauseMenu) {}
    friend struct std::default_delete<PauseMenu>;
};

// The window-focus handler the graphics system registers with the window.
void OnWindowFocus(GLFWwindow* window, int focused);
