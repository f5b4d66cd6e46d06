/*
 * Exercises the bare drawing surface by drawing with a chosen pen, brush or font and then reading
 * pixels back, so the results are checked by exact sets, counts or bounds of coloured pixels. Each
 * test gets a fresh white 641 x 641 surface from the fixture, without the program's own settings.
 * The brush, font size and current position are checked through their getters instead. Screen
 * resolution is shared beyond a single font, so the test that changes it puts it back to 96.
 */
#include "CanvasFixture.h"

namespace {

class Canvas : public SurfaceTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which binds the surface and reads this flag there. A
        // later Bind within a test sees it too.
        withProgramDefaults = false;
        SurfaceTest::SetUp();
    }
};

TEST_F(Canvas, BrushColourAndStyleAreCoupled)
{
    TBrush brush;
    brush.SetStyle(bsClear);
    EXPECT_EQ(brush.Color(), clWhite);
    // Giving a clear brush a colour makes it solid, while a hatched brush below keeps its hatch.
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetStyle(bsDiagCross);
    brush.SetColor(clBlue);
    EXPECT_EQ(brush.Style(), bsDiagCross);
}

TEST_F(Canvas, FontSizeAndHeightAreOneSetting)
{
    struct Case {
        int dpi, size, height, readBack;
    };
    // The height is minus size * dpi / 72, rounded: 10 pt at 120 dpi is 16.67, so -17. Back again,
    // 17 * 72 / 120 = 10.2 reads as 10.
    const Case cases[] = {
        {96, 8, -11, 8}, {96, 10, -13, 10}, {96, 12, -16, 12}, {120, 10, -17, 10}, {144, 9, -18, 9},
    };
    for (const auto& c : cases) {
        SetScreenPixelsPerInch(c.dpi);
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.dpi << " dpi, " << c.size << " pt";
        EXPECT_EQ(font.Size(), c.readBack);
    }
    SetScreenPixelsPerInch(96);
    TFont font;
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), 8);  // 8.25 rounds to 8
}

TEST_F(Canvas, FillRectExcludesRightAndBottomAndIgnoresThePen)
{
    canvas->Brush.SetColor(clRed);
    canvas->Brush.SetStyle(bsSolid);
    canvas->Pen.Color = clBlue;
    canvas->FillRect({10, 20, 13, 22});
    EXPECT_EQ(PixelsOf(clRed), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}}));
    EXPECT_TRUE(PixelsOf(clBlue).empty());
}

TEST_F(Canvas, DiagonalCrossHatchLeavesTheGaps)
{
    // A black ground tells untouched gaps from a hatch that fills them with white.
    canvas->Brush.SetColor(clBlack);
    canvas->FillRect({0, 0, 641, 641});
    canvas->Brush.SetColor(clRed);
    canvas->Brush.SetStyle(bsDiagCross);
    canvas->FillRect({0, 0, 16, 16});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Both diagonals of an 8 x 8 tile: row 1 is red at x = 1 and 6, then at 9 and 14.
            const bool onHatch = (x % 8) == (y % 8) || (x % 8) == 7 - (y % 8);
            EXPECT_EQ(At(x, y), ToPixel(onHatch ? clRed : clBlack)) << x << "," << y;
        }
}

TEST_F(Canvas, NothingChangesOutsideTheClipOrBeforeTheSurfaceIsShown)
{
    Bind(641, 641, /*shown=*/false);
    EXPECT_EQ(canvas->ClipRect(), (TRect{}));
    canvas->Brush.SetColor(clBlack);
    canvas->FillRect({0, 0, 641, 641});
    canvas->Pen.Color = clBlack;
    canvas->MoveTo(0, 0);
    canvas->LineTo(640, 640);
    canvas->Ellipse(0, 0, 641, 641);
    canvas->TextOut(10, 10, "Re(z)");
    EXPECT_EQ(PixelsOf(clWhite).size(), 641u * 641u);

    canvas->SetClipRect({0, 0, 10, 10});
    // The brush is still black and the rectangle overshoots every side, so just the 10 x 10 clip
    // may change.
    canvas->FillRect({-5, -5, 1000, 1000});
    EXPECT_EQ(PixelsOf(clBlack).size(), 100u);
}

