/*
 * Draws lines, ellipses, polygons, rectangles and text into a 32-bit pixel buffer. Public verbs
 * first hand the unclipped request to the recorder, if there is one, then paint through PenLine
 * and BrushSpan or write pixels directly, and finally report the touched area through Damage. The
 * clip rectangle is kept inside the surface, and rows are indexed without further bounds checks,
 * so every pixel write must be clipped first. Pen, Brush and Font are read at the time of each
 * call, and LineTo and TextOut share the pen position.
 */
#include "TCanvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Raster.h"

namespace {

// Hatch patterns on an 8 x 8 grid anchored at the surface origin.
bool HatchCovers(TBrushStyle style, int32_t x, int32_t y)
{
    // The low three bits give the place in the 8-pixel tile: (10, 2) becomes (2, 2), which
    // bsFDiagonal covers and bsBDiagonal does not. Because the grid belongs to the surface,
    // neighbouring shapes hatch without a seam.
    const int32_t px = x & 7, py = y & 7;
    switch (style) {
    case bsHorizontal: return py == 0;
    case bsVertical: return px == 0;
    case bsFDiagonal: return px == py;
    case bsBDiagonal: return px == 7 - py;
    case bsCross: return px == 0 || py == 0;
    case bsDiagCross: return px == py || px == 7 - py;
    default: return true;
    }
}

// An empty overlap comes back as the all-zero rectangle, so widths and heights are never negative
// and loops over it do nothing.
TRect Intersect(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
    return r;
}

}  // namespace

TCanvas::TCanvas(int width, int height) { Resize(width, height); }

void TCanvas::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the picture; a change of either side discards it and starts again in
    // white.
    if (!pixels_.empty() && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ToPixel(clWhite));
    if (!clip_.Width()) return;
    // The old clip is cut to the new size, since it could now reach past the buffer. A larger
    // surface does not widen it; that takes a call to SetClipRect.
    SetClipRect(clip_);
}

void TCanvas::SetClipRect(const TRect& clip)
{
    clip_ = Intersect(clip, {0, 0, width_, height_});
}

// Takes 64-bit edges so that callers can add pen widths or text sizes to extreme coordinates
// without overflow. After the cut to the clip they fit 32 bits again, and an empty area is not
// reported.
void TCanvas::Damage(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (!damage_) return;
    left = std::max<int64_t>(left, clip_.Left);
    top = std::max<int64_t>(top, clip_.Top);
    right = std::min<int64_t>(right, clip_.Right);
    bottom = std::min<int64_t>(bottom, clip_.Bottom);
    if (left < right && top < bottom)
        damage_({static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                 static_cast<int32_t>(bottom)});
}

