#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Extended.h"

namespace raster {

namespace {

using int128 = __int128;

int64_t FloorDiv(int128 a, int128 b)
{
    int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int64_t>(q);
}

int64_t CeilDiv(int128 a, int128 b) { return -FloorDiv(-a, b); }

int64_t Floor(Extended x)
{
    const int64_t r = RoundToInt64(x);
    return Extended(r) > x ? r - 1 : r;
}

int64_t Ceil(Extended x)
{
    const int64_t r = RoundToInt64(x);
    return Extended(r) < x ? r + 1 : r;
}

// Only for the estimates of exact ellipses, whose values stay below 2^22.
int64_t Floor(double x) { return static_cast<int64_t>(std::floor(x)); }
int64_t Ceil(double x) { return static_cast<int64_t>(std::ceil(x)); }

Extended SquareRoot(Extended x) { return Extended::PlainSqrt(x); }
double SquareRoot(double x) { return std::sqrt(x); }

}  // namespace

void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const TRect& clip, const PixelFn& plot)
{
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    if (dx == 0 && dy == 0) return;
    if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;

    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const int64_t major0 = xMajor ? x0 : y0;
    const int64_t minor0 = xMajor ? y0 : x0;
    const int64_t dMajor = xMajor ? dx : dy;
    const int64_t dMinor = xMajor ? dy : dx;
    const int64_t majorStep = dMajor > 0 ? 1 : -1;
    const int64_t minorStep = dMinor > 0 ? 1 : -1;
    const int64_t aMajor = std::llabs(dMajor);
    const int64_t aMinor = std::llabs(dMinor);
    const int64_t bias = xMajor ? (dy < 0 ? 1 : 0) : (dx < 0 ? 1 : 0);

    const int64_t clipLo = xMajor ? clip.Left : clip.Top;
    const int64_t clipHi = xMajor ? clip.Right : clip.Bottom;  // exclusive
    const int64_t minorLo = xMajor ? clip.Top : clip.Left;
    const int64_t minorHi = xMajor ? clip.Bottom : clip.Right;

    // Steps i = 0 .. aMajor-1 put the pixel at major0 + majorStep * i; keep
    // those inside the clip's major range.
    int64_t first, last;  // inclusive
    if (majorStep > 0) {
        first = std::max<int64_t>(0, clipLo - major0);
        last = std::min<int64_t>(aMajor - 1, clipHi - 1 - major0);
    } else {
        first = std::max<int64_t>(0, major0 - (clipHi - 1));
        last = std::min<int64_t>(aMajor - 1, major0 - clipLo);
    }
    if (first > last) return;

    // Minor offset after i steps of the incremental rule (error starting at
    // 2|dminor| - |dmajor|, moving when error + bias > 0), in closed form:
    // ceil((2|dminor| i - |dmajor| + bias) / (2|dmajor|)). From there the
    // error is carried on step by step; it stays within a few |dmajor|.
    int64_t offset = CeilDiv(int128{2} * aMinor * first - aMajor + bias, int128{2} * aMajor);
    int64_t error = static_cast<int64_t>(int128{2} * aMinor * (first + 1) - aMajor - int128{2} * aMajor * offset);

    for (int64_t i = first; i <= last; ++i) {
        const int64_t major = major0 + majorStep * i;
        const int64_t minor = minor0 + minorStep * offset;
        if (minor >= minorLo && minor < minorHi) {
            if (xMajor) plot(static_cast<int32_t>(major), static_cast<int32_t>(minor));
            else plot(static_cast<int32_t>(minor), static_cast<int32_t>(major));
        }
        if (error + bias > 0) {
            ++offset;
            error += 2 * aMinor - 2 * aMajor;
        } else {
            error += 2 * aMinor;
        }
    }
}

namespace {

// The ellipse in doubled coordinates relative to its centre: a pixel (x, y)
// sits at u = 2x - C, v = 2y - D, and F(u, v) = B²u² + A²v² - A²B² is negative
// inside, where A and B are the doubled semi-axes.
struct DoubledEllipse {
    int64_t C, D, A, B;

    // Exact in 128 bits while A and B stay below 2^20; larger boxes (far
    // beyond any screen) fall back to extended arithmetic, which gives the
    // same bits on every platform, so their pixels are the same everywhere.
    bool exact() const { return A <= (1 << 20) && B <= (1 << 20); }

    int Sign(int64_t u, int64_t v) const
    {
        if (exact()) {
            const int128 a2 = int128{A} * A, b2 = int128{B} * B;
            const int128 f = b2 * u * u + a2 * v * v - a2 * b2;
            return (f > 0) - (f < 0);
        }
        const Extended ua = Extended(u) / A, vb = Extended(v) / B;
        const Extended f = ua * ua + vb * vb - 1;
        return (f > 0) - (f < 0);
    }

