// Test main for the numeric core: the floating-point unit is set up as the
// program sets it up at start (a new Windows thread computes with a 53-bit
// significand, for one).
#include <gtest/gtest.h>

#include <cstdio>

#include "Extended.h"

int main(int argc, char** argv)
{
    if (EnsureExtendedEnvironment()) std::printf("The floating-point unit was not set up for extended precision; now it is.\n");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
