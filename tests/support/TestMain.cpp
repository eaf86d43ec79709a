#include <gtest/gtest.h>

#include "PlatformInput.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests drive input by injection; the shared display's own events (other
    // tests' windows taking the focus or passing under the pointer) would
    // race with it. Tests of the real events switch them back on.
    PlatformInput::Get().SetWindowEventsIgnored(true);
    return RUN_ALL_TESTS();
}