    // Whether F takes a negative value on the edge from (pu, pv) to
    // (pu + du, pv + dv), |du| = |dv| = 1, end points excluded.
    bool NegativeInsideEdge(int64_t pu, int64_t pv, int64_t du, int64_t dv) const
    {
        if (exact()) {
            const int128 a2 = int128{A} * A, b2 = int128{B} * B;
            const int128 g0 = b2 * pu * pu + a2 * pv * pv - a2 * b2;
            const int128 g1 = 2 * (b2 * pu * du + a2 * pv * dv);
            const int128 g2 = a2 + b2;
            // Minimum at lambda = -g1 / (2 g2), inside (0, 1) only.
            if (!(g1 < 0 && -g1 < 2 * g2)) return false;
            return 4 * g2 * g0 < g1 * g1;
        }
        const Extended a2 = Extended(A) * A, b2 = Extended(B) * B;
        const Extended g0 = (Extended(pu) * pu) / a2 + (Extended(pv) * pv) / b2 - 1;
        const Extended g1 = Extended(2) * ((Extended(pu) * du) / a2 + (Extended(pv) * dv) / b2);
        const Extended g2 = Extended(1) / a2 + Extended(1) / b2;
        if (!(g1 < 0 && -g1 < Extended(2) * g2)) return false;
        return Extended(4) * g2 * g0 < g1 * g1;
    }

    bool OutlineAt(int64_t u, int64_t v) const
    {
        // Diamond corners, doubled: (u±1, v), (u, v±1).
        const int corners[4] = {Sign(u + 1, v), Sign(u - 1, v), Sign(u, v + 1), Sign(u, v - 1)};
        const bool someOutside = corners[0] > 0 || corners[1] > 0 || corners[2] > 0 || corners[3] > 0;
        if (!someOutside) return false;
        if (Sign(u, v) < 0) return true;
        if (corners[0] < 0 || corners[1] < 0 || corners[2] < 0 || corners[3] < 0) return true;
        return NegativeInsideEdge(u + 1, v, -1, 1) || NegativeInsideEdge(u, v + 1, -1, -1) ||
               NegativeInsideEdge(u - 1, v, 1, -1) || NegativeInsideEdge(u, v - 1, 1, 1);
    }
};

struct Box64 {
    int64_t left, top, right, bottom;  // right and bottom exclusive
};

Box64 Normalised(const TRect& r)
{
    return {std::min<int64_t>(r.Left, r.Right), std::min<int64_t>(r.Top, r.Bottom),
            std::max<int64_t>(r.Left, r.Right), std::max<int64_t>(r.Top, r.Bottom)};
}

DoubledEllipse EllipseOf(const Box64& b)
{
    return {b.left + b.right - 1, b.top + b.bottom - 1, b.right - b.left - 1, b.bottom - b.top - 1};
}

// Half width of the ideal ellipse (doubled units) at doubled height v, or -1
// where the row lies outside. It only seeds and bounds the search by Sign,
// so the rows of an exact ellipse estimate it in double: the search settles
// every pixel exactly whatever the seed, the double's error (below 2^-5 of a
// unit even in the rows next to the ends, where 1 - vb² cancels) is far
// inside the outline's margin of 3, and extended arithmetic done in software
// made the plot's one circle a tenth of a browser's start. Beyond that the
// estimate is extended, as the search is.
template <typename Number> Number HalfWidthAt(const DoubledEllipse& e, int64_t v)
{
    const Number vb = Number(v) / Number(e.B);
    const Number t = Number(1) - vb * vb;
    return t <= 0 ? Number(-1) : Number(e.A) * SquareRoot(t);
}

template <typename Number>
void InteriorRows(const Box64& b, const DoubledEllipse& e, const TRect& clip, const SpanFn& span)
{
    const int64_t top = std::max<int64_t>(b.top, clip.Top);
    const int64_t bottom = std::min<int64_t>(b.bottom, clip.Bottom);
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t v = 2 * y - e.D;
        const Number half = HalfWidthAt<Number>(e, v);
        if (half <= 0) continue;
        // Rightmost x with F < 0, found from the estimate and settled exactly.
        int64_t x = Floor((Number(e.C) + half) / Number(2));
        while (x >= b.left && e.Sign(2 * x - e.C, v) >= 0) --x;
        while (x + 1 < b.right && e.Sign(2 * (x + 1) - e.C, v) < 0) ++x;
        if (x < b.left || e.Sign(2 * x - e.C, v) >= 0) continue;
        const int64_t right = x + 1;
        const int64_t left = e.C - x;  // mirror image: 2*left - C = -(2x - C)
        const int64_t x0 = std::max<int64_t>(left, clip.Left), x1 = std::min<int64_t>(right, clip.Right);
        if (x0 < x1) span(static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1));
    }
}

