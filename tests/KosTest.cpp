/*
 * Checks the mapping between plane coordinates and pixels, the filled point marker, and the
 * coordinate system that KoordinatenSystem draws. The mapping tests call PixelX, PixelY, WeltX and
 * WeltY directly on the fixture's surface. The coordinate system tests draw with a Recorder
 * attached to the canvas, then pick grid lines, ticks and labels out of the recorded operations by
 * colour, length and position in the list. Those lists keep the drawing order, so the expectations
 * fix the order as well as the positions. The decimal separator is state outside the fixture, so a
 * test sets it before it draws.
 */
#include "CanvasFixture.h"

#include <cmath>

#include "FormatSettings.h"
#include "TestVectors.h"
#include "UKosK.h"

namespace {

using Mapping = SurfaceTest;
using CoordinateSystem = SurfaceTest;

// With 641 pixels across, the range of 5 spans 640 intervals, so one unit is 128 pixels and zero
// falls on pixel 320. The expected positions below rest on this.
const Extended kMin = -2.5, kMax = 2.5;
// The step is 0.2 rounded to a 64-bit significand; a plain double literal would differ in its low
// bits.
const Extended kStep = FromHex20("3FFCCCCCCCCCCCCCCCCD");

TEST_F(Mapping, PlaneToPixel)
{
    struct Case {
        Extended value;
        int64_t column, row;
    };
    // A column is 320 + 128 * value and a row is 320 - 128 * value, rounded to the nearest
    // integer. For 0.2 that gives 345.6, so 346, and 294.4, so 294. The last two rows need 64
    // bits, as 2560000320 is beyond a 32-bit integer.
    const Case cases[] = {
        {-2.5, 0, 640}, {2.5, 640, 0},  {0, 320, 320},   {-2, 64, 576},
        {2, 576, 64},    {FromHex20("3FFCCCCCCCCCCCCCCCCD"), 346, 294},
        {-2.48046875, 2, 638},  // p = 2.5 exactly: to the even neighbour
        {-2.44140625, 8, 632},  // p = 7.5
        {10000000, 1280000320LL, -1279999680LL},
        {20000000, 2560000320LL, -2559999680LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelX(c.value, kMin, kMax), c.column) << ToHex20(c.value);
        EXPECT_EQ(PixelY(c.value, kMin, kMax), c.row) << ToHex20(c.value);
    }
    // Reducing to 32 bits subtracts 2^32: 2560000320 - 4294967296 = -1734966976.
    EXPECT_EQ(int32_t{Wrap32(PixelX(20000000.0, kMin, kMax))}, -1734966976);
    // 8e16 * 128 is about 1.02e19, above the 64-bit limit of about 9.22e18, so the conversion to
    // an integer must raise instead of returning a number.
    EXPECT_THROW(PixelX(8e16, kMin, kMax), EInvalidOp);
    EXPECT_THROW(PixelY(-8e16, kMin, kMax), EInvalidOp);
}

TEST_F(Mapping, PixelToPlane)
{
    struct Case {
        int32_t pixel;
        double x, y;
    };
    // The inverse needs no rounding here: a pixel is 1/128 = 0.0078125, which a double holds
    // exactly. Pixels -1 and 641 lie outside the surface and are extrapolated, not clamped.
    const Case cases[] = {
        {0, -2.5, 2.5},           {1, -2.4921875, 2.4921875}, {320, 0, 0},
        {640, 2.5, -2.5},         {641, 2.5078125, -2.5078125}, {-1, -2.5078125, 2.5078125},
        {630, 2.421875, -2.421875}, {12, -2.40625, 2.40625},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeltX(c.pixel, kMin, kMax), c.x) << c.pixel;
        EXPECT_EQ(WeltY(c.pixel, kMin, kMax), c.y) << c.pixel;
    }
}

