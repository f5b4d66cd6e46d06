/*
 * Drives the real window with clicks, keys and focus changes, then checks field texts, captions,
 * the shared orbit values, the step count, focus, error reports and pixels. Leaving a field is the
 * central event: its exit handler reads the text, redraws the plane and restarts the count, and it
 * runs before the button whose click took the focus. Steps within a test build on the state left
 * by the ones before, so their order matters. Number texts use the decimal comma unless a test
 * sets the point.
 */
#include "CanvasImage.h"
#include "FormFixture.h"

#include <QMouseEvent>

#include "TestVectors.h"
#include "UKosK.h"

namespace {

using Input = FormTest;

// A picture of the plane as a redraw leaves it, to compare against.
QImage FreshPlane(TForm1& form)
{
    form.KosNeuZeichnen();
    // The deep copy keeps this picture unchanged when the canvas is drawn on again.
    return ImageOf(*form.PaintBox1->Canvas()).copy();
}

TEST_F(Input, CreationReadsTheDefaultsAndDrawsNothingUntilShown)
{
    // The fixture's own window has already filled the shared values, so they are reset first; what
    // is read below then comes from the hidden form.
    ResetOrbitState();
    SetDecimalSeparator(',');
    TForm1 hidden;
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
    EXPECT_EQ(cIm, FromHex20("3FFEB333333333333333"));
    EXPECT_EQ(zRe, 0.0);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ErstesZeichnen);
    EXPECT_EQ(FlaecheBreite(), 0);
    EXPECT_TRUE(ImageOf(*hidden.PaintBox1->Canvas()).allGray());  // still all white
    EXPECT_TRUE(reports.empty());
}

TEST_F(Input, DefaultsFollowThePointAsDecimalSeparator)
{
    Start('.');
    EXPECT_EQ(Text(form->Edit_cRe), "-0.3");
    EXPECT_EQ(Text(form->Edit_cIm), "0.7");
    // The same 80-bit values as with the comma: the separator changes the text, not the number.
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
    EXPECT_EQ(cIm, FromHex20("3FFEB333333333333333"));
    EXPECT_TRUE(reports.empty());
    ClickIteriere();
    EXPECT_EQ(Text(form->Edit_zRe), "-0.3");
}

TEST_F(Input, LeavingACFieldRestartsTheOrbitFromZero)
{
    const QImage fresh = ImageOf(Surface()).copy();
    for (int i = 0; i < 5; ++i) ClickIteriere();
    ASSERT_EQ(Caption(form->LabelIter), "n = 5");
    // Nothing is typed here; entering and leaving the field is enough to restart the orbit.
    Native(form->Edit_cRe)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Native(form->Edit_cRe), Qt::Key_Tab);
    EXPECT_EQ(Text(form->Edit_zRe), "0");
    EXPECT_EQ(Text(form->Edit_zIm), "0");
    EXPECT_EQ(n, 0);
    // Only the count went back to 0. The caption keeps the old number until the next step writes
    // it.
    EXPECT_EQ(Caption(form->LabelIter), "n = 5");
    EXPECT_EQ(ImageOf(Surface()), fresh);
    ClickIteriere();
    EXPECT_EQ(Caption(form->LabelIter), "n = 1");
}

TEST_F(Input, RejectedTextKeepsTheValueAndTheFocus)
{
    for (int i = 0; i < 3; ++i) ClickIteriere();
    TypeAndLeave(form->Edit_cRe, "abc");
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));
    EXPECT_EQ(Text(form->Edit_cRe), "abc");
    // Unreadable text is answered by the returning focus alone, without an error box.
    EXPECT_TRUE(reports.empty());
    // The reset ran all the same.
    EXPECT_EQ(Text(form->Edit_zRe), "0");
    EXPECT_EQ(n, 0);
    // Every further attempt to leave brings it back.
    QTest::keyClick(Native(form->Edit_cRe), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));
    // A click into another field is turned back just as Tab is.
    QTest::mouseClick(Native(form->Edit_zIm), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_cRe));
}

