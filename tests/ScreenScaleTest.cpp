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

// What the page showed in viewports of every kind (CSS size, pixel ratio)
// before the form description chose its arrangements itself, recorded from
// the rule of the time: the program's controls' areas upright 290 x 248,
// sideways 224 x 292; margins 8 CSS pixels round the window, 4 round a
// compact form and between its plot and controls. In device pixels: where
// the form stands in the room, its size, the plot's place and side and the
// controls' area's place and size.
struct Shown {
    const char* viewport;
    double width, height, ratio;
    const char* arrangement;
    int windowScale, left, top;
    int formWidth = 0, formHeight = 0, plotLeft = 0, plotTop = 0, plotSide = 0;
    int controlsLeft = 0, controlsTop = 0, controlsWidth = 0, controlsHeight = 0;
};
const Shown kShown[] = {
        {"desktop at 100 %", 1280, 800, 1, "window", 1, 8, 8},
        {"desktop at 200 %", 1280, 800, 2, "window", 2, 16, 16},
        {"full HD", 1920, 1080, 1, "window", 1, 8, 8},
        {"laptop", 1366, 768, 1, "window", 1, 8, 8},
        {"window at 150 %", 1400, 1000, 1.5, "window", 2, 12, 12},
        {"window, exactly the window with margins", 900, 658, 1, "window", 1, 8, 8},
        {"window just too low", 900, 657, 1, "sideways", 0, 15, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
        {"window just too narrow", 899, 658, 1, "sideways", 0, 15, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
        {"window at 3", 900, 658, 3, "window", 3, 24, 24},
        {"controls just beside the smallest plot", 877, 650, 1, "sideways", 0, 4, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
        {"controls one pixel short of beside it", 876, 650, 1, "upright", 0, 117, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"narrow window", 700, 400, 1, "upright", 0, 29, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"narrow, low window", 600, 400, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"Chromebook", 1366, 600, 1, "sideways", 0, 248, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
        {"Chromebook snapped", 683, 600, 1, "upright", 0, 21, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"Chromebook at 125 %", 1280, 610, 1.25, "sideways", 0, 337, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
        {"Chromebook at 125 % snapped", 640, 610, 1.25, "upright", 0, 79, 5, 641, 956, 0, 0, 641, 139, 646, 363, 310},
        {"laptop at 125 %", 1536, 730, 1.25, "sideways", 0, 497, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
        {"laptop at 125 % snapped", 768, 730, 1.25, "sideways", 0, 17, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
        {"large screen at 125 %", 2560, 1040, 1.25, "sideways", 0, 816, 5, 1567, 1282, 285, 0, 1282, 0, 0, 280, 365},
        {"phone upright", 390, 664, 3, "upright", 0, 12, 12, 1146, 1902, 0, 0, 1146, 138, 1158, 870, 744},
        {"phone on its side", 844, 340, 3, "sideways", 0, 426, 12, 1680, 996, 684, 0, 996, 0, 0, 672, 876},
        {"phone turned", 664, 390, 3, "sideways", 0, 81, 12, 1830, 1146, 684, 0, 1146, 0, 0, 672, 876},
        {"phone on its side turned", 340, 844, 3, "upright", 0, 12, 12, 996, 1752, 0, 0, 996, 63, 1008, 870, 744},
        {"large phone", 414, 896, 3, "upright", 0, 12, 12, 1218, 1974, 0, 0, 1218, 174, 1230, 870, 744},
        {"large phone on its side", 896, 414, 3, "sideways", 0, 393, 12, 1902, 1218, 684, 0, 1218, 0, 0, 672, 876},
        {"small phone", 360, 640, 2, "upright", 0, 8, 8, 704, 1208, 0, 0, 704, 62, 712, 580, 496},
        {"small phone on its side", 640, 360, 2, "sideways", 0, 60, 8, 1160, 704, 456, 0, 704, 0, 0, 448, 584},
        {"older phone", 375, 667, 2, "upright", 0, 8, 8, 734, 1238, 0, 0, 734, 77, 742, 580, 496},
        {"older phone on its side", 667, 375, 2, "sideways", 0, 72, 8, 1190, 734, 456, 0, 734, 0, 0, 448, 584},
        {"old phone", 320, 568, 2, "upright", 0, 8, 8, 641, 1145, 0, 0, 641, 30, 649, 580, 496},
        {"old phone on its side", 568, 320, 2, "sideways", 0, 19, 8, 1097, 641, 456, 0, 641, 0, 0, 448, 584},
        {"large Android phone", 412, 915, 2.625, "upright", 0, 11, 11, 1059, 1721, 0, 0, 1059, 148, 1070, 762, 651},
        {"large Android phone on its side", 915, 412, 2.625, "sideways", 0, 371, 11, 1658, 1059, 599, 0, 1059, 0, 0, 588, 767},
        {"Android phone", 393, 851, 2.625, "upright", 0, 11, 11, 1009, 1671, 0, 0, 1009, 123, 1020, 762, 651},
        {"Android phone on its side", 851, 393, 2.625, "sideways", 0, 312, 11, 1608, 1009, 599, 0, 1009, 0, 0, 588, 767},
        {"tablet upright", 768, 960, 2, "upright", 0, 68, 8, 1400, 1904, 0, 0, 1400, 410, 1408, 580, 496},
        {"tablet turned", 960, 768, 2, "window", 2, 16, 16},
        {"tablet on its side", 1024, 704, 2, "window", 2, 16, 16},
        {"tablet on its side turned", 704, 1024, 2, "upright", 0, 8, 8, 1392, 1896, 0, 0, 1392, 406, 1400, 580, 496},
        {"iPad", 768, 1024, 2, "upright", 0, 8, 8, 1520, 2024, 0, 0, 1520, 470, 1528, 580, 496},
        {"iPad on its side", 1024, 768, 2, "window", 2, 16, 16},
        {"tablet 5-7", 834, 1194, 2, "upright", 0, 8, 8, 1652, 2156, 0, 0, 1652, 536, 1660, 580, 496},
        {"tablet 5-7 on its side", 1194, 834, 2, "window", 2, 16, 16},
        {"Android tablet upright", 800, 1184, 1.5, "upright", 0, 279, 6, 641, 1019, 0, 0, 641, 103, 647, 435, 372},
        {"Android tablet on its side", 1184, 800, 1.5, "sideways", 0, 396, 6, 983, 641, 342, 0, 641, 0, 0, 336, 438},
        {"tablet at 1", 800, 1280, 1, "upright", 0, 79, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"tablet at 1 on its side", 1280, 800, 1, "window", 1, 8, 8},
        {"tablet at 2.625", 600, 960, 2.625, "upright", 0, 11, 11, 1553, 2215, 0, 0, 1553, 395, 1564, 762, 651},
        {"tablet at 2.625 on its side", 960, 600, 2.625, "sideways", 0, 184, 11, 2152, 1553, 599, 0, 1553, 0, 0, 588, 767},
        {"square at 1", 1000, 1000, 1, "window", 1, 8, 8},
        {"square at 2", 500, 500, 2, "upright", 0, 179, 8, 641, 1145, 0, 0, 641, 30, 649, 580, 496},
        {"square at 2.625", 700, 700, 2.625, "upright", 0, 342, 11, 1153, 1815, 0, 0, 1153, 195, 1164, 762, 651},
        {"square at 3", 900, 900, 3, "window", 3, 24, 24},
        {"square, the plot's side", 649, 649, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"tiny", 100, 100, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"tiny at 3", 100, 100, 3, "upright", 0, 12, 12, 870, 1397, 114, 0, 641, 0, 653, 870, 744},
        {"tall strip", 200, 1000, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
        {"wide strip", 1000, 200, 1, "sideways", 0, 65, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
        {"wide strip at 2", 1000, 200, 2, "sideways", 0, 451, 8, 1097, 641, 456, 0, 641, 0, 0, 448, 584},
        {"beside at 3, just", 450, 300, 3, "sideways", 0, 12, 12, 1326, 876, 684, 0, 642, 0, 0, 672, 876},
        {"beside at 3, one short", 449, 300, 3, "upright", 0, 238, 12, 870, 1397, 114, 0, 641, 0, 653, 870, 744},
        {"beside at 2.625", 600, 400, 2.625, "sideways", 0, 11, 11, 1553, 954, 599, 0, 954, 0, 0, 588, 767},
        {"ratio 2, twice 2:1", 1300, 650, 2, "sideways", 0, 430, 8, 1740, 1284, 456, 0, 1284, 0, 0, 448, 584},
        {"ratio 3, 3:1", 1200, 400, 3, "sideways", 0, 870, 12, 1860, 1176, 684, 0, 1176, 0, 0, 672, 876},
        {"ratio 1, 2.625:1", 1050, 400, 1, "sideways", 0, 90, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
};

int DevicePixels(double css, double ratio) { return static_cast<int>(css * ratio + 1e-6); }

TEST(ScreenScale, ThePageKeepsTheWindowWhereItFitsAtWholeDevicePixelsElseArrangesByShape)
{
    for (const Shown& c : kShown) {
        const PageArrangement page = ArrangeForViewport(
            {c.ratio, DevicePixels(c.width, c.ratio), DevicePixels(c.height, c.ratio),
             static_cast<int>(std::round(8 * c.ratio)), static_cast<int>(std::round(4 * c.ratio)), 884, 642, 641,
             290, 248, 224, 292});
        const char* arrangement = page.arrangement == Arrangement::Window    ? "window"
                                  : page.arrangement == Arrangement::Upright ? "upright"
                                                                             : "sideways";
        EXPECT_STREQ(arrangement, c.arrangement) << c.viewport;
        if (page.arrangement == Arrangement::Window) {
            EXPECT_EQ(page.windowScale, c.windowScale) << c.viewport;
            continue;
        }
        EXPECT_EQ(page.plotSide, c.plotSide) << c.viewport;
        EXPECT_EQ(page.controlsWidth, c.controlsWidth) << c.viewport;
        EXPECT_EQ(page.controlsHeight, c.controlsHeight) << c.viewport;
    }
}

}  // namespace
