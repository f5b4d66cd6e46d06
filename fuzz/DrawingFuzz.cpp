// libFuzzer target: a sequence of drawing calls decoded from the input, with
// arbitrary 32-bit coordinates, on a small surface with a clip (sometimes an
// empty one). After every call nothing outside the clip has changed and every
// changed pixel lies inside the damage the canvas reported; the sanitizers
// watch for everything else.

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/DrawingWatch.h"
#include "TCanvas.h"
#include "TFont.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t Bits32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return v;
    }
    // Mostly values near the surface or near the ends of the range, where
    // the arithmetic is tight; sometimes any 32-bit value.
    int32_t Coordinate()
    {
        const uint8_t kind = Byte();
        const int32_t small = static_cast<int8_t>(Byte());
        switch (kind % 4) {
        case 0: return small;
        case 1: return INT32_MIN + (small & 0x7F);
        case 2: return INT32_MAX - (small & 0x7F);
        default: return static_cast<int32_t>(Bits32());
        }
    }
    TColor Colour() { return Bits32() & 0xFFFFFF; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const char* const kTexts[] = {"", "Re(z)", "-2,4", "W", "0,2 Im"};

void Fail(const std::string& what, const std::string& broken)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), broken.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    SetScreenPixelsPerInch(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    static TCanvas canvas(32, 24);
    canvas.Brush.SetColor(clWhite);
    canvas.Brush.SetStyle(bsSolid);
    canvas.SetClipRect({0, 0, 32, 24});
    canvas.FillRect({0, 0, 32, 24});
    canvas.Pen = TPen();
    canvas.Font = TFont();
    canvas.Font.Name = "Arial";
    canvas.MoveTo(0, 0);
    // The clip: any part of the surface, possibly empty.
    const uint8_t l = in.Byte() % 34, t = in.Byte() % 26, r = in.Byte() % 34, b = in.Byte() % 26;
    canvas.SetClipRect({l, t, r, b});
    DrawingWatch watch(canvas);

    for (int step = 0; step < 64 && in.More(); ++step) {
        watch.Begin();
        const uint8_t op = in.Byte() % 13;
        switch (op) {
        case 0: canvas.Pen.Color = in.Colour(); break;
        case 1: canvas.Pen.Width = static_cast<int32_t>(in.Byte() & 1 ? in.Bits32() : in.Byte() % 6); break;
        case 2: canvas.Pen.Style = static_cast<TPenStyle>(in.Byte() % 7); break;
        case 3: canvas.Pen.Mode = static_cast<TPenMode>(in.Byte() % 5); break;
        case 4: canvas.Brush.SetColor(in.Colour()); break;
        case 5: canvas.Brush.SetStyle(static_cast<TBrushStyle>(in.Byte() % 8)); break;
        case 6: {
            const int32_t x = in.Coordinate(), y = in.Coordinate();
            canvas.MoveTo(x, y);
            break;
        }
        case 7: {
            const int32_t x = in.Coordinate(), y = in.Coordinate();
            canvas.LineTo(x, y);
            if (!(canvas.PenPos() == TPoint{x, y})) Fail("LineTo", "pen position");
            break;
        }
        case 8: {
            const int32_t x1 = in.Coordinate(), y1 = in.Coordinate(), x2 = in.Coordinate(), y2 = in.Coordinate();
            canvas.Ellipse(x1, y1, x2, y2);
            break;
        }
        case 9: {
            std::vector<TPoint> points(in.Byte() % 9);
            for (TPoint& p : points) p = {in.Coordinate(), in.Coordinate()};
            canvas.Polygon(points);
            break;
        }
        case 10: {
            const int32_t x1 = in.Coordinate(), y1 = in.Coordinate(), x2 = in.Coordinate(), y2 = in.Coordinate();
            canvas.FillRect({x1, y1, x2, y2});
            break;
        }
        case 11: {
            const int32_t x = in.Coordinate(), y = in.Coordinate();
            const std::string text = kTexts[in.Byte() % 5];
            const int advance = canvas.TextWidth(text);
            canvas.TextOut(x, y, text);
            if (!(canvas.PenPos() == TPoint{Wrap32(x) + advance, y})) Fail("TextOut", "pen position");
            break;
        }
        default: canvas.Font.SetHeight(-static_cast<int>(in.Byte() % 40)); break;
        }
        const std::string broken = watch.Violations();
        if (!broken.empty()) Fail("operation " + std::to_string(op), broken);
    }
    return 0;
}