TEST_F(Input, TypedStartPointRedrawsThePlane)
{
    for (int i = 0; i < 3; ++i) ClickIteriere();
    TypeAndLeave(form->Edit_zRe, "0,5");
    EXPECT_EQ(zRe, 0.5);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Text(form->Edit_zRe), "0,5");
    // At (0,5; zIm), zIm being where the orbit had got to (0,308: row 281).
    EXPECT_EQ(PixelY(zIm, -2.5, 2.5), 281);
    // Column 640 × (0.5 + 2.5) / 5 = 384 is the marker's centre; the probe at 388 shows that it
    // reaches four pixels to the right.
    EXPECT_EQ(At(384, 281), ToPixel(clRed));
    EXPECT_EQ(At(388, 281), ToPixel(clRed));
    // The third step gave z = 0.1116 + 0.308i, and 640 × (0.1116 + 2.5) / 5 = 334.3 puts its
    // marker at column 334.
    EXPECT_NE(At(334, 281), ToPixel(clRed));  // the orbit's last marker is gone
    EXPECT_TRUE(reports.empty());
}

TEST_F(Input, StartPointBeyondThePixelRange)
{
    for (int i = 0; i < 2; ++i) ClickIteriere();
    TypeAndLeave(form->Edit_zIm, "1E20");
    // The text is a valid number and is stored. Only its row, 640 × (2.5 - 1E20) / 5, about
    // -1.28E22, is beyond the 64-bit range, so the redraw reports the error.
    EXPECT_EQ(zIm, FromHex20("4041AD78EBC5AC620000"));
    EXPECT_EQ(reports, (std::vector<std::string>{"Ungültige Gleitkommaoperation."}));
    EXPECT_EQ(n, 2);  // the redraw stopped before resetting the count
    // Column 64 is -2 on the real axis. Circle and axes are drawn before the start point is
    // mapped, so they survive the error.
    EXPECT_EQ(At(64, 320), ToPixel(clBlue));   // circle drawn
    EXPECT_EQ(At(320, 320), ToPixel(clBlack));  // no start marker over the axes
}

TEST_F(Input, ResetKeepsCAndTheCounterCaption)
{
    for (int i = 0; i < 7; ++i) ClickIteriere();
    ClickReset();
    EXPECT_EQ(Text(form->Edit_zRe), "0");
    EXPECT_EQ(Text(form->Edit_zIm), "0");
    EXPECT_EQ(zRe, 0.0);
    EXPECT_EQ(zIm, 0.0);
    // Comparing with 0.0 would accept -0 as well, so the bits are checked.
    EXPECT_EQ(ToHex20(zRe), "00000000000000000000");  // +0
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Caption(form->LabelIter), "n = 7");
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
    EXPECT_EQ(Text(form->Edit_cRe), "-0,3");
    EXPECT_EQ(ImageOf(Surface()), FreshPlane(*form));
}

TEST_F(Input, IteriereWhileInAFieldRunsTheExitHandlerFirst)
{
    Native(form->Edit_zRe)->setFocus(Qt::MouseFocusReason);
    Native(form->Edit_zRe)->selectAll();
    QTest::keyClicks(Native(form->Edit_zRe), "1");
    // The click takes the focus from the field, so the typed 1 is read before the step. Stepping
    // from the old z = 0 would give -0,3 instead.
    ClickIteriere();
    // Read 1 first, then stepped from it: 1 - 0.3 = 0.7.
    EXPECT_EQ(Text(form->Edit_zRe), "0,7");
    EXPECT_EQ(n, 1);
}

TEST_F(Input, NoExitOnTextChangesOrLeavingTheApplication)
{
    Native(form->Edit_cRe)->setFocus(Qt::MouseFocusReason);
    ClickIteriere();  // leaves Edit_cRe (reset) and steps once
    ClickIteriere();
    ASSERT_EQ(n, 2);
    Native(form->Edit_cRe)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(n, 2);
    QTest::keyClicks(Native(form->Edit_cRe), "5");
    EXPECT_EQ(n, 2);
    // Losing the focus to another window or to a popup does not count as leaving the field; a
    // reset here would set n to 0.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Native(form->Edit_cRe), &away);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(Native(form->Edit_cRe), &popup);
    EXPECT_EQ(n, 2);
    // The typed 5 stays unread as long as the field has not been left.
    EXPECT_EQ(cRe, FromHex20("BFFD999999999999999A"));
}

