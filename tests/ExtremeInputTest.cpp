// The window driven to the ends of the coordinate ranges and down the error
// paths: start values whose pixels land at the ends of the 32-bit and 64-bit
// ranges, errors of every kind escaping a handler, buttons pressed while a
// field holds rejected text, and the decimal separator changing at run time.

#include "CanvasImage.h"
#include "FormFixture.h"

#include <QEvent>

#include <cmath>
#include <new>
#include <stdexcept>

#include "RegionalSettings.h"
#include "TestVectors.h"

namespace {

using Extremes = FormTest;

const std::string kInvalid = "Ungültige Gleitkommaoperation.";

// Whether a plane value has a pixel on the 641-pixel plot: 640 × ((v + 2.5) / 5)
// for a column, the same with 2.5 − v for a row, rounded into the 64-bit range.
bool Mappable(Extended offset)
{
    const Extended p = Extended(640) * (offset / 5);
    return p >= Extended(INT64_MIN) && p < FromHex20("403DFFFFFFFFFFFFFFFF");  // 2^63 - 0.5
}
bool Mappable(Extended re, Extended im) { return Mappable(re + 2.5) && Mappable(Extended(2.5) - im); }

// What the window shows must be what the canvas holds: a repaint changes nothing.
void ExpectScreenShowsCanvas(TForm1& form, const std::string& when)
{
    QApplication::processEvents();
    const QImage shown = Native(form.PaintBox1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, ImageOf(*form.PaintBox1->Canvas())) << when;
}

TEST_F(Extremes, StartValuesAtTheEndsOfThePixelRanges)
{
    struct Case {
        const char* field;  // "Re" or "Im"
        const char* text;
        Extended value;
        const char* pixel;  // where the start point maps to
    };
    const Case cases[] = {
        {"Re", "-16777218,5", -16777218.5, "column -2^31"},
        {"Re", "16777213,5", 16777213.5, "column 2^31, kept as -2^31"},
        {"Re", "16777213,5078125", 16777213.5078125, "column 2^31 + 1"},
        {"Re", "16777213,4921875", 16777213.4921875, "column 2^31 - 1"},
        {"Re", "-16777218,5078125", -16777218.5078125, "column -2^31 - 1"},
        {"Re", "-16777218,4921875", -16777218.4921875, "column -2^31 + 1"},
        {"Im", "16777218,5", 16777218.5, "row -2^31"},
        {"Im", "-16777213,5", -16777213.5, "row 2^31"},
        // The reading of long texts is not always the nearest value: each
        // text here reads as the value beside it.
        {"Re", "72057594037927933,4922", FromHex20("4036FFFFFFFFFFFFFD7E"), "column 2^63 - 1"},
        {"Re", "72057594037927933,4921875", FromHex20("4036FFFFFFFFFFFFFD7F"), "column 2^63 - 0.5, a tie to 2^63: beyond"},
        {"Re", "72057594037927933,5", FromHex20("4036FFFFFFFFFFFFFD80"), "column 2^63: beyond"},
        {"Re", "-72057594037927938,5", FromHex20("C0378000000000000140"), "column -2^63"},
        {"Re", "-72057594037927938,504", FromHex20("C0378000000000000141"), "column -2^63 - 1: beyond"},
        {"Im", "-72057594037927933,49609375", FromHex20("C036FFFFFFFFFFFFFD7E"), "row 2^63 - 1"},
        {"Im", "-72057594037927933,5", FromHex20("C036FFFFFFFFFFFFFD80"), "row 2^63: beyond"},
        {"Im", "72057594037927938,5", FromHex20("40378000000000000140"), "row -2^63"},
        {"Im", "72057594037927938,50390625", FromHex20("40378000000000000141"), "row -2^63 - 1: beyond"},
    };
    for (const Case& c : cases) {
        Start(',');
        const bool re = std::string(c.field) == "Re";
        TypeAndLeave(re ? form->Edit_zRe : form->Edit_zIm, c.text);
        const std::string what = std::string(c.text) + " (" + c.pixel + ")";
        ASSERT_EQ((re ? zRe : zIm), c.value) << what;
        Extended zr = re ? c.value : 0, zi = re ? 0 : c.value;
        std::vector<std::string> expected;
        if (!Mappable(zr, zi)) expected.push_back(kInvalid);
        EXPECT_EQ(reports, expected) << what;
        ExpectScreenShowsCanvas(*form, what + ", start");

        // Steps from there: the segment is drawn from the old point to the new
        // one, and either point off the 64-bit range stops it with the box.
        for (int step = 1; step <= 3; ++step) {
            // Tab left Re(z) for Im(z): the first click leaves that field, and
            // its exit redraws the plane from the same start point first.
            if (step == 1 && re && !Mappable(zr, zi)) expected.push_back(kInvalid);
            ClickIteriere();
            const Extended nr = zr * zr - zi * zi + FromHex20("BFFD999999999999999A");
            const Extended ni = zr * 2 * zi + FromHex20("3FFEB333333333333333");
            if (!Mappable(zr, zi) || !Mappable(nr, ni)) expected.push_back(kInvalid);
            zr = nr, zi = ni;
            EXPECT_EQ(zRe, zr) << what;
            EXPECT_EQ(reports, expected) << what << ", step " << step;
            ExpectScreenShowsCanvas(*form, what + ", step " + std::to_string(step));
        }
    }
}

TEST_F(Extremes, EveryKindOfErrorIsReportedAndTheProgramGoesOn)
{
    struct Case {
        std::function<void()> raise;
        std::string box;
    };
    const Case cases[] = {
        {[] { throw EZeroDivide(); }, "Gleitkommadivision durch Null."},
        {[] { throw EConvertError("'x' ist kein gültiger Gleitkommawert"); },
         "'x' ist kein gültiger Gleitkommawert."},
        {[] { throw Exception("Fehler beim Erstellen des Fenster-Gerätekontexts"); },
         "Fehler beim Erstellen des Fenster-Gerätekontexts."},
        {[] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
        {[] { throw std::logic_error("vector::_M_range_check"); }, "vector::_M_range_check."},
        {[] { throw 42; }, "Unbekannter Fehler."},
    };
    for (const Case& c : cases) {
        // Raised from inside a real handler: the exit of a field.
        reports.clear();
        const TNotifyEvent exit = form->Edit_zRe->OnExit;
        form->Edit_zRe->OnExit = [&](TObject*) { c.raise(); };
        Native(form->Edit_zRe)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(Native(form->Edit_zRe), Qt::Key_Tab);
        form->Edit_zRe->OnExit = exit;
        EXPECT_EQ(reports, std::vector<std::string>{c.box});
        EXPECT_EQ(titles.back(), "Velkora");
        // The program goes on: the next click steps as ever.
        ClickIteriere();
        EXPECT_EQ(Caption(form->LabelIter), "n = 1") << c.box;
        EXPECT_EQ(reports.size(), 1u) << c.box;
    }
}

TEST_F(Extremes, ButtonsPressedWhileAFieldHoldsRejectedText)
{
    // The field's exit runs first and takes the focus back; the press itself
    // still counts, with the value the field had before.
    TypeAndLeave(form->Edit_cRe, "abc");
    ASSERT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));

