/*
 * Checks the drawing helpers on a 641 by 641 surface: default pen, brush and font, lines, and axis
 * arrows with filled or outlined heads. Expected pictures are sets of coordinates joined from
 * rectangles; where such a set is compared with the pixels of one colour, a stray pixel fails just
 * as a missing one does. The pen, brush and pen position a helper leaves behind are checked too,
 * since later drawing inherits them.
 */
#include "CanvasFixture.h"
#include <algorithm>

namespace {

using Grafik = SurfaceTest;
using PixelSet = std::set<std::pair<int, int>>;

// Both ends of each range are included, unlike the right and bottom of a TRect: Rect(0, 4, 0, 0)
// is five pixels of row 0.
PixelSet Rect(int x0, int x1, int y0, int y1)
{
    PixelSet out;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) out.emplace(x, y);
    return out;
}

PixelSet Union(std::initializer_list<PixelSet> parts)
{
    PixelSet out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// The x-axis head (640, 320), (628, 316), (628, 324), filled.
PixelSet XAxisHead()
{
    // The half height falls from 4 to 0 over 12 columns, so about every three columns the head
    // loses one row above and one below, down to row 320 alone.
    return Union({Rect(628, 629, 316, 324), Rect(630, 632, 317, 323), Rect(633, 635, 318, 322),
                  Rect(636, 638, 319, 321), Rect(639, 640, 320, 320)});
}

TEST_F(Grafik, InitGrafikSetsTheDefaults)
{
    const TCanvas& c = *Zeichenflaeche;
    EXPECT_EQ(c.Pen.Color, clBlack);
    EXPECT_EQ(c.Pen.Width, 1);
    EXPECT_EQ(c.Pen.Style, psSolid);
    EXPECT_EQ(c.Pen.Mode, pmCopy);
    EXPECT_EQ(c.Brush.Color(), clRed);
    EXPECT_EQ(c.Brush.Style(), bsDiagCross);
    EXPECT_EQ(c.Font.Color, clBlue);
    EXPECT_EQ(c.Font.Name, "Arial");
    EXPECT_EQ(c.Font.Size(), 12);
    EXPECT_EQ(c.Font.Height(), -16);
    EXPECT_EQ(c.Font.Style, fsBold);
    EXPECT_EQ(PixelsOf(clWhite).size(), 641u * 641u);  // nothing drawn
}

TEST_F(Grafik, SurfaceSizeFollowsTheClipRectangle)
{
    EXPECT_EQ(FlaecheBreite(), 641);
    EXPECT_EQ(FlaecheHoehe(), 641);
    canvas->SetClipRect({0, 0, 300, 200});
    EXPECT_EQ(FlaecheBreite(), 300);
    EXPECT_EQ(FlaecheHoehe(), 200);
    Bind(641, 641, /*shown=*/false);
    EXPECT_EQ(FlaecheBreite(), 0);
    EXPECT_EQ(FlaecheHoehe(), 0);
}

TEST_F(Grafik, LinieLeavesOutItsEndPixel)
{
    Linie(0, 0, 5, 0, clBlack, 1, psSolid);
    EXPECT_EQ(PixelsOf(clBlack), Rect(0, 4, 0, 0));
    EXPECT_EQ(canvas->PenPos(), (TPoint{5, 0}));

    // Start equals end, so the left-out end pixel leaves nothing to draw, yet the pen's colour and
    // position are still set.
    Linie(7, 7, 7, 7, clGreen, 1, psSolid);
    EXPECT_TRUE(PixelsOf(clGreen).empty());
    EXPECT_EQ(canvas->Pen.Color, clGreen);
    EXPECT_EQ(canvas->PenPos(), (TPoint{7, 7}));
}

TEST_F(Grafik, AxisArrowsOfTheWorkedExample)
{
    PfeilWaagerecht(0, 640, 320, clBlack, 1, psSolid, bsSolid, 12, 4);
    // The shaft aims at the head's base, 640 - 12 = 628, and leaves that pixel out, so it ends at
    // 627.
    EXPECT_EQ(PixelsOf(clBlack), Union({Rect(0, 627, 320, 320), XAxisHead()}));
    EXPECT_EQ(canvas->Pen.Width, 1);
    EXPECT_EQ(canvas->Brush.Style(), bsClear);
    EXPECT_EQ(canvas->Brush.Color(), clWhite);
    EXPECT_EQ(canvas->PenPos(), (TPoint{628, 320}));

    Bind(641, 641);
    PfeilSenkrecht(320, 640, 0, clBlack, 1, psSolid, bsSolid, 12, 4);
    PixelSet head;
    for (const auto& [x, y] : XAxisHead()) head.emplace(320 + (y - 320), 640 - x);  // the same head, turned up
    // Going up, the shaft runs from row 640 towards row 12 and leaves that row out, so 13 is its
    // last.
    EXPECT_EQ(PixelsOf(clBlack), Union({Rect(320, 320, 13, 640), head}));
    EXPECT_EQ(canvas->PenPos(), (TPoint{320, 12}));
    EXPECT_EQ(canvas->Brush.Style(), bsClear);
}

TEST_F(Grafik, ArrowHeadClearOrSolidAndAWideShaft)
{
    PfeilWaagerecht(0, 640, 320, clBlack, 3, psSolid, bsClear, 12, 4);
    const PixelSet black = PixelsOf(clBlack);
    // Three-pixel shaft; the head only outlined, one pixel wide.
    const PixelSet shaft = Rect(0, 627, 319, 321);
    EXPECT_TRUE(std::includes(black.begin(), black.end(), shaft.begin(), shaft.end()));
    EXPECT_FALSE(black.count({632, 320}));
    EXPECT_TRUE(black.count({628, 316}) && black.count({628, 324}) && black.count({639, 320}));
    // An outline drawn with the shaft's three-pixel pen would reach column 629 beside the base at
    // 628, so this pixel shows that the pen went back to 1 first.
    EXPECT_FALSE(black.count({629, 318}));
    EXPECT_EQ(canvas->Pen.Width, 1);
}

TEST_F(Grafik, ReversedArrowStillPointsRight)
{
    // The span of 5 is shorter than the 12-pixel head, which puts the base at 105 - 12 = 93, left
    // of the start.
    PfeilWaagerecht(100, 105, 50, clBlack, 1, psSolid, bsSolid, 12, 4);
    // The shaft runs left from 100 to 93 (end pixel out); the head sits at 93..105.
    const PixelSet black = PixelsOf(clBlack);
    EXPECT_TRUE(black.count({100, 50}) && black.count({94, 50}));
    EXPECT_TRUE(black.count({105, 50}) && black.count({93, 46}) && black.count({93, 54}));
    EXPECT_FALSE(black.count({106, 50}));
    EXPECT_FALSE(black.count({92, 50}));
}

TEST_F(Grafik, TextAfterAnArrowHasNoBackground)
{
    Zeichenflaeche->Brush.SetColor(clSilver);
    Zeichenflaeche->Brush.SetStyle(bsSolid);
    Zeichenflaeche->FillRect({0, 0, 641, 641});
    PfeilWaagerecht(0, 640, 320, clBlack, 1, psSolid, bsSolid, 12, 4);
    Zeichenflaeche->Font.Color = clBlack;
    // The arrow left a clear brush, so only glyphs are painted; a solid one would fill the text
    // cell with its white.
    Zeichenflaeche->TextOut(100, 100, "Re(z)");
    // The cell's corner lies outside every glyph: still silver, not white.
    EXPECT_EQ(At(100, 100), ToPixel(clSilver));
    EXPECT_TRUE(PixelsOf(clWhite).empty());
}

}  // namespace