TEST_F(Input, RepaintsKeepThePicture)
{
    ClickIteriere();
    ClickIteriere();
    QApplication::processEvents();
    // Showing the step is no repaint: the canvas keeps what the step left.
    EXPECT_EQ(Surface().Brush.Color(), clRed);
    const QImage before = ImageOf(Surface()).copy();
    Native(form.get())->repaint();
    Native(form->PaintBox1)->repaint();
    QApplication::processEvents();
    EXPECT_EQ(ImageOf(Surface()), before);
    // QImage treats pictures of different formats as unequal, so the grab is converted before the
    // comparison.
    const QImage shown = Native(form->PaintBox1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, before);
    EXPECT_FALSE(ErstesZeichnen);
    // A repaint by the window system hands the plot's own font and colour over.
    EXPECT_EQ(Surface().Brush.Color(), clWhite);
    EXPECT_EQ(Surface().Font.Name, "MS Sans Serif");
    EXPECT_EQ(Surface().Font.Height(), -11);
}

TEST_F(Input, MouseReadout)
{
    struct Case {
        int x, y;
        const char* comma;
    };
    // A column reads as 5x / 640 - 2.5 and a row as 2.5 - 5y / 640, to three decimals with
    // trailing zeros dropped: 329 gives 0.0703125, shown as 0,07. The tie 2.4375 at pixel 8 shows
    // as 2,437, while 2.5078125 goes up to 2,508. Positions just outside the plot, such as -1 and
    // 641, continue the same scale and are not clamped.
    const Case cases[] = {
        {0, 0, "Mausposition:   ( -2,5 | 2,5 )"},       {320, 320, "Mausposition:   ( 0 | 0 )"},
        {640, 640, "Mausposition:   ( 2,5 | -2,5 )"},   {1, 1, "Mausposition:   ( -2,492 | 2,492 )"},
        {8, 8, "Mausposition:   ( -2,437 | 2,437 )"},   {329, 64, "Mausposition:   ( 0,07 | 2 )"},
        {-1, 641, "Mausposition:   ( -2,508 | -2,508 )"},
    };
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (const auto& c : cases) {
            form->PaintBox1MouseMove(form->PaintBox1, Qt::NoModifier, c.x, c.y);
            std::string expected = c.comma;
            if (separator == '.')
                for (char& ch : expected)
                    if (ch == ',') ch = '.';
            EXPECT_EQ(Caption(form->LabelMauspos), expected);
        }
    }
    // Through the real mouse: the label follows the pointer and grows to the right.
    SetDecimalSeparator(',');
    QTest::mouseMove(Native(form->PaintBox1), QPoint(1, 1));
    EXPECT_EQ(Caption(form->LabelMauspos), "Mausposition:   ( -2,492 | 2,492 )");
    EXPECT_EQ(Native(form->LabelMauspos)->geometry().topLeft(), QPoint(16, 474));
    EXPECT_EQ(Native(form->LabelMauspos)->width(), Native(form->LabelMauspos)->sizeHint().width());
    EXPECT_GT(Native(form->LabelMauspos)->width(), 76);
}

TEST_F(Input, MouseReadoutAtDoubleScaleReadsTheBlocksPixel)
{
    // At scale 2 plot pixel (8, 8) is device pixels 16 and 17 each way: the
    // pointer then sits at 8.0 or 8.5 in the plot's own coordinates.
    for (const QPointF at : {QPointF(8, 8), QPointF(8.5, 8), QPointF(8, 8.5), QPointF(8.5, 8.5)}) {
        // QTest::mouseMove takes whole points only, so the half positions need an event built by
        // hand.
        QMouseEvent move(QEvent::MouseMove, at, Native(form->PaintBox1)->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Native(form->PaintBox1), &move);
        // A position of 8.5 must count as pixel 8; pixel 9 would read -2.4296875 instead.
        EXPECT_EQ(Caption(form->LabelMauspos), "Mausposition:   ( -2,437 | 2,437 )") << at.x() << "," << at.y();
    }
}

TEST_F(Input, RejectedTextWithAFailingRedrawReportsOnce)
{
    // The value stays in zRe although its redraw fails, so the next redraw from it fails too.
    TypeAndLeave(form->Edit_zRe, "1E20");
    ASSERT_EQ(reports.size(), 1u);
    Native(form->Edit_zIm)->setFocus(Qt::MouseFocusReason);
    Native(form->Edit_zIm)->setText("x");
    // Focus is moved without a click, so only the field's exit handler runs and not the button's.
    Native(form->ButtonReset)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_zIm));
    // The one new report comes from the failing redraw; the rejected text adds none, and neither
    // does the focus going back.
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
