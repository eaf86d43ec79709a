#pragma once

// Ids of the engine systems; 5 is unused.
enum class SystemType : int {
    GraphicsSystem = 0,
    GameObjectManager = 1,
    Input = 2,
    Gamepad = 3,
    SceneManager = 4,
    AudioSystem = 6,
    PauseMenu = 7,
};
