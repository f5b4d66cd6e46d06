// Every drawing verb at the ends of the 32-bit coordinate range: the pixels
// that land on a small clipped surface follow the pixel rules, nothing changes
// outside the clip, and every change lies inside the reported damage. The
// expected pixels come from closed forms of the rules, pixel by pixel, not
// from the rasterizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DrawingWatch.h"
#include "TCanvas.h"

namespace {

using int128 = __int128;
using Pixel = std::pair<int, int>;

constexpr int kWidth = 24, kHeight = 20;
const TRect kClip{3, 2, 21, 17};
const std::vector<int32_t> kValues{INT32_MIN, INT32_MIN + 1, -1, 0, 10, kWidth, INT32_MAX - 1, INT32_MAX};

constexpr TColor kPen = clRed, kBrush = clBlue;

bool InClip(int64_t x, int64_t y) { return x >= kClip.Left && x < kClip.Right && y >= kClip.Top && y < kClip.Bottom; }

int64_t FloorDiv(int128 a, int128 b)
{
    int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int64_t>(q);
}

// The pen's pixels of a line from (x0, y0) to (x1, y1), end pixel excluded,
// column by column (row by row on steep lines): at step i the pixel nearest
// the ideal line, a tie going to the smaller row (column); a wide pen adds
// its cross-section across the line.
void AddLine(std::map<Pixel, TColor>& out, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int64_t width)
{
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    const int64_t a = std::llabs(dMinor), b = std::llabs(dMajor);
    const int64_t before = (width - 1) / 2, after = width - 1 - before;
    const int64_t lo = xMajor ? kClip.Left : kClip.Top, hi = xMajor ? kClip.Right : kClip.Bottom;
    for (int64_t major = lo; major < hi; ++major) {
        const int64_t i = dMajor > 0 ? major - major0 : major0 - major;
        if (i < 0 || i >= b) continue;
        // t = i a / b to the nearest integer; half down when the minor
        // coordinate grows, half up (towards smaller coordinates) otherwise.
        const int64_t m = dMinor >= 0 ? -FloorDiv(-(int128{2} * i * a - b), int128{2} * b)
                                      : FloorDiv(int128{2} * i * a + b, int128{2} * b);
        const int64_t minor = dMinor >= 0 ? minor0 + m : minor0 - m;
        for (int64_t k = std::max<int64_t>(minor - before, -1); k <= std::min<int64_t>(minor + after, 100); ++k) {
            const int64_t x = xMajor ? major : k, y = xMajor ? k : major;
            if (InClip(x, y)) out[{int(x), int(y)}] = kPen;
        }
    }
}

// Alternate rule with pixel centres on integer points: an edge counts on the
// rows it spans, top row in, bottom row out, when it crosses the row at or
// left of the pixel.
bool InsidePolygon(const std::vector<TPoint>& points, int64_t x, int64_t y)
{
    bool inside = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[(i + 1) % points.size()];
        if (p.Y == q.Y || y < std::min(p.Y, q.Y) || y >= std::max(p.Y, q.Y)) continue;
        // Crossing at p.X + (y - p.Y)(q.X - p.X)/(q.Y - p.Y) <= x, without dividing.
        const int128 lhs = int128{y - p.Y} * (int64_t{q.X} - p.X);
        const int128 rhs = int128{x - p.X} * (int64_t{q.Y} - p.Y);
        if (q.Y > p.Y ? lhs <= rhs : lhs >= rhs) inside = !inside;
    }
    return inside;
}

std::string Show(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + ", " +
           std::to_string(d) + ")";
}

class ExtremeCoordinates : public ::testing::Test {
protected:
    ExtremeCoordinates() : canvas(kWidth, kHeight), watch(canvas) { canvas.SetClipRect(kClip); }

    // A white surface, red pen, solid blue brush; watching from here.
    void Fresh(int penWidth = 1)
    {
        canvas.Brush.SetColor(clWhite);
        canvas.Brush.SetStyle(bsSolid);
        canvas.FillRect(kClip);
        canvas.Pen.Color = kPen;
        canvas.Pen.Width = penWidth;
        canvas.Brush.SetColor(kBrush);
        watch.Begin();
    }