// The outline's pixels within `area`, the box already cut to the clip.
template <typename Number> void OutlineRows(const DoubledEllipse& e, const Box64& area, const PixelFn& plot)
{
    const auto [left, top, right, bottom] = area;
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t v = 2 * y - e.D;
        // The curve passes through this row's diamonds only where |v'| lies
        // within one (doubled) unit of v; its half widths there bound the
        // candidate columns, with a margin the exact test settles.
        const int64_t vNear = std::max<int64_t>(0, std::llabs(v) - 1), vFar = std::llabs(v) + 1;
        const Number outer = HalfWidthAt<Number>(e, vNear);
        if (outer < 0) continue;
        const Number farHalf = HalfWidthAt<Number>(e, vFar);
        const Number inner = farHalf > 0 ? farHalf : Number(0);
        const int64_t uFrom = Floor(inner) - 3;
        const int64_t uTo = Ceil(outer) + 3;
        // Right side: u in [uFrom, uTo], x = (u + C) / 2; the left side mirrors it.
        const int64_t xRightFrom = std::max<int64_t>(FloorDiv(std::max<int64_t>(uFrom, 0) + e.C, 2), left);
        const int64_t xRightTo = std::min<int64_t>(FloorDiv(uTo + e.C, 2) + 1, right);
        const int64_t xLeftFrom = std::max<int64_t>(e.C - (xRightTo - 1), left);
        const int64_t xLeftTo = std::min<int64_t>(e.C - xRightFrom + 1, right);
        auto test = [&](int64_t x) {
            if (e.OutlineAt(2 * x - e.C, v)) plot(static_cast<int32_t>(x), static_cast<int32_t>(y));
        };
        if (xLeftTo <= xRightFrom) {
            for (int64_t x = xLeftFrom; x < xLeftTo; ++x) test(x);
            for (int64_t x = std::max(xRightFrom, xLeftTo); x < xRightTo; ++x) test(x);
        } else {
            // The two ranges meet: one pass over their union.
            for (int64_t x = std::min(xLeftFrom, xRightFrom); x < std::max(xLeftTo, xRightTo); ++x) test(x);
        }
    }
}

}  // namespace

void EllipseInterior(const TRect& rect, const TRect& clip, const SpanFn& span)
{
    const Box64 b = Normalised(rect);
    if (b.right - b.left < 3 || b.bottom - b.top < 3) return;  // no pixel centre strictly inside
    const DoubledEllipse e = EllipseOf(b);
    if (e.exact()) InteriorRows<double>(b, e, clip, span);
    else InteriorRows<Extended>(b, e, clip, span);
}

void EllipseOutline(const TRect& rect, const TRect& clip, const PixelFn& plot)
{
    const Box64 b = Normalised(rect);
    if (b.right == b.left || b.bottom == b.top) return;
    const int64_t top = std::max<int64_t>(b.top, clip.Top);
    const int64_t bottom = std::min<int64_t>(b.bottom, clip.Bottom);
    const int64_t left = std::max<int64_t>(b.left, clip.Left);
    const int64_t right = std::min<int64_t>(b.right, clip.Right);
    if (top >= bottom || left >= right) return;

    const DoubledEllipse e = EllipseOf(b);
    if (e.A == 0 || e.B == 0) {
        // A box one pixel wide or high holds a straight segment.
        for (int64_t y = top; y < bottom; ++y)
            for (int64_t x = left; x < right; ++x) plot(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return;
    }
    if (e.exact()) OutlineRows<double>(e, {left, top, right, bottom}, plot);
    else OutlineRows<Extended>(e, {left, top, right, bottom}, plot);
}

void PolygonInterior(const std::vector<TPoint>& points, const TRect& clip, const SpanFn& span)
{
    if (points.size() < 3) return;
    int64_t minY = points[0].Y, maxY = points[0].Y;
    for (const auto& p : points) {
        minY = std::min<int64_t>(minY, p.Y);
        maxY = std::max<int64_t>(maxY, p.Y);
    }
    const int64_t top = std::max<int64_t>(minY, clip.Top);
    const int64_t bottom = std::min<int64_t>(maxY, clip.Bottom);
    std::vector<int64_t> crossings;
    for (int64_t y = top; y < bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const TPoint& a = points[i];
            const TPoint& b = points[(i + 1) % points.size()];
            if (a.Y == b.Y) continue;
            const int64_t lo = std::min<int64_t>(a.Y, b.Y), hi = std::max<int64_t>(a.Y, b.Y);
            if (y < lo || y >= hi) continue;
            // ceil(a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y)), exactly.
            const int128 numerator = int128{y - a.Y} * (int64_t{b.X} - a.X);
            crossings.push_back(a.X + CeilDiv(numerator, int64_t{b.Y} - a.Y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int64_t x0 = std::max<int64_t>(crossings[i], clip.Left);
            const int64_t x1 = std::min<int64_t>(crossings[i + 1], clip.Right);
            if (x0 < x1) span(static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1));
        }
    }
}

}  // namespace raster
