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

void PauseMenu::Init() {}

void PauseMenu::Update(float) {}

void PauseMenu::Shutdown()
{
    Engine::GetInstance()->ReleaseSystem(this);
    instance.reset();
}

void PauseMenu::Pause() {}

void PauseMenu::Resume() {}

void PauseMenu::BeforeSceneSwitch() {}

void PauseMenu::AfterSceneInit() {}

void OnWindowFocus(GLFWwindow*, int)
{
    // Filled in with the pause menu: mute, input polling and the pause on focus changes.
}
