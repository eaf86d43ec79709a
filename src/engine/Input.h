#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ISystem.h"
#include "Vec2.h"
#include "WinUser.h"

// Written by the window-focus handler; while false the keyboard is not polled.
extern bool WindowHasFocus;

// Per-frame keyboard snapshot as KeyStates, and the mouse in client pixels.
class Input : public ISystem {
public:
    Input() : ISystem(SystemType::Input) {}

    void Init() override;
    void Update(float dt) override;
    void Draw() override {}
    void Shutdown() override;

    // The KeyState of a virtual-key code; 0 for a code never polled.
    int GetKey(int virtualKey) const;

    std::array<std::uint8_t, 256> keys{};
    std::array<std::uint8_t, 256> previousKeys{};
    std::unique_ptr<platform::POINT> mousePoint;
    Vec2 mousePosition;
    std::unordered_map<int, int> keyStates;
};
