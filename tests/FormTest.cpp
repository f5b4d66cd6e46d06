#include "FormFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>

#include "TestVectors.h"

namespace {

using Form = FormTest;

TEST_F(Form, ControlsOfTheFormDescription)
{
    struct Control {
        const char* name;
        const char* parent;
        int left, top, width, height;
        const char* text;
    };
    const Control controls[] = {
        {"PaintBox1", "TForm1", 241, 0, 641, 641, nullptr},
        {"Panel1", "TForm1", 0, 0, 241, 642, nullptr},
        {"LabelMauspos", "Panel1", 16, 474, 76, 15, "Mausposition"},
        {"Beenden", "Panel1", 80, 544, 65, 25, "Beenden"},
        {"GroupBoxIterationZ", "Panel1", 8, 166, 225, 139, "   Berechnung von z(n+1) = z(n)² + c   "},
        {"Label_x0", "GroupBoxIterationZ", 16, 26, 42, 15, "Re(z) = "},
        {"Label_y0", "GroupBoxIterationZ", 16, 58, 41, 15, "Im(z) = "},
        {"LabelIter", "GroupBoxIterationZ", 40, 98, 31, 16, "n = 0"},
        {"Edit_zIm", "GroupBoxIterationZ", 64, 55, 145, 23, "0"},
        {"Edit_zRe", "GroupBoxIterationZ", 64, 23, 145, 23, "0"},
        {"GroupBoxIterationDurchfuehren", "Panel1", 8, 336, 225, 97, "   Iteration durchführen   "},
        {"ButtonIteriere", "GroupBoxIterationDurchfuehren", 24, 32, 65, 33, "Iteriere"},
        {"ButtonReset", "GroupBoxIterationDurchfuehren", 120, 36, 65, 25, "Reset"},
        {"GroupBoxCkomplex", "Panel1", 8, 8, 225, 89, "   Komplexe Zahl c eingeben:    "},
        {"Label1", "GroupBoxCkomplex", 14, 26, 43, 15, "Re(c) = "},
        {"Label3", "GroupBoxCkomplex", 16, 58, 42, 15, "Im(c) = "},
        {"Edit_cRe", "GroupBoxCkomplex", 60, 24, 65, 23, "-0,3"},
        {"Edit_cIm", "GroupBoxCkomplex", 60, 56, 65, 23, "0,7"},
    };
    for (const auto& c : controls) {
        const QWidget* w = form->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), c.parent) << c.name;
        EXPECT_EQ(w->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.name;
        if (!c.text) continue;
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w)) text = edit->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
    }
    EXPECT_EQ(form->windowTitle().toStdString(), "Velkora");
    EXPECT_EQ(form->size(), QSize(884, 642));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(Form, FontsAndColours)
{
    struct FontCase {
        const QWidget* widget;
        const char* family;
        int pixels;
        bool bold;
    };
    const FontCase fonts[] = {
        {form.get(), "MS Sans Serif", 11, false},
        {form->LabelMauspos, "Arial", 12, true},
        {form->Beenden, "MS Sans Serif", 11, true},
        {form->GroupBoxIterationZ, "Arial", 12, true},
        {form->LabelIter, "Arial", 13, true},
        {form->Edit_zRe, "Arial", 12, true},
        {form->Edit_cIm, "Arial", 12, true},
        {form->ButtonIteriere, "MS Sans Serif", 13, true},
        {form->ButtonReset, "Arial", 12, true},
        {form->Label1, "Arial", 12, true},
    };
    for (const auto& f : fonts) {
        EXPECT_EQ(f.widget->font().family().toStdString(), f.family) << f.widget->objectName().toStdString();
        EXPECT_EQ(QFontInfo(f.widget->font()).pixelSize(), f.pixels) << f.widget->objectName().toStdString();
        EXPECT_EQ(f.widget->font().bold(), f.bold) << f.widget->objectName().toStdString();
    }
    // Windows without a font of their own (the error box) take the platform's
    // default, the form's face at 8 pt.
    EXPECT_EQ(QApplication::font().family().toStdString(), "MS Sans Serif");
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QFontInfo(form->font()).family());
    const QColor panel(219, 233, 249);
    EXPECT_EQ(form->Panel1->palette().color(QPalette::Window), panel);
    EXPECT_FALSE(form->Panel1->ParentBackground());  // switched off at creation
    EXPECT_EQ(form->GroupBoxCkomplex->palette().color(QPalette::Window), panel);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form->Edit_zRe->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(form->LabelMauspos->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form->ButtonIteriere->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

    // What the window shows: panel blue, plot white strip at the right and bottom.
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(120, 150)), panel);
    EXPECT_EQ(QColor(shot.pixel(883, 300)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(600, 641)), QColor(Qt::white));
}

