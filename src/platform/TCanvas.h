#pragma once

#include <array>
#include <functional>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "Graphics.h"
#include "TBrush.h"
#include "TFont.h"
#include "TPen.h"
#include "TextRenderer.h"

// Told what a canvas draws, for tests that need the order of operations or
// the texts, which the pixels alone cannot show.
class DrawingRecorder {
public:
    virtual ~DrawingRecorder() = default;
    virtual void Line(TPoint /*from*/, TPoint /*to*/, const TPen& /*pen*/) {}
    virtual void Text(TPoint /*at*/, const std::string& /*text*/, const TFont& /*font*/) {}
    virtual void Ellipse(const TRect& /*box*/, const TPen& /*pen*/, const TBrush& /*brush*/) {}
    virtual void Polygon(const std::vector<TPoint>& /*points*/) {}
    virtual void FillRect(const TRect& /*rect*/, const TBrush& /*brush*/) {}
};

// The drawing surface: pen, brush, font, current position and clip rectangle
// over its own 32-bit pixel buffer (0xAARRGGBB, rows without padding), which
// keeps its picture. Everything but the glyphs
// of text is rasterised here, without antialiasing.
class TCanvas {
public:
    TCanvas(int width, int height);
    // A new, white image; the clip shrinks to it.
    void Resize(int width, int height);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // The drawable part of the surface; empty until its control is first shown.
    TRect ClipRect() const { return clip_; }
    void SetClipRect(const TRect& clip);

    TPoint PenPos() const { return penPos_; }
    void MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }
    void LineTo(int32_t x, int32_t y);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Polygon(const std::vector<TPoint>& points);
    void FillRect(const TRect& rect);
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint32_t* Bits() const { return pixels_.data(); }
    uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    void SetRecorder(DrawingRecorder* recorder) { recorder_ = recorder; }
    // Called with the bounding box of every change to the image.
    void SetDamageListener(std::function<void(const TRect&)> listener) { damage_ = std::move(listener); }

private:
    uint32_t* Row(int y) { return pixels_.data() + static_cast<ptrdiff_t>(y) * width_; }

    // Outline pixels and interior spans of an ellipse box of a given size,
    // relative to its top-left corner: markers and the escape circle repeat
    // on every step and redraw.
    struct EllipseShape {
        std::vector<std::pair<int32_t, int32_t>> outline;
        std::vector<std::array<int32_t, 3>> interior;  // y, x0, x1
    };
    const EllipseShape* CachedEllipse(int64_t width, int64_t height);
    void PenLine(TPoint from, TPoint to);
    void BrushSpan(int32_t y, int32_t x0, int32_t x1);
    void Damage(int64_t left, int64_t top, int64_t right, int64_t bottom);

    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<uint64_t, EllipseShape> ellipses_;
    TRect clip_;
    TPoint penPos_;
    TextRenderer text_;
    DrawingRecorder* recorder_ = nullptr;
    std::function<void(const TRect&)> damage_;
};
