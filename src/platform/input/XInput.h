#pragma once

#include <cstdint>

// Our stand-in for XInput's state query, backed by GLFW's gamepad API.
namespace platform {

using DWORD = std::uint32_t;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;

struct XINPUT_GAMEPAD {
    std::uint16_t wButtons = 0;
    std::uint8_t bLeftTrigger = 0;
    std::uint8_t bRightTrigger = 0;
    std::int16_t sThumbLX = 0;
    std::int16_t sThumbLY = 0;
    std::int16_t sThumbRX = 0;
    std::int16_t sThumbRY = 0;
};

struct XINPUT_STATE {
    DWORD dwPacketNumber = 0;
    XINPUT_GAMEPAD Gamepad;
};

// Controllers 0 to 3; ERROR_DEVICE_NOT_CONNECTED when there is none.
DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state);

}  // namespace platform
