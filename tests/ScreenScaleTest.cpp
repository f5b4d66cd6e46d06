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

// The page in the viewports of the devices students carry (CSS size, pixel
// ratio), with the program's controls' areas: upright 290 x 248, sideways
// 224 x 292; margins 8 CSS pixels round the window, 4 round a compact form.
TEST(ScreenScale, ThePageKeepsTheWindowWhereItFitsAtWholeDevicePixelsElseArrangesByShape)
{
    struct Case {
        const char* device;
        double width, height, ratio;
        Arrangement arrangement;
        int windowScale, plotSide;  // device pixels per form pixel; the plot's side in device pixels
    };
    const Case cases[] = {
        {"desktop at 100 %", 1280, 800, 1, Arrangement::Window, 1, 0},
        {"desktop at 200 %", 1280, 800, 2, Arrangement::Window, 2, 0},
        {"tablet on its side", 1024, 704, 2, Arrangement::Window, 2, 0},
        {"window at 150 %", 1400, 1000, 1.5, Arrangement::Window, 2, 0},
        // One CSS pixel short of the window's height with its margins.
        {"window just too low", 900, 657, 1, Arrangement::Sideways, 0, 641},
        {"phone upright", 390, 664, 3, Arrangement::Upright, 0, 1146},
        {"phone on its side", 844, 340, 3, Arrangement::Sideways, 0, 996},
        {"small phone", 360, 640, 2, Arrangement::Upright, 0, 704},
        {"small phone on its side", 640, 360, 2, Arrangement::Sideways, 0, 704},
        // The height left under the plot is the controls'.
        {"tablet upright", 768, 960, 2, Arrangement::Upright, 0, 1400},
        // Below 2 device pixels per CSS pixel, whole blocks only.
        {"Android tablet upright", 800, 1184, 1.5, Arrangement::Upright, 0, 641},
        {"laptop at 125 %", 1536, 730, 1.25, Arrangement::Sideways, 0, 641},
        // 4 device pixels short of the window's height at 2.
        {"large screen at 125 %", 2560, 1040, 1.25, Arrangement::Sideways, 0, 1282},
        // Lower than the plot: it keeps its size and the page scrolls.
        {"Chromebook", 1366, 600, 1, Arrangement::Sideways, 0, 641},
        {"old phone on its side", 568, 320, 2, Arrangement::Sideways, 0, 641},
        // The controls do not fit beside the smallest plot: upright, scrolled.
        {"narrow window", 700, 400, 1, Arrangement::Upright, 0, 641},
        {"older phone", 375, 667, 2, Arrangement::Upright, 0, 734},
    };
    for (const Case& c : cases) {
        const auto device = [&](double css) { return static_cast<int>(css * c.ratio); };
        const PageArrangement page = ArrangeForViewport({c.ratio, device(c.width), device(c.height),
                                                         static_cast<int>(std::round(8 * c.ratio)),
                                                         static_cast<int>(std::round(4 * c.ratio)), 884, 642, 641,
                                                         290, 248, 224, 292});
        EXPECT_EQ(page.arrangement, c.arrangement) << c.device;
        if (c.arrangement == Arrangement::Window) EXPECT_EQ(page.windowScale, c.windowScale) << c.device;
        else EXPECT_EQ(page.plotSide, c.plotSide) << c.device;
    }
}

}  // namespace
