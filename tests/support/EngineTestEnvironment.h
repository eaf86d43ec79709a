#pragma once

// Include in exactly one file of every test program that starts the engine.
// It runs before main() and makes such programs independent of the machine:
// - the sound engine's output goes to OpenAL Soft's null backend, so no test
//   probes real sound servers (whose helper threads outlive the program and
//   upset the leak checker's thread scan);
// - Mesa's software GL driver keeps a few allocations for the life of the
//   process and the window library unloads it at shutdown, after which the
//   leak checker cannot tell those allocations from ours. Keeping the two
//   driver modules loaded lets them be named and excused below, while every
//   leak of our own code is still reported.
// Headless, or without Mesa, the module loads simply fail and change nothing.
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace engine_test_environment {
struct Setup {
    Setup()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        for (const char* module : {"libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(module, RTLD_NOW | RTLD_NODELETE);
        }
    }
};
inline const Setup setup;
}  // namespace engine_test_environment

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglapi.so\nleak:swrast_dri.so\n";
}
