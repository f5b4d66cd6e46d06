#pragma once

// Pixel rules of the drawing surface, independent of any image: which pixels a
// line, an ellipse or a polygon covers inside a clip rectangle. Coordinates may
// lie anywhere in the 32-bit range; the work done is bounded by the clip.

#include <cstdint>
#include <functional>
#include <vector>

#include "Graphics.h"

namespace raster {

using PixelFn = std::function<void(int32_t x, int32_t y)>;
// A run of pixels x0 <= x < x1 on row y.
using SpanFn = std::function<void(int32_t y, int32_t x0, int32_t x1)>;

// The one-pixel line from (x0, y0) towards (x1, y1): first pixel drawn, end
// pixel not. Each step lights the pixel nearest the ideal line; a tie goes to
// the upper pixel on x-major lines and to the left pixel on y-major lines.
void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const TRect& clip, const PixelFn& plot);

// Ellipse inscribed in the box, right and bottom edges exclusive. The interior
// is every pixel whose centre lies strictly inside the ideal ellipse; the
// outline every pixel whose diamond (|X - x| + |Y - y| < 1/2) the curve passes
// through.
void EllipseInterior(const TRect& box, const TRect& clip, const SpanFn& span);
void EllipseOutline(const TRect& box, const TRect& clip, const PixelFn& plot);

// Alternate-rule fill with pixel centres on integer coordinates: rows from the
// top vertex row to the bottom vertex row minus one, on each row the x with
// ceil(x_left) <= x < ceil(x_right).
void PolygonInterior(const std::vector<TPoint>& points, const TRect& clip, const SpanFn& span);

}  // namespace raster