TEST_F(Canvas, CurrentPosition)
{
    canvas->MoveTo(3, 4);
    canvas->Ellipse(0, 0, 10, 10);
    canvas->Polygon({{0, 0}, {5, 0}, {0, 5}});
    EXPECT_EQ(canvas->PenPos(), (TPoint{3, 4}));
    canvas->LineTo(9, 9);
    EXPECT_EQ(canvas->PenPos(), (TPoint{9, 9}));
    canvas->TextOut(20, 30, "Im(z)");
    // Text moves the position right by its width and leaves y at the top of the cell.
    EXPECT_EQ(canvas->PenPos(), (TPoint{20 + canvas->TextWidth("Im(z)"), 30}));
}

TEST_F(Canvas, EllipseOutlineWithPenInsideWithBrush)
{
    canvas->Pen.Color = clBlue;
    canvas->Brush.SetColor(clRed);
    // Right and bottom are excluded, so the figure spans 100 to 106.
    canvas->Ellipse(100, 100, 107, 107);  // radius 3 around (103, 103)
    EXPECT_EQ(PixelsOf(clBlue, {90, 90, 120, 120}).size(), 16u);
    EXPECT_EQ(PixelsOf(clRed, {90, 90, 120, 120}).size(), 21u);
    canvas->Brush.SetStyle(bsClear);
    canvas->Ellipse(200, 200, 207, 207);
    EXPECT_EQ(PixelsOf(clBlue, {190, 190, 220, 220}).size(), 16u);
    // The inner 5 x 5 square has 25 pixels; its four corners belong to the outline, which leaves
    // 21.
    EXPECT_EQ(PixelsOf(clWhite, {201, 201, 206, 206}).size(), 21u);
}

TEST_F(Canvas, TextCellAndBackground)
{
    canvas->Font.Name = "Arial";
    canvas->Font.SetSize(10);
    canvas->Font.Style = fsBold;
    canvas->Font.Color = clBlack;
    const int width = canvas->TextWidth("2,4");
    const int height = canvas->TextHeight("2,4");
    EXPECT_GT(width, 10);
    EXPECT_EQ(height, canvas->TextHeight("x"));
    EXPECT_GE(height, 13);

    // A solid brush fills the whole cell first.
    canvas->Brush.SetColor(clRed);
    canvas->TextOut(50, 60, "2,4");
    const auto red = PixelsOf(clRed, {0, 0, 200, 200});
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(x, y) != ToPixel(clWhite)) changed.emplace(x, y);
    // The background is the cell exactly; a glyph edge may overhang it by a pixel.
    for (const auto& [x, y] : red) EXPECT_TRUE(x >= 50 && x < 50 + width && y >= 60 && y < 60 + height);
    for (const auto& [x, y] : changed) EXPECT_TRUE(x >= 49 && x <= 50 + width && y >= 60 && y < 60 + height);
    EXPECT_FALSE(red.count({50, 60}) == 0 && changed.count({50, 60}) == 0);
    EXPECT_GT(red.size(), changed.size() / 2);

    // Any other brush: only glyph pixels change, blended over what is there.
    canvas->Brush.SetColor(clSilver);
    canvas->FillRect({300, 300, 400, 400});
    canvas->Brush.SetStyle(bsClear);
    canvas->TextOut(310, 310, "2,4");
    int glyph = 0, background = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 300; x < 400; ++x) {
            if (At(x, y) == ToPixel(clSilver)) ++background;
            else ++glyph;
        }
    EXPECT_GT(glyph, 10);
    // Both counts add up to 10000, so fewer than width * height pixels changed; repainting the
    // whole cell in another colour would fail.
    EXPECT_GT(background, 100 * 100 - width * height);
}

TEST_F(Canvas, ArialResolvesToAMetricCompatibleFace)
{
    // Advance widths of Arial at 13 px, which the label placement depends on.
    canvas->Font.Name = "Arial";
    canvas->Font.SetHeight(-13);
    canvas->Font.Style = fsBold;
    EXPECT_EQ(canvas->TextWidth("0"), 7);
    EXPECT_EQ(canvas->TextWidth(","), 4);
    // The text is as wide as the sum of its single advances, 22 px, with no kerning.
    EXPECT_EQ(canvas->TextWidth("-2,4"), 4 + 7 + 4 + 7);
}

}  // namespace
