#include "PauseMenu.h"

#include "Engine.h"

namespace {
std::unique_ptr<PauseMenu> instance;
}

PauseMenu* PauseMenu::GetInstance()
{
    if (!instance) {
        instance.reset(new PauseMenu());
    }
    return instance.get();
}

void PauseMenu::Shutdown()
{
    Engine::GetInstance()->ReleaseSystem(this);
    instance.reset();
}

void OnWindowFocus(GLFWwindow*, int)
{
    // Filled in with the pause menu: mute, input polling and the pause on focus changes.
}
