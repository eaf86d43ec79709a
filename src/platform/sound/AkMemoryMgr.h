#pragma once

#include "AkTypes.h"

// Start-up record of the memory manager. Our engine allocates through the C++
// runtime; the limit only bounds what a single bank or media file may take.
struct AkMemSettings {
    AkUInt64 maxFileBytes = 0;  // set by GetDefaultSettings
};

namespace AK::MemoryMgr {

void GetDefaultSettings(AkMemSettings& settings);
AKRESULT Init(AkMemSettings* settings);
bool IsInitialized();
void Term();

}  // namespace AK::MemoryMgr
