#include <gtest/gtest.h>

#include "GraphicsSystem.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests run side by side on one X display, where each new window takes
    // the focus from the others: a level would pause and stop reading keys
    // for good. Focus tests turn this back on, on a display of their own.
    GraphicsSystem::HeedWindowFocus(false);
    return RUN_ALL_TESTS();
}