// Paints one segment without its end pixel and without touching the recorder or the pen position,
// which lets Polygon use it for its edges. Widths below 1 count as 1. Equal end points paint
// nothing.
void TCanvas::PenLine(TPoint from, TPoint to)
{
    if (Pen.Style == psClear || Pen.Mode == pmNop) return;
    const uint32_t color = ToPixel(Pen.Color);
    const int64_t width = std::max(1, Pen.Width);
    if (width == 1 && (from.X == to.X || from.Y == to.Y)) {
        // Straight runs (the grid, axes and ticks): first pixel in, end pixel out.
        if (from.Y == to.Y && from.X != to.X && from.Y >= clip_.Top && from.Y < clip_.Bottom) {
            // Leftward runs are turned round while still leaving out the end pixel: from X = 5 to
            // X = 2 gives lo = 3 and hi = 6, so pixels 3, 4 and 5 are set.
            const int64_t lo = from.X < to.X ? from.X : int64_t{to.X} + 1;
            const int64_t hi = from.X < to.X ? int64_t{to.X} : int64_t{from.X} + 1;
            const int64_t x0 = std::max<int64_t>(lo, clip_.Left), x1 = std::min<int64_t>(hi, clip_.Right);
            if (x0 < x1) std::fill(Row(from.Y) + x0, Row(from.Y) + x1, color);
        } else if (from.X == to.X && from.Y != to.Y && from.X >= clip_.Left && from.X < clip_.Right) {
            const int64_t lo = from.Y < to.Y ? from.Y : int64_t{to.Y} + 1;
            const int64_t hi = from.Y < to.Y ? int64_t{to.Y} : int64_t{from.Y} + 1;
            const int64_t y0 = std::max<int64_t>(lo, clip_.Top), y1 = std::min<int64_t>(hi, clip_.Bottom);
            for (int64_t y = y0; y < y1; ++y) Row(static_cast<int>(y))[from.X] = color;
        }
    } else if (width == 1) {
        raster::Line(from.X, from.Y, to.X, to.Y, clip_, [&](int32_t x, int32_t y) { Row(y)[x] = color; });
    } else {
        // A wide pen covers `width` pixels across the line, `before` of them
        // above (left of) the one-pixel line's pixel. The line is followed only
        // where its cross-section can reach the clip, and only the part of
        // each cross-section inside the clip is painted, so the work stays
        // bounded by the clip whatever the width.
        const bool xMajor = std::llabs(int64_t{to.X} - from.X) > std::llabs(int64_t{to.Y} - from.Y);
        // An even width puts the extra pixel below or to the right: width 4 gives before = 1 and
        // after = 2.
        const int64_t before = (width - 1) / 2, after = width - 1 - before;
        // Pixel rows (columns) of the line lie in the 32-bit range, and the
        // image is far smaller than 2^30, so clamping the reach loses nothing.
        auto clamp32 = [](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        };
        // A line pixel at row y paints rows y - before to y + after, so lines just outside the
        // clip still count. With width 4 and clip rows 10 to 19, the line is followed from row 8
        // to row 20. Along the major axis the clip itself is enough, as cross-sections have no
        // extent that way.
        const TRect reach = xMajor ? TRect{clip_.Left, clamp32(int64_t{clip_.Top} - after), clip_.Right,
                                           clamp32(int64_t{clip_.Bottom} + before)}
                                   : TRect{clamp32(int64_t{clip_.Left} - after), clip_.Top,
                                           clamp32(int64_t{clip_.Right} + before), clip_.Bottom};
        raster::Line(from.X, from.Y, to.X, to.Y, reach, [&](int32_t x, int32_t y) {
            if (xMajor) {
                const int64_t y0 = std::max<int64_t>(int64_t{y} - before, clip_.Top);
                const int64_t y1 = std::min<int64_t>(int64_t{y} + after + 1, clip_.Bottom);
                for (int64_t py = y0; py < y1; ++py) Row(static_cast<int>(py))[x] = color;
            } else {
                const int64_t x0 = std::max<int64_t>(int64_t{x} - before, clip_.Left);
                const int64_t x1 = std::min<int64_t>(int64_t{x} + after + 1, clip_.Right);
                if (x0 < x1) std::fill(Row(y) + x0, Row(y) + x1, color);
            }
        });
    }
    // A generous box, a full pen width beyond the end points on each side, covers the
    // cross-section whichever axis is the major one.
    Damage(int64_t{std::min(from.X, to.X)} - width, int64_t{std::min(from.Y, to.Y)} - width,
           int64_t{std::max(from.X, to.X)} + width, int64_t{std::max(from.Y, to.Y)} + width);
}

void TCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint from = penPos_, to{x, y};
    if (recorder_) recorder_->Line(from, to, Pen);
    PenLine(from, to);
    // Moves even when the pen is clear or the line lies outside the clip, so the next LineTo
    // starts in the right place.
    penPos_ = to;
}

// Expects x0, x1 and y already clipped, as it writes straight into the row. The gaps of a hatch
// keep the pixels beneath them.
void TCanvas::BrushSpan(int32_t y, int32_t x0, int32_t x1)
{
    const TBrushStyle style = Brush.Style();
    if (style == bsClear) return;
    const uint32_t color = ToPixel(Brush.Color());
    uint32_t* row = Row(y);
    if (style == bsSolid) {
        std::fill(row + x0, row + x1, color);
    } else {
        for (int32_t x = x0; x < x1; ++x)
            if (HatchCovers(style, x, y)) row[x] = color;
    }
}