TEST_F(Form, AccessibleNamesTellTheFieldsApart)
{
    EXPECT_EQ(form->Edit_cRe->accessibleName().toStdString(), "Re(c)");
    EXPECT_EQ(form->Edit_cIm->accessibleName().toStdString(), "Im(c)");
    EXPECT_EQ(form->Edit_zRe->accessibleName().toStdString(), "Re(z)");
    EXPECT_EQ(form->Edit_zIm->accessibleName().toStdString(), "Im(z)");
    EXPECT_FALSE(form->PaintBox1->accessibleName().isEmpty());
}

TEST_F(Form, TabCycleBothWays)
{
    EXPECT_EQ(QApplication::focusWidget(), form->Edit_zRe);
    const std::vector<QWidget*> cycle{form->Edit_zRe,    form->Edit_zIm, form->Beenden, form->ButtonIteriere,
                                      form->ButtonReset, form->Edit_cRe, form->Edit_cIm, form->Edit_zRe};
    for (size_t i = 1; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i]) << i;
    }
    for (size_t i = cycle.size() - 1; i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i]) << i;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Form, ClicksOnThePlotLabelsAndPanelKeepTheFocus)
{
    form->Edit_zIm->setFocus(Qt::TabFocusReason);
    for (QWidget* w : std::initializer_list<QWidget*>{form->PaintBox1, form->LabelIter, form->GroupBoxCkomplex,
                                                      form->Panel1})
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), form->Edit_zIm);
}

TEST_F(Form, BeendenEndsByMouseSpaceAndEnter)
{
    QTest::mouseClick(form->Beenden, Qt::LeftButton);
    EXPECT_EQ(terminated, 1);
    form->Beenden->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Beenden, Qt::Key_Space);
    EXPECT_EQ(terminated, 2);
    QTest::keyClick(form->Beenden, Qt::Key_Return);
    EXPECT_EQ(terminated, 3);
}

TEST_F(Form, EnterClicksAFocusedButton)
{
    form->ButtonIteriere->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->ButtonIteriere, Qt::Key_Return);
    QTest::keyClick(form->ButtonIteriere, Qt::Key_Enter);
    QTest::keyClick(form->ButtonIteriere, Qt::Key_Enter, Qt::KeypadModifier);  // Enter on the keypad
    EXPECT_EQ(Caption(form->LabelIter), "n = 3");
    QTest::keyClick(form->ButtonIteriere, Qt::Key_Return, Qt::ControlModifier);  // not with other modifiers
    EXPECT_EQ(Caption(form->LabelIter), "n = 3");
}

TEST_F(Form, PanelStretchesWithTheClientArea)
{
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form->resize(1000, 800);
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 241, 800));
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(241, 0, 641, 641));
}

TEST_F(Form, ErrorBoxTextAndTitle)
{
    EXPECT_EQ(ErrorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(ErrorBoxText("Fertig."), "Fertig.");
    EXPECT_EQ(ErrorBoxText("Fehler!"), "Fehler!");  // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText("'x' ist kein gültiger Gleitkommawert"), "'x' ist kein gültiger Gleitkommawert.");
    Dispatch([] { throw EOverflow(); });
    Dispatch([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(reports, (std::vector<std::string>{"Gleitkommaüberlauf.", "boom."}));
    EXPECT_EQ(titles[0], "Velkora");
}

}  // namespace
