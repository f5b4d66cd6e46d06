#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScreenScale.h"

namespace {

// The window of 884 x 642 with room for a 16 x 48 frame on screens of
// various sizes and desktop factors.
TEST(ScreenScale, RoundsTheDesktopFactorAndLowersItUntilTheWindowFits)
{
    struct Case {
        double factor;
        int availableWidth, availableHeight;
        int scale;
    };
    const Case cases[] = {
        {1.0, 1920, 1080, 1},
        {1.25, 2560, 1600, 1},
        {144.0 / 96.0, 2560, 1600, 2},   // 150 %: halves round up
        {144.0 / 96.0, 1920, 1080, 1},   // the doubled window would run off the screen
        {2.0, 3840, 2160, 2},
        {2.5, 3840, 2160, 3},
        {3.0, 2560, 1600, 2},            // 3 x 690 rows do not fit
        {3.0, 2700, 2070, 3},            // exactly the room it needs
        {3.0, 2700, 2069, 2},            // one row short
        {3.0, 2699, 2070, 2},            // one column short
        {4.0, 1366, 768, 1},             // never below 1, even where 1 does not fit
        {1.0, 800, 600, 1},
        {0.5, 1920, 1080, 1},
        {0.0, 1920, 1080, 1},
        {-2.0, 1920, 1080, 1},
        {1e300, 1 << 30, 1 << 30, 64},   // the largest factor taken
        {std::numeric_limits<double>::infinity(), 3840, 2160, 3},
        {std::nan(""), 3840, 2160, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeScaleToFit({c.factor, 884, 642, 16, 48, c.availableWidth, c.availableHeight}), c.scale)
            << c.factor << " on " << c.availableWidth << " x " << c.availableHeight;
}

}  // namespace
