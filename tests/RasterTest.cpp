/*
 * Checks which pixels the raster functions light for lines, ellipses and polygons. The functions
 * draw nothing themselves: they hand single pixels or half-open spans x0 to x1 to a callback, and
 * the tests gather these into lists, sets or text masks. Lines are compared with a simple
 * step-by-step version, the other shapes with masks, symmetry and counts worked out beforehand.
 * Clip rectangles include their left and top edges and exclude the right and bottom ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Raster.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;
// Wide enough that clipping plays no part for the small shapes tested with it.
const TRect kBig{-1000, -1000, 1000, 1000};

// Keeps the pixels in the order they arrive, so a comparison also checks the drawing direction and
// finds repeats.
Pixels LinePixels(int x0, int y0, int x1, int y1, const TRect& clip = kBig)
{
    Pixels out;
    raster::Line(x0, y0, x1, y1, clip, [&](int32_t x, int32_t y) { out.emplace_back(x, y); });
    return out;
}

// The incremental rule, step by step, as a reference for the closed form.
Pixels IncrementalLine(int x0, int y0, int x1, int y1)
{
    Pixels out;
    // Plain int is enough for small coordinates only; a span from INT32_MIN to INT32_MAX would
    // overflow here.
    const int dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::abs(dx) > std::abs(dy);
    const int aMajor = xMajor ? std::abs(dx) : std::abs(dy), aMinor = xMajor ? std::abs(dy) : std::abs(dx);
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    // Sends ties to the smaller coordinate whichever way the line runs. From (0,0) to (4,1) the
    // error goes -2, 0, 2, so the row changes after column 2. From (4,1) to (0,0) it is 0 at
    // column 3, and the bias of 1 makes the row change there. Both runs put column 2 on row 0.
    const int bias = xMajor ? (dy < 0) : (dx < 0);
    int x = x0, y = y0, error = 2 * aMinor - aMajor;
    // The end point is left out, so a line of no length gives no pixels.
    for (int i = 0; i < aMajor; ++i) {
        out.emplace_back(x, y);
        if (error + bias > 0) {
            if (xMajor) y += sy;
            else x += sx;
            error += 2 * aMinor - 2 * aMajor;
        } else {
            error += 2 * aMinor;
        }
        if (xMajor) x += sx;
        else y += sy;
    }
    return out;
}

TEST(RasterLine, DocumentedExamples)
{
    struct Case {
        int x0, y0, x1, y1;
        Pixels pixels;
    };
    const Case cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {3, 3, 3, 3, {}},
        {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinePixels(c.x0, c.y0, c.x1, c.y1), c.pixels) << c.x0 << "," << c.y0;
}

TEST(RasterLine, ClosedFormAndClippingAgreeWithTheIncrementalRule)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    // Smaller than the range of the coordinates, so lines start inside, end inside, cross it or
    // miss it.
    const TRect clip{-7, -5, 13, 9};
    for (int n = 0; n < 20000; ++n) {
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        const Pixels reference = IncrementalLine(x0, y0, x1, y1);
        ASSERT_EQ(LinePixels(x0, y0, x1, y1), reference);
        Pixels clipped;
        for (const auto& p : reference)
            if (p.first >= clip.Left && p.first < clip.Right && p.second >= clip.Top && p.second < clip.Bottom)
                clipped.push_back(p);
        ASSERT_EQ(LinePixels(x0, y0, x1, y1, clip), clipped) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(RasterLine, EndPointsAcrossTheWhole32BitRange)
{
    const TRect clip{0, 0, 641, 641};
    // A diagonal through the plot from corner to corner of the 32-bit plane.
    const Pixels diagonal = LinePixels(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, clip);
    ASSERT_EQ(diagonal.size(), 641u);
    for (int i = 0; i < 641; ++i) EXPECT_EQ(diagonal[i], std::make_pair(i, i));

    // One row of rise over 2^32 - 1 columns: the step comes after the
    // halfway point, which lies at column 0 minus half a pixel.
    const Pixels shallow = LinePixels(INT32_MIN, 10, INT32_MAX, 11, clip);
    ASSERT_EQ(shallow.size(), 641u);
    // Column -1 is (2^31 - 1) / (2^32 - 1) of the way along, just under half, and still on row 10.
    // Column 0 is 2^31 / (2^32 - 1), just over half, so the whole visible part is on row 11.
    EXPECT_EQ(shallow.front(), std::make_pair(0, 11));
    EXPECT_EQ(shallow.back(), std::make_pair(640, 11));

    // Lines wholly outside, or passing by, light nothing.
    EXPECT_TRUE(LinePixels(INT32_MIN, -5, INT32_MAX, -5, clip).empty());
    EXPECT_TRUE(LinePixels(-2000000000, 2000000000, 2000000000, 1999999000, clip).empty());
}

std::vector<std::string> Mask(const TRect& box, bool filled)
{
    std::vector<std::string> rows(box.Bottom - box.Top, std::string(box.Right - box.Left, '.'));
    auto set = [&](int x, int y) { rows[y - box.Top][x - box.Left] = '#'; };
    // The interior alone does not make the full marker; the outline goes on top with the same
    // sign.
    if (filled)
        raster::EllipseInterior(box, kBig, [&](int32_t y, int32_t x0, int32_t x1) {
            for (int x = x0; x < x1; ++x) set(x, y);
        });
    raster::EllipseOutline(box, kBig, set);
    return rows;
}

TEST(RasterEllipse, MarkerMasks)
{
    struct Case {
        int r;
        std::vector<std::string> outline, filled;
    };
    const Case cases[] = {
        {2, {".###.", "#...#", "#...#", "#...#", ".###."}, {".###.", "#####", "#####", "#####", ".###."}},
        {3,
         {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
         {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
        {4,
         {"...###...", ".##...##.", ".#.....#.", "#.......#", "#.......#", "#.......#", ".#.....#.", ".##...##.",
          "...###..."},
         {"...###...", ".#######.", ".#######.", "#########", "#########", "#########", ".#######.", ".#######.",
          "...###..."}},
    };
    for (const auto& c : cases) {
        // A marker around pixel (10, 20): box (px - r, py - r, px + r + 1, py + r + 1).
        const TRect box{10 - c.r, 20 - c.r, 10 + c.r + 1, 20 + c.r + 1};
        EXPECT_EQ(Mask(box, false), c.outline) << "r=" << c.r;
        EXPECT_EQ(Mask(box, true), c.filled) << "r=" << c.r;
    }
}

TEST(RasterEllipse, EscapeCircle)
{
    const TRect box{64, 64, 577, 577};
    std::set<std::pair<int, int>> pixels;
    raster::EllipseOutline(box, {0, 0, 641, 641}, [&](int32_t x, int32_t y) {
        // The set would swallow a repeated pixel silently, so the result of the insertion is
        // checked.
        EXPECT_TRUE(pixels.emplace(x, y).second) << "pixel twice";
    });
    // One pixel per column or row in each of eight octants: 256 / sqrt(2) is about 181, and 8 *
    // 181 = 1448.
    EXPECT_EQ(pixels.size(), 1448u);
    int rowMin = 1000, rowMax = -1;
    for (const auto& [x, y] : pixels) {
        EXPECT_TRUE(pixels.count({640 - x, y}) && pixels.count({x, 640 - y}) && pixels.count({y, x}))
            << x << "," << y;
        EXPECT_TRUE(x >= 64 && x <= 576 && y >= 64 && y <= 576);
        if (y == 64) rowMin = std::min(rowMin, x), rowMax = std::max(rowMax, x);
    }
    // The circle has dropped 0.44 of a pixel 15 columns from the centre and just over 0.50 at 16,
    // so the top row spans 320 - 15 to 320 + 15.
    EXPECT_EQ(rowMin, 305);
    EXPECT_EQ(rowMax, 335);
    EXPECT_TRUE(pixels.count({64, 320}) && pixels.count({576, 320}) && pixels.count({320, 64}) &&
                pixels.count({320, 576}));
}

TEST(RasterEllipse, HugeAndClippedBoxesStayWithinTheClip)
{
    const TRect clip{0, 0, 641, 641};
    int count = 0;
    raster::EllipseOutline({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, clip, [&](int32_t x, int32_t y) {
        ++count;
        EXPECT_TRUE(x >= 0 && x < 641 && y >= 0 && y < 641);
    });
    EXPECT_EQ(count, 0);  // the plot lies deep inside that ellipse
    raster::EllipseInterior({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, clip,
                            [&](int32_t, int32_t x0, int32_t x1) { count += x1 - x0; });
    // Holds only because the outline added nothing to the count before.
    EXPECT_EQ(count, 641 * 641);

    // The part of a marker that overlaps the plot's corner.
    std::set<std::pair<int, int>> corner;
    raster::EllipseOutline({-2, -2, 3, 3}, clip, [&](int32_t x, int32_t y) { corner.emplace(x, y); });
    // This is the radius 2 marker around (0, 0); only its lower right quarter has coordinates of 0
    // or more.
    EXPECT_EQ(corner, (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 0}, {2, 1}}));
}

TEST(RasterPolygon, ArrowHeadInteriorAndEdges)
{
    std::set<std::pair<int, int>> covered;
    const std::vector<TPoint> head{{640, 320}, {628, 316}, {628, 324}};
    raster::PolygonInterior(head, {0, 0, 641, 641}, [&](int32_t y, int32_t x0, int32_t x1) {
        for (int x = x0; x < x1; ++x) covered.emplace(x, y);
    });
    // Each edge leaves out its end point, which the next edge draws as its start; the modulo
    // closes the shape.
    for (size_t i = 0; i < head.size(); ++i) {
        const TPoint a = head[i], b = head[(i + 1) % head.size()];
        raster::Line(a.X, a.Y, b.X, b.Y, {0, 0, 641, 641}, [&](int32_t x, int32_t y) { covered.emplace(x, y); });
    }
    std::set<std::pair<int, int>> expected;
    auto columns = [&](int x0, int x1, int y0, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) expected.emplace(x, y);
    };
    // The slanted edges move 4 rows in 12 columns. Rounding thirds to the nearest row puts the
    // steps at columns 630, 633, 636 and 639.
    columns(628, 629, 316, 324);
    columns(630, 632, 317, 323);
    columns(633, 635, 318, 322);
    columns(636, 638, 319, 321);
    columns(639, 640, 320, 320);
    EXPECT_EQ(covered, expected);
}

TEST(RasterPolygon, AlternateRuleLeavesTheOverlapOfASelfCrossingShapeEmpty)
{
    // Two overlapping squares drawn as one outline: the doubly covered middle is out.
    const std::vector<TPoint> shape{{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {6, 2}, {6, 6}, {0, 6}, {0, 0}};
    std::set<std::pair<int, int>> covered;
    raster::PolygonInterior(shape, kBig, [&](int32_t y, int32_t x0, int32_t x1) {
        for (int x = x0; x < x1; ++x) covered.emplace(x, y);
    });
    // Going right from (1, 1) crosses one edge, x = 4, so the point is inside. From (3, 3) it
    // crosses x = 4 and x = 6, an even number, so the point is outside.
    EXPECT_TRUE(covered.count({1, 1}));
    EXPECT_FALSE(covered.count({3, 3}));
    EXPECT_TRUE(covered.count({5, 5}));
    EXPECT_FALSE(covered.count({6, 5}));  // right edge out
    EXPECT_FALSE(covered.count({1, 6}));  // bottom edge out
}

}  // namespace