TEST_F(Mapping, ZeroWidthRangesAndOnePixelSurfacesRaise)
{
    // A nonzero distance over a zero range is a division by zero, while 0 / 0 in the next line is
    // an invalid operation, hence the two exception types.
    EXPECT_THROW(PixelX(1, 2, 2), EZeroDivide);
    EXPECT_THROW(PixelX(2, 2, 2), EInvalidOp);
    // One column leaves zero intervals. PixelX multiplies by that zero and gives 0, but WeltX has
    // to divide by it.
    Bind(1, 641);
    EXPECT_EQ(PixelX(FromHex20("3FFFD99999999999999A"), kMin, kMax), 0);
    EXPECT_THROW(WeltX(5, kMin, kMax), EZeroDivide);
}

TEST_F(Mapping, BeforeTheSurfaceIsShown)
{
    // The expected values follow from an extent of 0 instead of 641, which makes the interval
    // count -1. So 2.5 maps to -1, and WeltX(-11) is -2.5 + 11 * 5 = 52.5.
    Bind(641, 641, /*shown=*/false);
    EXPECT_EQ(PixelX(0, kMin, kMax), 0);  // p = -0.5 rounds to the even 0
    EXPECT_EQ(PixelX(2.5, kMin, kMax), -1);
    EXPECT_EQ(PixelX(-2.5, kMin, kMax), 0);
    EXPECT_EQ(PixelY(2.5, kMin, kMax), 0);
    EXPECT_EQ(PixelY(-2.5, kMin, kMax), -1);
    EXPECT_EQ(WeltX(-11, kMin, kMax), 52.5);
    EXPECT_EQ(WeltY(12, kMin, kMax), 62.5);
}

TEST_F(Mapping, PunktDrawsAFilledDiscAndLeavesItsColours)
{
    Punkt(4, clRed, 0, 0, kMin, kMax, kMin, kMax);
    const auto red = PixelsOf(clRed);
    // Radius 4 round the centre (320, 320) reaches from 316 to 324, with both ends included. The
    // exact count also catches a change in how the disc is rasterised.
    EXPECT_EQ(red.size(), 61u);
    for (const auto& [x, y] : red) EXPECT_TRUE(x >= 316 && x <= 324 && y >= 316 && y <= 324);
    EXPECT_TRUE(red.count({316, 320}) && red.count({324, 320}) && red.count({320, 316}) && red.count({320, 324}));

    Punkt(2, clGreen, 0, 0, kMin, kMax, kMin, kMax);
    const auto green = PixelsOf(clGreen);
    EXPECT_EQ(green.size(), 21u);
    for (const auto& [x, y] : green) EXPECT_TRUE(x >= 318 && x <= 322 && y >= 318 && y <= 322);

    EXPECT_EQ(canvas->Pen.Color, clGreen);
    EXPECT_EQ(canvas->Brush.Color(), clGreen);
    EXPECT_EQ(canvas->Brush.Style(), bsSolid);
    // Drawing a line proves that the pen left behind really paints in the new colour, beyond what
    // its property reports.
    canvas->MoveTo(0, 0);
    canvas->LineTo(3, 0);
    EXPECT_EQ(At(0, 0), ToPixel(clGreen));

    // Far outside the plot: drawn off the surface, nothing shows, no error.
    Punkt(3, clBlue, 20000000, 3, kMin, kMax, kMin, kMax);
    EXPECT_TRUE(PixelsOf(clBlue).empty());
}

// Fixture for the KoordinatenSystem tests: one call draws and records, and the helpers filter the
// recording without changing its order.
class Program : public CoordinateSystem {
protected:
    void DrawProgramCall(Extended step = kStep, bool ticks = true, bool grid = true)
    {
        SetDecimalSeparator(',');
        canvas->SetRecorder(&recorder);
        KoordinatenSystem(10, ticks, grid, kMin, kMax, kMin, kMax, step, step, "Re(z)", "Im(z)");
        // Detaching the recorder keeps whatever a test draws afterwards out of the lists.
        canvas->SetRecorder(nullptr);
    }

