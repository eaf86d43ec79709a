/*
 * Passes the query to ReadPad, which checks index and pointer.
 */
#include "XInput.h"

#include "PlatformInput.h"

namespace platform {

DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state)
{
    return PlatformInput::Get().ReadPad(userIndex, state);
}

}  // namespace platform
