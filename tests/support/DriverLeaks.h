#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The GL driver under software rendering keeps allocations it never frees
// (at start-up and when it compiles shader variants at the first draws) and
// unloads itself before the leak check, so they cannot be suppressed by
// module. Window tests hold this while a window exists; the code they drive
// is leak-checked by the windowless tests.
class DriverLeaksIgnored {
public:
    DriverLeaksIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverLeaksIgnored()
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};
