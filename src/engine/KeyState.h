#pragma once

// What Input keeps per virtual-key code.
namespace KeyState {
constexpr int Up = 0;
constexpr int Held = 1;
constexpr int Pressed = 2;
constexpr int Released = 3;
}  // namespace KeyState