    // Vertical silver lines are the grid's columns, given by their X in drawing order.
    std::vector<int> GridColumns() const
    {
        std::vector<int> out;
        for (const auto& l : recorder.LinesOf(clSilver))
            if (l.from.X == l.to.X) out.push_back(l.from.X);
        return out;
    }
    std::vector<int> GridRows() const
    {
        std::vector<int> out;
        for (const auto& l : recorder.LinesOf(clSilver))
            if (l.from.Y == l.to.Y) out.push_back(l.from.Y);
        return out;
    }
    // Tick lines are the short black lines; labels the texts after the titles.
    std::vector<Recorder::LineOp> Ticks() const
    {
        std::vector<Recorder::LineOp> out;
        // Ticks have no colour of their own, so the length of 6 tells them from the other black
        // lines, such as the arrow shafts.
        for (const auto& l : recorder.LinesOf(clBlack))
            if (std::abs(l.to.X - l.from.X) + std::abs(l.to.Y - l.from.Y) == 6) out.push_back(l);
        return out;
    }
    // The drawing puts the caller's font back, so a test must select the label font again before
    // TextWidth and TextHeight can reproduce the label positions.
    void UseLabelFont()
    {
        canvas->Font.Name = "Arial";
        canvas->Font.SetSize(10);
        canvas->Font.Style = fsBold;
    }

    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        // The first two texts are the axis titles. With titles alone the result is empty.
        for (size_t i = 2; i < recorder.texts.size(); ++i) out.push_back(recorder.texts[i].text);
        return out;
    }

    Recorder recorder;
};

// Pixels of 0, 0.2, ... 2.4, each 320 + 25.6 * k rounded: 345.6 gives 346, 371.2 gives 371. The
// origin is included here but not in the list below. Rows grow downward, so for the y axis the two
// lists swap roles.
const std::vector<int> kRightAndUp{320, 346, 371, 397, 422, 448, 474, 499, 525, 550, 576, 602, 627};
const std::vector<int> kLeftAndDown{294, 269, 243, 218, 192, 166, 141, 115, 90, 64, 38, 13};

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Program, GridLinesInDrawingOrder)
{
    DrawProgramCall();
    EXPECT_EQ(GridColumns(), Concat(kRightAndUp, kLeftAndDown));
    // Upward means smaller rows, so it takes the numbers of kLeftAndDown. The line through zero is
    // drawn once, at the head of the upward half.
    std::vector<int> up{320}, down;
    for (size_t i = 1; i < kRightAndUp.size(); ++i) down.push_back(kRightAndUp[i]);
    for (int r : kLeftAndDown) up.push_back(r);
    EXPECT_EQ(GridRows(), Concat(up, down));
    // Full-height lines: each ends at the surface edge.
    for (const auto& l : recorder.LinesOf(clSilver)) {
        const bool vertical = l.from.X == l.to.X;
        EXPECT_EQ(vertical ? l.from.Y : l.from.X, 0);
        // 641 is one past the last pixel, because LineTo leaves out its end point.
        EXPECT_EQ(vertical ? l.to.Y : l.to.X, 641);
    }
}

