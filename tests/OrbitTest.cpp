#include "FormFixture.h"

#include <optional>
#include <sstream>

#include "NumberText.h"
#include "TestVectors.h"

namespace {

using Orbit = FormTest;

const uint32_t kRed = ToPixel(clRed), kBlue = ToPixel(clBlue), kGreen = ToPixel(clGreen);

// "x,y" as 64-bit pixel positions, as the mapping gives them; nothing for
// "-" (no segment drawn) or any other text.
std::optional<std::pair<int64_t, int64_t>> ParsePixel(const std::string& text)
{
    std::istringstream in(text);
    int64_t x = 0, y = 0;
    char comma = 0;
    if (!(in >> x >> comma >> y) || comma != ',' || !in.eof()) return std::nullopt;
    return std::pair{x, y};
}

bool OnPlot(const std::optional<std::pair<int64_t, int64_t>>& p)
{
    return p && p->first >= 0 && p->first < 641 && p->second >= 0 && p->second < 641;
}

TEST_F(Orbit, QuadratPlusCRoundsEachOperationInOrder)
{
    // z = 0: exactly c.
    const TKomplex c = QuadratPlusC(0.0, 0.0, FromHex20("BFFD999999999999999A"), FromHex20("3FFEB333333333333333"));
    EXPECT_EQ(c.Re, FromHex20("BFFD999999999999999A"));
    EXPECT_EQ(c.Im, FromHex20("3FFEB333333333333333"));
    // Difference of rounded squares, not a product of sum and difference.
    // a = 1 + 2^-40: a² loses its 2^-80 to the 64-bit significand before b² is taken away.
    const Extended a = 1.0 + std::ldexp(1.0, -40), b = 1.0;
    const TKomplex w = QuadratPlusC(a, b, 0.0, 0.0);
    EXPECT_EQ(ToHex20(w.Re), "3FD88000000000000000");  // 2^-39
    EXPECT_EQ(ToHex20(w.Im), "40008000000000800000");  // 2 + 2^-39
    EXPECT_THROW(QuadratPlusC(FromHex20("600292B0350B8D5FEDFA"), 0.0, 0.0, 0.0), EOverflow);
}

TEST_F(Orbit, DefaultOrbitClickByClick)
{
    const auto rows = ReadTsv("orbit_default.tsv");
    ASSERT_EQ(rows.size(), 31u);
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i].columns;
        const std::string before = Caption(form->LabelIter);
        const std::string reBefore = Text(form->Edit_zRe);
        reports.clear();
        ClickIteriere();
        SCOPED_TRACE("click " + r[0]);

        EXPECT_EQ(ToHex20(zRe), r[2]);
        EXPECT_EQ(ToHex20(zIm), r[3]);
        EXPECT_EQ(n, std::stoi(r[1]));
        const std::string& outcome = r[8];
        if (r[4] == "-") {
            // The step overflowed: nothing changed.
            EXPECT_EQ(Caption(form->LabelIter), before);
            EXPECT_EQ(Text(form->Edit_zRe), reBefore);
            EXPECT_EQ(reports, (std::vector<std::string>{"Gleitkommaüberlauf."}));
            continue;
        }
        EXPECT_EQ(Caption(form->LabelIter), "n = " + r[1]);
        EXPECT_EQ(Text(form->Edit_zRe), r[4]);
        EXPECT_EQ(Text(form->Edit_zIm), r[5]);
        if (outcome.rfind("Ungültige Gleitkommaoperation", 0) == 0) {
            EXPECT_EQ(reports, (std::vector<std::string>{"Ungültige Gleitkommaoperation."}));
            continue;
        }
        EXPECT_TRUE(reports.empty());
        const auto to = ParsePixel(r[7]);
        const auto from = ParsePixel(r[6]);
        if (OnPlot(to)) {
            EXPECT_EQ(At(int(to->first), int(to->second)), outcome == "red radius 2" ? kRed : kBlue);
        }
        if (OnPlot(from) && i > 1) {
            // The previous point: green dot, or a blue ring left around it.
            EXPECT_EQ(At(int(from->first), int(from->second)), kGreen);
        }
    }
}

TEST_F(Orbit, FirstStepsDrawSegmentsAndMarkers)
{
    ClickIteriere();
    // Start marker stays red (radius 4) but for the segment's first pixel;
    // the new point red radius 2 at (282, 230).
    EXPECT_EQ(At(320, 320), kGreen);
    EXPECT_EQ(At(324, 320), kRed);
    EXPECT_EQ(At(282, 230), kRed);
    EXPECT_EQ(At(284, 230), kRed);
    EXPECT_NE(At(285, 230), kRed);
    // The green segment between them, outside both markers.
    EXPECT_EQ(At(301, 275), kGreen);
    ClickIteriere();
    EXPECT_EQ(At(282, 230), kGreen);  // green dot on the previous point
    EXPECT_EQ(At(230, 284), kRed);
}

TEST_F(Orbit, EscapeTestIncludesTheCircle)
{
    TypeAndLeave(form->Edit_cRe, "2");
    TypeAndLeave(form->Edit_cIm, "0");
    ClickIteriere();
    EXPECT_EQ(zRe, 2.0);
    EXPECT_EQ(At(576, 320), kBlue);
    EXPECT_EQ(At(579, 320), kBlue);  // radius 3
}

TEST_F(Orbit, FixedPointAtZeroKeepsCountingAndStaysRed)
{
    TypeAndLeave(form->Edit_cRe, "0");
    TypeAndLeave(form->Edit_cIm, "0");
    for (int i = 1; i <= 3; ++i) {
        ClickIteriere();
        EXPECT_EQ(Caption(form->LabelIter), "n = " + std::to_string(i));
    }
    EXPECT_EQ(Text(form->Edit_zRe), "0");
    EXPECT_EQ(Text(form->Edit_zIm), "0");
    EXPECT_EQ(At(320, 320), kRed);
    EXPECT_EQ(At(316, 320), kRed);  // the start marker's rim is untouched
    EXPECT_TRUE(reports.empty());
}

TEST_F(Orbit, CounterWrapsLikeA32BitInteger)
{
    n = 2147483647;
    TypeAndLeave(form->Edit_cRe, "0");  // a redraw sets n to 0 again...
    n = 2147483647;                     // ...so set it after
    form->ButtonIteriereClick(form->ButtonIteriere);
    EXPECT_EQ(n, -2147483647 - 1);
    EXPECT_EQ(Caption(form->LabelIter), "n = -2147483648");
}

}  // namespace