    // The invariants, then the colour of every pixel that has an expectation;
    // pixels in `unsure` may be either way.
    void Check(const std::string& what, const std::map<Pixel, TColor>& expected,
               const std::vector<Pixel>& unsure = {})
    {
        const std::string broken = watch.Violations();
        ASSERT_TRUE(broken.empty()) << what << ": " << broken;
        std::map<Pixel, bool> skip;
        for (const Pixel& p : unsure) skip[p] = true;
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (skip.count({x, y})) continue;
                const auto it = expected.find({x, y});
                const uint32_t want = ToPixel(it == expected.end() ? clWhite : it->second);
                if (canvas.Pixel(x, y) != want && mismatches++ < 3)
                    ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex
                                  << canvas.Pixel(x, y) << " not " << want;
            }
        ASSERT_EQ(mismatches, 0) << what;
    }

    TCanvas canvas;
    DrawingWatch watch;
};

TEST(Wrap32, KeepsTheLowBitsOfEverySumAndDifference)
{
    struct Case {
        int32_t got, want;
    } cases[] = {
        {Wrap32(2560000320LL), -1734966976},
        {Wrap32(1280000320LL), 1280000320},
        {Wrap32(-1), -1},
        {Wrap32(INT32_MAX) + 1, INT32_MIN},
        {Wrap32(INT32_MIN) - 1, INT32_MAX},
        {Wrap32(INT32_MAX) + 3 + 1, INT32_MIN + 3},
        {Wrap32(INT32_MIN) - INT32_MIN, 0},
        {Wrap32(0) - INT32_MIN, INT32_MIN},
        {5 - Wrap32(INT32_MIN), INT32_MIN + 5},
        {Wrap32(INT32_MAX) + INT32_MAX, -2},
        {Wrap32(UINT64_MAX), -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(ExtremeCoordinates, LinesOfEveryWidth)
{
    for (const int64_t width : {int64_t{1}, int64_t{3}, int64_t{INT32_MAX}})
        for (int32_t x0 : kValues)
            for (int32_t y0 : kValues)
                for (int32_t x1 : kValues)
                    for (int32_t y1 : kValues) {
                        Fresh(static_cast<int>(width));
                        canvas.MoveTo(x0, y0);
                        canvas.LineTo(x1, y1);
                        std::map<Pixel, TColor> expected;
                        AddLine(expected, x0, y0, x1, y1, width);
                        ASSERT_EQ(canvas.PenPos(), (TPoint{x1, y1}));
                        Check("LineTo " + Show(x0, y0, x1, y1) + " width " + std::to_string(width), expected);
                    }
}

TEST_F(ExtremeCoordinates, FillRectangles)
{
    for (int32_t l : kValues)
        for (int32_t t : kValues)
            for (int32_t r : kValues)
                for (int32_t b : kValues) {
                    Fresh();
                    canvas.FillRect({l, t, r, b});
                    std::map<Pixel, TColor> expected;
                    for (int64_t y = std::max<int64_t>(t, kClip.Top); y < std::min<int64_t>(b, kClip.Bottom); ++y)
                        for (int64_t x = std::max<int64_t>(l, kClip.Left); x < std::min<int64_t>(r, kClip.Right); ++x)
                            expected[{int(x), int(y)}] = kBrush;
                    Check("FillRect " + Show(l, t, r, b), expected);
                }
}

TEST_F(ExtremeCoordinates, Ellipses)
{
    // Every box from the extreme values, and the marker boxes around extreme
    // pixels, whose corners wrap.
    std::vector<TRect> boxes;
    for (int32_t l : kValues)
        for (int32_t t : kValues)
            for (int32_t r : kValues)
                for (int32_t b : kValues) boxes.push_back({l, t, r, b});
    for (int32_t px : kValues)
        for (int32_t py : kValues)
            for (int32_t radius : {2, 4})
                boxes.push_back({Wrap32(px) - radius, Wrap32(py) - radius, Wrap32(px) + radius + 1,
                                 Wrap32(py) + radius + 1});

    for (const TRect& box : boxes) {
        Fresh();
        canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        // In doubled coordinates about the centre, the ideal ellipse is
        // (u/A)^2 + (v/B)^2 = 1. A pixel's diamond reaches one doubled unit
        // from its centre, so pixels well inside are brush only, pixels well
        // outside untouched, and those near the curve are left open.
        const int64_t left = std::min(box.Left, box.Right), right = std::max(box.Left, box.Right);
        const int64_t top = std::min(box.Top, box.Bottom), bottom = std::max(box.Top, box.Bottom);
        const long double A = right - left - 1, B = bottom - top - 1;
        const long double margin = 2.0L / std::max<long double>(1, std::min(A, B));
        std::map<Pixel, TColor> expected;
        std::vector<Pixel> unsure;
        for (int y = kClip.Top; y < kClip.Bottom; ++y)
            for (int x = kClip.Left; x < kClip.Right; ++x) {
                if (x < left || x >= right || y < top || y >= bottom) continue;  // outside the box: untouched
                if (A < 4 || B < 4) {
                    unsure.emplace_back(x, y);
                    continue;
                }
                const long double u = (2.0L * x - (left + right - 1)) / A, v = (2.0L * y - (top + bottom - 1)) / B;
                const long double rho = std::sqrt(u * u + v * v);
                if (rho < 1 - margin) expected[{x, y}] = kBrush;
                else if (rho <= 1 + margin) unsure.emplace_back(x, y);
            }
        Check("Ellipse " + Show(box.Left, box.Top, box.Right, box.Bottom), expected, unsure);
    }
}

TEST_F(ExtremeCoordinates, Polygons)
{
    std::vector<TPoint> corners;
    for (int32_t x : kValues)
        for (int32_t y : kValues) corners.push_back({x, y});
    const std::vector<TPoint> thirds{{INT32_MIN, INT32_MAX}, {10, 10}, {INT32_MAX, 0}};
    std::vector<std::vector<TPoint>> polygons;
    for (const TPoint& a : corners)
        for (const TPoint& b : corners) {
            for (const TPoint& c : thirds) polygons.push_back({a, b, c});
            // The rectangle with corners a and b, whose edges alone do not
            // cover its inside.
            polygons.push_back({a, {b.X, a.Y}, b, {a.X, b.Y}});
        }
    for (const std::vector<TPoint>& points : polygons) {
        Fresh();
        canvas.Polygon(points);
        std::map<Pixel, TColor> expected;
        for (int y = kClip.Top; y < kClip.Bottom; ++y)
            for (int x = kClip.Left; x < kClip.Right; ++x)
                if (InsidePolygon(points, x, y)) expected[{x, y}] = kBrush;
        std::string what = "Polygon";
        for (size_t i = 0; i < points.size(); ++i) {
            const TPoint& p = points[i];
            const TPoint& q = points[(i + 1) % points.size()];
            AddLine(expected, p.X, p.Y, q.X, q.Y, 1);
            what += " (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
        }
        Check(what, expected);
    }
}

TEST_F(ExtremeCoordinates, TextFarAwayDrawsNothingAndMovesThePenWrapping)
{
    canvas.Font.Name = "Arial";
    canvas.Font.SetHeight(-13);
    const int advance = canvas.TextWidth("Re(z)");
    for (const TBrushStyle style : {bsSolid, bsClear})
        for (int32_t x : kValues)
            for (int32_t y : kValues) {
                Fresh();
                canvas.Brush.SetStyle(style);
                watch.Begin();
                canvas.TextOut(x, y, "Re(z)");
                EXPECT_EQ(canvas.PenPos(), (TPoint{Wrap32(x) + advance, y}));
                const std::string what = "TextOut " + std::to_string(x) + ", " + std::to_string(y);
                const bool far = std::llabs(x) > 1000 || std::llabs(y) > 1000;
                if (far) {
                    Check(what, {});
                } else {
                    std::vector<Pixel> all;
                    for (int py = 0; py < kHeight; ++py)
                        for (int px = 0; px < kWidth; ++px)
                            if (InClip(px, py)) all.emplace_back(px, py);
                    Check(what, {}, all);
                }
            }
}

}  // namespace