TEST_F(Program, TicksAndLabelsInDrawingOrder)
{
    DrawProgramCall();
    const std::vector<std::string> negative{"-0,2", "-0,4", "-0,6", "-0,8", "-1,0", "-1,2",
                                            "-1,4", "-1,6", "-1,8", "-2,0", "-2,2", "-2,4"};
    const std::vector<std::string> positive{"0,2", "0,4", "0,6", "0,8", "1,0", "1,2",
                                            "1,4", "1,6", "1,8", "2,0", "2,2", "2,4"};
    std::vector<std::string> expected;
    // Both axes start with their negative half, and neither has a label at zero. Whole numbers
    // keep one decimal, as in "1,0".
    for (int axis = 0; axis < 2; ++axis) {
        expected.insert(expected.end(), negative.begin(), negative.end());
        expected.insert(expected.end(), positive.begin(), positive.end());
    }
    EXPECT_EQ(Labels(), expected);
    EXPECT_EQ(recorder.texts[0].text, "Re(z)");
    EXPECT_EQ(recorder.texts[1].text, "Im(z)");
    EXPECT_EQ(recorder.texts[1].at, (TPoint{330, 0}));
    UseLabelFont();
    EXPECT_EQ(recorder.texts[0].at, (TPoint{637 - canvas->TextWidth("Re(z)"), 315 - canvas->TextHeight("Re(z)")}));

    const auto ticks = Ticks();
    // Four half axes with 12 ticks each; the first 24 belong to the x axis.
    ASSERT_EQ(ticks.size(), 48u);
    std::vector<int> positions;
    for (size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(ticks[i].from.Y, 317);  // x axis: rows 317 to 322
        EXPECT_EQ(ticks[i].to.Y, 323);
        positions.push_back(ticks[i].from.X);
    }
    for (size_t i = 24; i < 48; ++i) {
        EXPECT_EQ(ticks[i].from.X, 317);
        EXPECT_EQ(ticks[i].to.X, 323);
        positions.push_back(ticks[i].from.Y);
    }
    // Skips the origin, which has a grid line but no tick.
    std::vector<int> rightward(kRightAndUp.begin() + 1, kRightAndUp.end());
    std::vector<int> downward = rightward, upward = kLeftAndDown;
    EXPECT_EQ(positions, Concat(Concat(Concat(kLeftAndDown, rightward), downward), upward));

    // Labels: centred under x ticks, 5 below the axis; right of y ticks by 8.
    for (size_t i = 0; i < 24; ++i) {
        // Labels follow the ticks one for one, so tick i belongs to text i + 2, after the two
        // titles.
        const auto& t = recorder.texts[i + 2];
        EXPECT_EQ(t.at.X, positions[i] - canvas->TextWidth(t.text) / 2);
        EXPECT_EQ(t.at.Y, 325);
    }
    for (size_t i = 24; i < 48; ++i) {
        const auto& t = recorder.texts[i + 2];
        EXPECT_EQ(t.at.X, 320 - canvas->TextWidth(t.text) - 8);
        EXPECT_EQ(t.at.Y, positions[i] - canvas->TextHeight(t.text) / 2);
        EXPECT_EQ(t.height, -13);
    }
}

TEST_F(Program, LeavesPenAndFontAsItFoundThemAndTheBrushClear)
{
    // These values differ from the label font and from the grid's colour, so a missing restore
    // would show.
    canvas->Pen.Color = clGreen;
    canvas->Pen.Width = 2;
    canvas->Font.Name = "MS Sans Serif";
    canvas->Font.SetHeight(-11);
    canvas->Font.Style = 0;
    canvas->Font.Color = clWindowText;
    DrawProgramCall();
    EXPECT_EQ(canvas->Pen.Color, clGreen);
    EXPECT_EQ(canvas->Pen.Width, 2);
    EXPECT_EQ(canvas->Pen.Style, psSolid);
    EXPECT_EQ(canvas->Font.Name, "MS Sans Serif");
    EXPECT_EQ(canvas->Font.Height(), -11);
    EXPECT_EQ(canvas->Font.Style, 0u);
    EXPECT_EQ(canvas->Font.Color, clWindowText);
    EXPECT_EQ(canvas->Brush.Style(), bsClear);
    EXPECT_EQ(canvas->Brush.Color(), clWhite);
    // A following ellipse is not filled.
    canvas->Pen.Color = clBlue;
    // The circle's radius is about 256 pixels, and (200, 200) lies about 170 from its centre, well
    // inside the outline.
    canvas->Ellipse(64, 64, 577, 577);
    EXPECT_NE(At(200, 200), ToPixel(clBlue));
}

