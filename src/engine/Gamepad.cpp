/*
 * Keeps to one of four user slots until reading it fails, and turns the raw pad state into stick
 * angles plus stick magnitudes and triggers scaled to 0..1.
 */
#include "Gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

// Magnitude beyond the dead zone scaled to 0..1, and the stick's angle.
void Stick(float x, float y, float deadZone, float& magnitude, float& angle)
{
    const float m = static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    if (m > deadZone) {
        // A diagonal push can exceed 32767, so the clamp keeps the result at most 1. With a dead
        // zone of 7849, a length of 20308 gives 12459 / 24918 = 0.5.
        magnitude = (std::min(m, 32767.0f) - deadZone) / (32767.0f - deadZone);
        angle = std::atan2(y / m, x / m);
    } else {
        magnitude = 0.0f;
        angle = std::atan2(0.0f, 0.0f);
    }
}

}  // namespace

void Gamepad::Update(float)
{
    if (controllerIndex == -1) {
        for (platform::DWORD user = 0; user < 4; ++user) {
            platform::XINPUT_STATE probe;
            if (platform::XInputGetState(user, &probe) == platform::ERROR_SUCCESS) {
                controllerIndex = static_cast<int>(user);
                break;
            }
        }
        // With no pad found, the derived values stay as they were.
        if (controllerIndex == -1) {
            return;
        }
    }
    if (platform::XInputGetState(static_cast<platform::DWORD>(controllerIndex), &padState) !=
        platform::ERROR_SUCCESS) {
        controllerIndex = -1;  // unplugged: search again next frame
    }
    const platform::XINPUT_GAMEPAD& pad = padState.Gamepad;
    Stick(pad.sThumbRX, pad.sThumbRY, kRightDeadZone, rightMagnitude, rightAngle);
    Stick(pad.sThumbLX, pad.sThumbLY, kLeftDeadZone, leftMagnitude, leftAngle);
    rightTrigger = pad.bRightTrigger / 255.0f;
    leftTrigger = pad.bLeftTrigger / 255.0f;
}