// Returns the ellipse's spans and outline pixels relative to a box at (0, 0), free of colour, clip
// and position, so one entry serves every ellipse of that size. The pointer holds only until a
// later call clears the cache, so use it at once and don't store it.
const TCanvas::EllipseShape* TCanvas::CachedEllipse(int64_t width, int64_t height)
{
    constexpr int64_t kLargestCached = 2048;
    // Null sends the caller to rasterise directly against the clip, which keeps the work and
    // memory for huge ellipses bounded.
    if (width > kLargestCached || height > kLargestCached) return nullptr;
    // Both sides are at most 2048 here, so each fits its half of the key and different sizes
    // cannot collide.
    const uint64_t key = static_cast<uint64_t>(width) << 32 | static_cast<uint64_t>(height);
    auto it = ellipses_.find(key);
    if (it != ellipses_.end()) return &it->second;
    // Dropping all entries at 64 bounds the memory without tracking use; the shapes needed again
    // are simply rebuilt.
    if (ellipses_.size() >= 64) ellipses_.clear();
    EllipseShape shape;
    const TRect box{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    raster::EllipseInterior(box, box, [&](int32_t y, int32_t a, int32_t b) { shape.interior.push_back({y, a, b}); });
    raster::EllipseOutline(box, box, [&](int32_t x, int32_t y) { shape.outline.emplace_back(x, y); });
    return &ellipses_.emplace(key, std::move(shape)).first->second;
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const TRect box{x1, y1, x2, y2};
    if (recorder_) recorder_->Ellipse(box, Pen, Brush);
    const bool outline = Pen.Style != psClear && Pen.Mode != pmNop;
    const uint32_t color = ToPixel(Pen.Color);
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t right = std::max(x1, x2), bottom = std::max(y1, y2);
    if (const EllipseShape* shape = CachedEllipse(right - left, bottom - top)) {
        // The interior goes first so that the outline, painted afterwards, stays on top where the
        // two share pixels.
        for (const auto& [y, a, b] : shape->interior) {
            const int64_t py = top + y;
            if (py < clip_.Top || py >= clip_.Bottom) continue;
            const int64_t x0 = std::max<int64_t>(left + a, clip_.Left), x1c = std::min<int64_t>(left + b, clip_.Right);
            if (x0 < x1c) BrushSpan(static_cast<int32_t>(py), static_cast<int32_t>(x0), static_cast<int32_t>(x1c));
        }
        if (outline) {
            for (const auto& [x, y] : shape->outline) {
                const int64_t px = left + x, py = top + y;
                if (px >= clip_.Left && px < clip_.Right && py >= clip_.Top && py < clip_.Bottom)
                    Row(static_cast<int>(py))[px] = color;
            }
        }
    } else {
        // The box may have its corners in any order here, because the raster functions sort them
        // themselves.
        raster::EllipseInterior(box, clip_, [&](int32_t y, int32_t a, int32_t b) { BrushSpan(y, a, b); });
        if (outline) raster::EllipseOutline(box, clip_, [&](int32_t x, int32_t y) { Row(y)[x] = color; });
    }
    Damage(left, top, right, bottom);
}

void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    if (recorder_) recorder_->Polygon(points);
    // Beyond this point minmax_element is dereferenced, which needs at least one point.
    if (points.empty()) return;
    raster::PolygonInterior(points, clip_, [&](int32_t y, int32_t a, int32_t b) { BrushSpan(y, a, b); });
    // The edges report their own damage; the inside lies within the corners' box.
    if (Brush.Style() != bsClear) {
        const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                      [](TPoint a, TPoint b) { return a.X < b.X; });
        const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                      [](TPoint a, TPoint b) { return a.Y < b.Y; });
        // The box's right and bottom edges are exclusive, hence the added 1, in 64 bits in case a
        // corner sits at the top of the range.
        Damage(minX->X, minY->Y, int64_t{maxX->X} + 1, int64_t{maxY->Y} + 1);
    }
    // The modulo joins the last point to the first. Each edge omits its end pixel, and the next
    // edge supplies it as its first. Edges come after the fill so that it cannot cover them.
    for (size_t i = 0; i < points.size(); ++i) PenLine(points[i], points[(i + 1) % points.size()]);
}

