#pragma once

// Include in exactly one file of a test program that starts the engine with a
// window. Mesa's software GL driver keeps a few allocations for the life of
// the process, and the window library unloads it at shutdown, so the leak
// checker can no longer tell them from ours. Keeping the two driver modules
// loaded lets their allocations be named and excused, while every leak of
// our own code is still reported. Without Mesa (or headless) this does nothing.
#include <dlfcn.h>

#include <initializer_list>

namespace gl_driver_leak_guard {
struct KeepDriversLoaded {
    KeepDriversLoaded()
    {
        for (const char* module : {"libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(module, RTLD_NOW | RTLD_NODELETE);
        }
    }
};
inline const KeepDriversLoaded keepDriversLoaded;
}  // namespace gl_driver_leak_guard

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglapi.so\nleak:swrast_dri.so\n";
}
