// The page's rule for the form's arrangements (PageArrangement.h), on the
// program's own description and on small ones with more arrangements.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FormDescription.h"
#include "FormatSettings.h"
#include "PageArrangement.h"
#include "RecordingBackend.h"
#include "TFont.h"
#include "VelkoraU.h"

namespace {

int DevicePixels(double css, double ratio) { return static_cast<int>(css * ratio + 1e-6); }

// The rule for a viewport of CSS pixels, with the page's margins: 8 CSS
// pixels round the window, 4 round an arrangement and inside it.
PageArrangement Arrange(const TForm& form, double width, double height, double ratio)
{
    std::vector<ArrangementShape> shapes;
    for (const TArrangement& arrangement : form.Arrangements) shapes.push_back(arrangement.Shape);
    return ArrangeForViewport({ratio, DevicePixels(width, ratio), DevicePixels(height, ratio),
                               static_cast<int>(std::round(8 * ratio)), static_cast<int>(std::round(4 * ratio)),
                               form.ClientWidth(), form.ClientHeight(), shapes});
}

std::string NameOf(const TForm& form, const PageArrangement& page)
{
    return page.arrangement < 0 ? "window" : form.Arrangements.at(page.arrangement).Name;
}

class PageArrangementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenPixelsPerInch(96);
        SetDecimalSeparator(',');
        Recording() = RecordingBackend();
    }
};