void TCanvas::FillRect(const TRect& rect)
{
    if (recorder_) recorder_->FillRect(rect, Brush);
    // Cutting to the clip first gives BrushSpan the in-range spans it requires; a rectangle wholly
    // outside becomes empty.
    const TRect r = Intersect(rect, clip_);
    for (int32_t y = r.Top; y < r.Bottom; ++y) BrushSpan(y, r.Left, r.Right);
    Damage(r.Left, r.Top, r.Right, r.Bottom);
}

int TCanvas::TextWidth(const std::string& text) { return text_.Advance(Font, text); }

int TCanvas::TextHeight(const std::string& /*text*/) { return text_.CellHeight(Font); }

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text)
{
    if (recorder_) recorder_->Text({x, y}, text, Font);
    const int advance = text_.Advance(Font, text);
    const int cellHeight = text_.CellHeight(Font);
    // Set before the early return, so text that is out of sight still advances the pen position.
    // The sum wraps instead of overflowing.
    penPos_ = {Wrap32(x) + advance, y};
    // Glyphs may overhang the cell by a little; beyond that nothing can show,
    // and nothing at all while the clip is empty (before the control is shown).
    const int64_t reach = cellHeight + 4;
    if (clip_.Width() <= 0 || clip_.Height() <= 0 || int64_t{x} + advance + reach <= clip_.Left ||
        int64_t{x} - reach >= clip_.Right || int64_t{y} + cellHeight <= clip_.Top || y >= clip_.Bottom)
        return;

    // Must precede the glyphs, whose smoothed edges blend with this background. With any other
    // brush style the text goes directly over the existing picture.
    if (Brush.Style() == bsSolid) FillRect({x, y, Wrap32(x) + advance, Wrap32(y) + cellHeight});
    const TextRenderer::Glyphs& g = text_.Render(Font, text);

    const uint32_t color = ToPixel(Font.Color);
    const uint32_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    const int64_t left = int64_t{x} + g.maskLeft;
    for (int my = 0; my < g.cellHeight; ++my) {
        const int64_t py = int64_t{y} + my;
        if (py < clip_.Top || py >= clip_.Bottom) continue;
        const uint8_t* coverage = g.coverage.data() + static_cast<size_t>(my) * g.maskWidth;
        uint32_t* row = Row(static_cast<int>(py));
        // Mask columns outside the clip are skipped: with the mask starting at x = 7 and the clip
        // at 10, mxFrom is 3, so left + mx never falls before the row's visible part.
        const int mxFrom = static_cast<int>(std::max<int64_t>(0, clip_.Left - left));
        const int mxTo = static_cast<int>(std::min<int64_t>(g.maskWidth, clip_.Right - left));
        for (int mx = mxFrom; mx < mxTo; ++mx) {
            const uint32_t a = coverage[mx];
            if (a == 0) continue;
            uint32_t& pixel = row[left + mx];
            if (a == 255) {
                pixel = color;
                continue;
            }
            // Smoothed glyph edges blend with what is underneath.
            const uint32_t r = (cr * a + ((pixel >> 16) & 0xFF) * (255 - a) + 127) / 255;
            // The weights a and 255 - a add up to 255, so a channel cannot overflow into its
            // neighbour, and 127 rounds to nearest. Black at a = 128 over white gives (255 * 127 +
            // 127) / 255 = 127.
            const uint32_t gg = (cg * a + ((pixel >> 8) & 0xFF) * (255 - a) + 127) / 255;
            const uint32_t b = (cb * a + (pixel & 0xFF) * (255 - a) + 127) / 255;
            pixel = 0xFF000000u | (r << 16) | (gg << 8) | b;
        }
    }
    // Reported apart from the background because glyphs may overhang the cell that FillRect
    // covered.
    Damage(left, y, left + g.maskWidth, int64_t{y} + g.cellHeight);
}
