#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TCanvas.h"
#include "UGrafikK.h"

// A 641 x 641 surface bound as the program's drawing surface, drawable
// (as once its window is shown) unless a test says otherwise.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Bind(641, 641); }

    void Bind(int width, int height, bool shown = true)
    {
        canvas = std::make_unique<TCanvas>(width, height);
        if (shown) canvas->SetClipRect({0, 0, width, height});
        if (withProgramDefaults) InitGrafik(canvas.get());
    }

    // Off for tests of the bare surface with its own initial settings.
    bool withProgramDefaults = true;

    uint32_t At(int x, int y) const { return canvas->Pixel(x, y); }

    // Pixels of the given colour, optionally within a rectangle.
    std::set<std::pair<int, int>> PixelsOf(TColor color, TRect area = {0, 0, 641, 641}) const
    {
        std::set<std::pair<int, int>> out;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (At(x, y) == ToPixel(color)) out.emplace(x, y);
        return out;
    }

    std::unique_ptr<TCanvas> canvas;
};

// Keeps what a canvas was asked to draw, in order.
class Recorder : public DrawingRecorder {
public:
    struct LineOp {
        TPoint from, to;
        TColor color;
    };
    struct TextOp {
        TPoint at;
        std::string text;
        int height;
    };
    void Line(TPoint from, TPoint to, const TPen& pen) override { lines.push_back({from, to, pen.Color}); }
    void Text(TPoint at, const std::string& text, const TFont& font) override
    {
        texts.push_back({at, text, font.Height()});
    }
    void Ellipse(const TRect& box, const TPen&, const TBrush&) override { ellipses.push_back(box); }
    void Polygon(const std::vector<TPoint>& points) override { polygons.push_back(points); }

    std::vector<LineOp> LinesOf(TColor color) const
    {
        std::vector<LineOp> out;
        for (const auto& l : lines)
            if (l.color == color) out.push_back(l);
        return out;
    }

    std::vector<LineOp> lines;
    std::vector<TextOp> texts;
    std::vector<TRect> ellipses;
    std::vector<std::vector<TPoint>> polygons;
};