// What the page showed in viewports of every kind (CSS size, pixel ratio)
// before the description said which arrangement serves where, recorded from
// the rule of the time, which named "upright" and "sideways" itself. In
// device pixels: the window's scale, where the form stands in the room, its
// size, the plot's place and side, the controls' box's place and size.
struct Shown {
    const char* viewport;
    double width, height, ratio;
    const char* arrangement;
    int windowScale, left, top;
    int formWidth = 0, formHeight = 0, plotLeft = 0, plotTop = 0, plotSide = 0;
    int controlsLeft = 0, controlsTop = 0, controlsWidth = 0, controlsHeight = 0;
};
const Shown kShown[] = {
    {"desktop at 100 %", 1280, 800, 1, "window", 1, 8, 8},
    {"desktop at 200 %", 1280, 800, 2, "window", 2, 16, 16},
    {"full HD", 1920, 1080, 1, "window", 1, 8, 8},
    {"laptop", 1366, 768, 1, "window", 1, 8, 8},
    {"window at 150 %", 1400, 1000, 1.5, "window", 2, 12, 12},
    {"window, exactly the window with margins", 900, 658, 1, "window", 1, 8, 8},
    {"window just too low", 900, 657, 1, "sideways", 0, 15, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
    {"window just too narrow", 899, 658, 1, "sideways", 0, 15, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
    {"window at 3", 900, 658, 3, "window", 3, 24, 24},
    {"controls just beside the smallest plot", 877, 650, 1, "sideways", 0, 4, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
    {"controls one pixel short of beside it", 876, 650, 1, "upright", 0, 117, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"narrow window", 700, 400, 1, "upright", 0, 29, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"narrow, low window", 600, 400, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"Chromebook", 1366, 600, 1, "sideways", 0, 248, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
    {"Chromebook snapped", 683, 600, 1, "upright", 0, 21, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"Chromebook at 125 %", 1280, 610, 1.25, "sideways", 0, 337, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
    {"Chromebook at 125 % snapped", 640, 610, 1.25, "upright", 0, 79, 5, 641, 956, 0, 0, 641, 139, 646, 363, 310},
    {"laptop at 125 %", 1536, 730, 1.25, "sideways", 0, 497, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
    {"laptop at 125 % snapped", 768, 730, 1.25, "sideways", 0, 17, 5, 926, 641, 285, 0, 641, 0, 0, 280, 365},
    {"large screen at 125 %", 2560, 1040, 1.25, "sideways", 0, 816, 5, 1567, 1282, 285, 0, 1282, 0, 0, 280, 365},
    {"phone upright", 390, 664, 3, "upright", 0, 12, 12, 1146, 1902, 0, 0, 1146, 138, 1158, 870, 744},
    {"phone on its side", 844, 340, 3, "sideways", 0, 426, 12, 1680, 996, 684, 0, 996, 0, 0, 672, 876},
    {"phone turned", 664, 390, 3, "sideways", 0, 81, 12, 1830, 1146, 684, 0, 1146, 0, 0, 672, 876},
    {"phone on its side turned", 340, 844, 3, "upright", 0, 12, 12, 996, 1752, 0, 0, 996, 63, 1008, 870, 744},
    {"large phone", 414, 896, 3, "upright", 0, 12, 12, 1218, 1974, 0, 0, 1218, 174, 1230, 870, 744},
    {"large phone on its side", 896, 414, 3, "sideways", 0, 393, 12, 1902, 1218, 684, 0, 1218, 0, 0, 672, 876},
    {"small phone", 360, 640, 2, "upright", 0, 8, 8, 704, 1208, 0, 0, 704, 62, 712, 580, 496},
    {"small phone on its side", 640, 360, 2, "sideways", 0, 60, 8, 1160, 704, 456, 0, 704, 0, 0, 448, 584},
    {"older phone", 375, 667, 2, "upright", 0, 8, 8, 734, 1238, 0, 0, 734, 77, 742, 580, 496},
    {"older phone on its side", 667, 375, 2, "sideways", 0, 72, 8, 1190, 734, 456, 0, 734, 0, 0, 448, 584},
    {"old phone", 320, 568, 2, "upright", 0, 8, 8, 641, 1145, 0, 0, 641, 30, 649, 580, 496},
    {"old phone on its side", 568, 320, 2, "sideways", 0, 19, 8, 1097, 641, 456, 0, 641, 0, 0, 448, 584},
    {"large Android phone", 412, 915, 2.625, "upright", 0, 11, 11, 1059, 1721, 0, 0, 1059, 148, 1070, 762, 651},
    {"large Android phone on its side", 915, 412, 2.625, "sideways", 0, 371, 11, 1658, 1059, 599, 0, 1059, 0, 0, 588, 767},
    {"Android phone", 393, 851, 2.625, "upright", 0, 11, 11, 1009, 1671, 0, 0, 1009, 123, 1020, 762, 651},
    {"Android phone on its side", 851, 393, 2.625, "sideways", 0, 312, 11, 1608, 1009, 599, 0, 1009, 0, 0, 588, 767},
    {"tablet upright", 768, 960, 2, "upright", 0, 68, 8, 1400, 1904, 0, 0, 1400, 410, 1408, 580, 496},
    {"tablet turned", 960, 768, 2, "window", 2, 16, 16},
    {"tablet on its side", 1024, 704, 2, "window", 2, 16, 16},
    {"tablet on its side turned", 704, 1024, 2, "upright", 0, 8, 8, 1392, 1896, 0, 0, 1392, 406, 1400, 580, 496},
    {"iPad", 768, 1024, 2, "upright", 0, 8, 8, 1520, 2024, 0, 0, 1520, 470, 1528, 580, 496},
    {"iPad on its side", 1024, 768, 2, "window", 2, 16, 16},
    {"tablet 5-7", 834, 1194, 2, "upright", 0, 8, 8, 1652, 2156, 0, 0, 1652, 536, 1660, 580, 496},
    {"tablet 5-7 on its side", 1194, 834, 2, "window", 2, 16, 16},
    {"Android tablet upright", 800, 1184, 1.5, "upright", 0, 279, 6, 641, 1019, 0, 0, 641, 103, 647, 435, 372},
    {"Android tablet on its side", 1184, 800, 1.5, "sideways", 0, 396, 6, 983, 641, 342, 0, 641, 0, 0, 336, 438},
    {"tablet at 1", 800, 1280, 1, "upright", 0, 79, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"tablet at 1 on its side", 1280, 800, 1, "window", 1, 8, 8},
    {"tablet at 2.625", 600, 960, 2.625, "upright", 0, 11, 11, 1553, 2215, 0, 0, 1553, 395, 1564, 762, 651},
    {"tablet at 2.625 on its side", 960, 600, 2.625, "sideways", 0, 184, 11, 2152, 1553, 599, 0, 1553, 0, 0, 588, 767},
    {"square at 1", 1000, 1000, 1, "window", 1, 8, 8},
    {"square at 2", 500, 500, 2, "upright", 0, 179, 8, 641, 1145, 0, 0, 641, 30, 649, 580, 496},
    {"square at 2.625", 700, 700, 2.625, "upright", 0, 342, 11, 1153, 1815, 0, 0, 1153, 195, 1164, 762, 651},
    {"square at 3", 900, 900, 3, "window", 3, 24, 24},
    {"square, the plot's side", 649, 649, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"tiny", 100, 100, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"tiny at 3", 100, 100, 3, "upright", 0, 12, 12, 870, 1397, 114, 0, 641, 0, 653, 870, 744},
    {"tall strip", 200, 1000, 1, "upright", 0, 4, 4, 641, 893, 0, 0, 641, 175, 645, 290, 248},
    {"wide strip", 1000, 200, 1, "sideways", 0, 65, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
    {"wide strip at 2", 1000, 200, 2, "sideways", 0, 451, 8, 1097, 641, 456, 0, 641, 0, 0, 448, 584},
    {"beside at 3, just", 450, 300, 3, "sideways", 0, 12, 12, 1326, 876, 684, 0, 642, 0, 0, 672, 876},
    {"beside at 3, one short", 449, 300, 3, "upright", 0, 238, 12, 870, 1397, 114, 0, 641, 0, 653, 870, 744},
    {"beside at 2.625", 600, 400, 2.625, "sideways", 0, 11, 11, 1553, 954, 599, 0, 954, 0, 0, 588, 767},
    {"ratio 2, twice 2:1", 1300, 650, 2, "sideways", 0, 430, 8, 1740, 1284, 456, 0, 1284, 0, 0, 448, 584},
    {"ratio 3, 3:1", 1200, 400, 3, "sideways", 0, 870, 12, 1860, 1176, 684, 0, 1176, 0, 0, 672, 876},
    {"ratio 1, 2.625:1", 1050, 400, 1, "sideways", 0, 90, 4, 869, 641, 228, 0, 641, 0, 0, 224, 292},
};

TEST_F(PageArrangementTest, TheProgramsFormComesOutAsItDidInEveryViewport)
{
    TForm1 form;
    for (const Shown& c : kShown) {
        const PageArrangement page = Arrange(form, c.width, c.height, c.ratio);
        const auto at = [&](int left, int top) { return std::to_string(left) + ", " + std::to_string(top); };
        EXPECT_EQ(NameOf(form, page), c.arrangement) << c.viewport;
        EXPECT_EQ(at(page.left, page.top), at(c.left, c.top)) << c.viewport;
        if (page.arrangement < 0) {
            EXPECT_EQ(page.windowScale, c.windowScale) << c.viewport;
            continue;
        }
        EXPECT_EQ(at(page.width, page.height), at(c.formWidth, c.formHeight)) << c.viewport;
        EXPECT_EQ(at(page.growingLeft, page.growingTop), at(c.plotLeft, c.plotTop)) << c.viewport;
        EXPECT_EQ(page.growingSide, c.plotSide) << c.viewport;
        EXPECT_EQ(at(page.othersLeft, page.othersTop), at(c.controlsLeft, c.controlsTop)) << c.viewport;
        EXPECT_EQ(at(page.othersWidth, page.othersHeight), at(c.controlsWidth, c.controlsHeight)) << c.viewport;
        EXPECT_EQ(form.Arrangements[page.arrangement].Grows, form.PaintBox1) << c.viewport;
    }
}

// A window of 900 x 600 with a 600 x 600 plot and a panel of 300 x 600, and
// arrangements of its own; nothing but the description says when each serves.
class Small : public TForm {
public:
    explicit Small(const std::string& arrangements)
    {
        ReadFormDescription(*this, R"({"clientWidth": 900, "clientHeight": 600, "controls": [
            {"class": "TPanel", "name": "Side", "bounds": [0, 0, 300, 600],
             "controls": [{"class": "TButton", "name": "Go", "bounds": [10, 10, 80, 30]}]},
            {"class": "TPaintBox", "name": "Plot", "bounds": [300, 0, 600, 600]}],
          "arrangements": )" + arrangements + "}",
                            {}, {});
    }
};

const char* const kUprightAndSideways = R"(
    "upright": {"grows": "Plot", "others": "below", "Side": [0, 0, 600, 100]},
    "sideways": {"when": {"orientation": "landscape"}, "grows": "Plot", "others": "left", "Side": [0, 0, 150, 300]})";

TEST_F(PageArrangementTest, TheMostSpecificArrangementWhoseQualifiersHoldAndThatFitsAcrossServes)
{
    // A tablet's arrangement beside the two, and more: Android's order
    // decides, the smallest width before the width before the orientation.
    const Small form(std::string("{") + kUprightAndSideways + R"(,
        "tablet": {"when": {"minSmallestWidth": 600}, "grows": "Plot", "others": "right", "Side": [0, 0, 200, 400]},
        "large tablet": {"when": {"minSmallestWidth": 800, "orientation": "portrait"}, "grows": "Plot",
                         "others": "above", "Side": [0, 0, 500, 200]},
        "wide": {"when": {"minWidth": 1100}, "grows": "Plot", "others": "left", "Side": [0, 0, 300, 600]},
        "also wide": {"when": {"minWidth": 1100}, "grows": "Plot", "others": "left", "Side": [0, 0, 300, 500]}})");
    struct Case {
        double width, height, ratio;
        const char* arrangement;
    } cases[] = {
        {916, 616, 1, "window"},        // the window where it fits, qualified arrangements or not
        {400, 800, 1, "upright"},       // nothing fits across: the narrowest that serves
        {800, 400, 1, "sideways"},
        {700, 610, 1, "upright"},       // too narrow for the panel beside the plot
        {811, 610, 1, "sideways"},      // the tablet's needs 804 CSS pixels and the margins
        {812, 610, 1, "tablet"},
        {700, 1000, 1, "upright"},      // the tablet's serves, but does not fit across
        {700, 1000, 2, "tablet"},       // it does at 2: half the plot's least width in CSS pixels
        {599, 1000, 2, "upright"},      // one short of the smallest width
        {900, 1000, 1, "large tablet"}, // the larger smallest width
        {1000, 800, 2.5, "tablet"},     // the large tablet's is upright only
        {1200, 500, 1, "wide"},         // a width before an orientation; the first of two alike
        {1200, 610, 1, "tablet"},       // the smallest width before the width
        {1099, 500, 1, "sideways"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(form, Arrange(form, c.width, c.height, c.ratio)), c.arrangement)
            << c.width << " x " << c.height << " at " << c.ratio;
}

TEST_F(PageArrangementTest, TheOthersStandWhereTheArrangementSaysBesideTheGrowingControl)
{
    const Small form(R"({
        "right": {"when": {"orientation": "landscape"}, "grows": "Plot", "others": "right", "Side": [0, 0, 200, 400]},
        "above": {"grows": "Plot", "others": "above", "Side": [0, 0, 500, 200]}})");
    // 2000 x 1200 device pixels, margins of 8.
    const PageArrangement right = Arrange(form, 1000, 600, 2);
    EXPECT_EQ(NameOf(form, right), "right");
    EXPECT_EQ(right.growingSide, 1184);  // the height left, at 2 any number of device pixels
    EXPECT_EQ((std::vector{right.growingLeft, right.growingTop, right.othersLeft, right.othersTop}),
              (std::vector{0, 0, 1192, 0}));
    EXPECT_EQ((std::vector{right.width, right.height, right.left, right.top}), (std::vector{1592, 1184, 204, 8}));
    // 700 x 1000 at 1.5: 1050 x 1500 device pixels, margins of 6; the plot
    // in whole blocks of its 600 pixels.
    const PageArrangement above = Arrange(form, 700, 1000, 1.5);
    EXPECT_EQ(NameOf(form, above), "above");
    EXPECT_EQ(above.growingSide, 600);
    EXPECT_EQ((std::vector{above.othersWidth, above.othersHeight}), (std::vector{750, 300}));
    EXPECT_EQ((std::vector{above.othersLeft, above.othersTop, above.growingLeft, above.growingTop}),
              (std::vector{0, 0, 75, 306}));
    EXPECT_EQ((std::vector{above.width, above.height, above.left, above.top}), (std::vector{750, 906, 150, 6}));
}

TEST_F(PageArrangementTest, TheWindowWhereNoArrangementServes)
{
    const Small form(R"({"tablet": {"when": {"minSmallestWidth": 600}, "grows": "Plot", "others": "right",
                                    "Side": [0, 0, 200, 400]}})");
    const PageArrangement page = Arrange(form, 400, 800, 2);
    EXPECT_EQ(NameOf(form, page), "window");
    EXPECT_EQ(page.windowScale, 1);  // scrolled, at one device pixel per pixel
    EXPECT_EQ(NameOf(form, Arrange(form, 700, 800, 2)), "tablet");
}

}  // namespace