TEST_F(Program, StepsThatDoNotFitTheBoundsEvenly)
{
    DrawProgramCall(FromHex20("40009A3D70A3D70A3D71"));
    // Rightward bound WeltX(630) = 2.421875 admits 2.41; upward WeltY(12) = 2.40625 does not.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"-2,41", "2,41", "-2,41"}));
    const auto ticks = Ticks();
    ASSERT_EQ(ticks.size(), 3u);
    // 2.41 * 128 is 308.48, so the ticks fall at 320 - 308.48 = 11.52, rounded to 12, and at
    // 628.48, rounded to 628.
    EXPECT_EQ(ticks[0].from.X, 12);
    EXPECT_EQ(ticks[1].from.X, 628);
    EXPECT_EQ(ticks[2].from.Y, 628);
}

TEST_F(Program, StrictBoundsWithHalfSteps)
{
    DrawProgramCall(0.5);
    // Half a unit is 64 pixels. The lines for -2.5 and 2.5 would fall on columns 0 and 640, and
    // the expected list leaves both out.
    EXPECT_EQ(GridColumns(), (std::vector<int>{320, 384, 448, 512, 576, 256, 192, 128, 64}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"-0,5", "-1,0", "-1,5", "-2,0", "0,5", "1,0", "1,5", "2,0",
                                                  "-0,5", "-1,0", "-1,5", "-2,0", "0,5", "1,0", "1,5", "2,0"}));
}

TEST_F(Program, WithoutGridAndTicksOnlyArrowsAndTitles)
{
    DrawProgramCall(kStep, false, false);
    EXPECT_TRUE(recorder.LinesOf(clSilver).empty());
    EXPECT_EQ(recorder.texts.size(), 2u);
    EXPECT_EQ(recorder.polygons.size(), 2u);
    EXPECT_EQ(recorder.lines.size(), 2u);  // the two shafts
}

TEST_F(Program, StepThatIsNotPositiveSkipsThatAxis)
{
    SetDecimalSeparator(',');
    canvas->SetRecorder(&recorder);
    // A step of zero would never advance towards the bound and a negative one would move away from
    // it. The titles are still drawn.
    KoordinatenSystem(10, true, true, kMin, kMax, kMin, kMax, 0.0, -FromHex20("3FFCCCCCCCCCCCCCCCCD"), "Re(z)", "Im(z)");
    EXPECT_TRUE(recorder.LinesOf(clSilver).empty());
    EXPECT_EQ(recorder.texts.size(), 2u);
}

TEST_F(Program, OnASurfaceNotYetShown)
{
    Bind(641, 641, /*shown=*/false);
    DrawProgramCall();
    const auto ticks = Ticks();
    // The bounds seen in BeforeTheSurfaceIsShown apply: rightward 52.5 / 0.2 gives 262 ticks and
    // upward 62.5 / 0.2 gives 312, while the negative halves keep their 12.
    ASSERT_EQ(ticks.size(), 12u + 262u + 12u + 312u);
    const auto labels = Labels();
    EXPECT_EQ(labels[12], "0,2");
    EXPECT_EQ(labels[12 + 261], "52,4");
    EXPECT_EQ(labels.back(), "62,4");
    // The operations are recorded, yet the whole surface is still white.
    EXPECT_EQ(PixelsOf(clWhite).size(), 641u * 641u);
}

TEST_F(Program, WholeNumbersGetTheSeparatorInUse)
{
    SetDecimalSeparator('.');
    canvas->SetRecorder(&recorder);
    KoordinatenSystem(10, true, false, kMin, kMax, kMin, kMax, kStep, kStep, "Re(z)", "Im(z)");
    EXPECT_EQ(recorder.texts[2].text, "-0.2");
    EXPECT_EQ(recorder.texts[6].text, "-1.0");
    // Index 2 skips the titles and 12 the negative half; 9 more reaches the tenth positive label,
    // 10 * 0.2 = 2.0.
    EXPECT_EQ(recorder.texts[2 + 12 + 9].text, "2.0");
    // Puts the comma back, since the separator outlives the test.
    SetDecimalSeparator(',');
}

}  // namespace