    ClickIteriere();
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));
    EXPECT_EQ(Text(form->Edit_cRe), "abc");
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
    // The exit reset z to 0, then the step ran from there with the old c.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Text(form->Edit_zRe), "-0,3");

    ClickReset();
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Text(form->Edit_zRe), "0");

    QTest::mouseClick(Native(form->Beenden), Qt::LeftButton);
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Extremes, DecimalSeparatorFollowsTheRegionalSettingsAtRunTime)
{
    QString point = ",";
    RegionalSettings settings(QCoreApplication::instance(), [&] { return point; });
    EXPECT_EQ(DecimalSeparator(), ',');
    ClickIteriere();
    EXPECT_EQ(Text(form->Edit_zRe), "-0,3");

    // The system announces a change: written and read with the new symbol.
    point = ".";
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(DecimalSeparator(), '.');
    ClickIteriere();
    EXPECT_EQ(Text(form->Edit_zRe), "-0.7");
    TypeAndLeave(form->Edit_zRe, "0.25");
    EXPECT_EQ(zRe, 0.25);

    // Symbols that are not one printable ASCII character fall back to ".".
    for (const QString& symbol : {QString(QChar(0x066B)), QString(QChar(0x00B7)), QString(), QString(",,"), QString(" ")}) {
        point = ",";
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        ASSERT_EQ(DecimalSeparator(), ',');
        point = symbol;
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        EXPECT_EQ(DecimalSeparator(), '.') << symbol.toStdString();
    }
    EXPECT_EQ(RegionalSettings::SeparatorFor(","), ',');
    EXPECT_EQ(RegionalSettings::SeparatorFor("'"), '\'');
}

}  // namespace
