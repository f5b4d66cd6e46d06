/*
 * Checks the real window against fixed expectations: layout, fonts, colours, contrast, focus
 * order, keyboard and mouse actions, error texts and toolkit translation. Each test begins with
 * the form the fixture built with a comma separator, and reads results from the Qt widgets behind
 * the controls or from the fixture's records. The contrast test chains three helpers: TextAreas
 * finds the text rectangles, TextContrast measures each one in a screenshot, and Contrast compares
 * two colours. The palette and the translator belong to the whole application, so the tests that
 * change them put them back before checking results.
 */
#include "FormFixture.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <map>

#include "TestVectors.h"
#include "Translations.h"

namespace {

using Form = FormTest;

TEST_F(Form, ControlsOfTheFormDescription)
{
    // Positions are relative to the parent, as QWidget::geometry reports them for a child: Beenden
    // at 80, 544 is measured inside Panel1. A null text means there is no caption to compare.
    struct Control {
        const char* name;
        const char* parent;
        int left, top, width, height;
        const char* text;
    };
    const Control controls[] = {
        {"PaintBox1", "Form1", 241, 0, 641, 641, nullptr},
        {"Panel1", "Form1", 0, 0, 241, 642, nullptr},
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
        // findChild searches all levels by object name, so the nesting needs its own check through
        // the parent's name.
        const QWidget* w = Window()->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), c.parent) << c.name;
        EXPECT_EQ(w->geometry(), QRect(c.left, c.top, c.width, c.height)) << c.name;
        if (!c.text) continue;
        // QWidget has no common text accessor, so the possible classes are tried in turn. A
        // control of some other class leaves text empty and fails, because each text in the table
        // is non-empty.
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w)) text = edit->text();
        else if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
    }
    EXPECT_EQ(Native(form.get())->windowTitle().toStdString(), "Velkora");
    EXPECT_EQ(Native(form.get())->size(), QSize(884, 642));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(Native(form.get())->minimumSize(), Native(form.get())->maximumSize());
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
        {Window(), "MS Sans Serif", 11, false},
        {Native(form->LabelMauspos), "Arial", 12, true},
        {Native(form->Beenden), "MS Sans Serif", 11, true},
        {Native(form->GroupBoxIterationZ), "Arial", 12, true},
        {Native(form->LabelIter), "Arial", 13, true},
        {Native(form->Edit_zRe), "Arial", 12, true},
        {Native(form->Edit_cIm), "Arial", 12, true},
        {Native(form->ButtonIteriere), "MS Sans Serif", 13, true},
        {Native(form->ButtonReset), "Arial", 12, true},
        {Native(form->Label1), "Arial", 12, true},
    };
    for (const auto& f : fonts) {
        EXPECT_EQ(f.widget->font().family().toStdString(), f.family) << f.widget->objectName().toStdString();
        // QFontInfo describes the font that was matched, so this is the size in use, while
        // family() above returns the name that was requested.
        EXPECT_EQ(QFontInfo(f.widget->font()).pixelSize(), f.pixels) << f.widget->objectName().toStdString();
        EXPECT_EQ(f.widget->font().bold(), f.bold) << f.widget->objectName().toStdString();
    }
    // Windows without a font of their own (the error box) take the platform's
    // default, the form's face at 8 pt.
    EXPECT_EQ(QApplication::font().family().toStdString(), "MS Sans Serif");
    // At 96 dots per inch 8 pt is 8 × 96 / 72 = 10.67, which rounds to 11 pixels.
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);
    // Comparing the matched families keeps this valid where the platform substitutes another font
    // for the requested one.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QFontInfo(Native(form.get())->font()).family());
    const QColor panel(219, 233, 249);
    EXPECT_EQ(Native(form->Panel1)->palette().color(QPalette::Window), panel);
    EXPECT_FALSE(form->Panel1->ParentBackground());  // switched off at creation
    EXPECT_EQ(Native(form->GroupBoxCkomplex)->palette().color(QPalette::Window), panel);
    EXPECT_EQ(Native(form.get())->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Native(form->Edit_zRe)->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Native(form->LabelMauspos)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Native(form->ButtonIteriere)->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

    // What the window shows: panel blue, plot white strip at the right and bottom.
    const QImage shot = Native(form.get())->grab().toImage();
    // The first point is bare panel between two group boxes, one ending at row 96 and the next
    // starting at 166. The plot covers columns 241 to 881 and rows 0 to 640, so column 883 and row
    // 641 sample the form beyond it.
    EXPECT_EQ(QColor(shot.pixel(120, 150)), panel);
    EXPECT_EQ(QColor(shot.pixel(883, 300)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(600, 641)), QColor(Qt::white));
}

// WCAG contrast ratio of two colours.
double Contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        // Channels are stored with a gamma curve and have to be made linear before they can be
        // added. The weights below sum to 1, so black gives 0 and white gives 1.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel in the area against the area's most
// frequent colour, its background: that of the text written there.
double TextContrast(const QImage& shot, QRect area)
{
    std::map<QRgb, int> counts;
    // QRect::bottom and right are the last row and column inside the rectangle, hence the
    // inclusive bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
    // The area must hold at least one pixel, otherwise there is no maximum to dereference. On a
    // tie the lower colour value wins, because the map is ordered and max_element keeps the first
    // maximum.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // 1 is the ratio of a colour to itself, so an area of one colour reports no contrast. Smoothed
    // glyph edges lie between text and background; taking the maximum lets the full stroke colour
    // decide.
    double best = 1;
    for (const auto& [rgb, n] : counts) best = std::max(best, Contrast(QColor(rgb), QColor(background)));
    return best;
}

// The area of every text of the window, in the form's coordinates.
std::vector<std::pair<const QWidget*, QRect>> TextAreas(TForm1& form)
{
    std::vector<std::pair<const QWidget*, QRect>> texts;
    for (const QLabel* label : Native(&form)->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts.emplace_back(label, QRect(label->mapTo(Native(&form), QPoint()), label->size()));
    for (const QGroupBox* group : Native(&form)->findChildren<QGroupBox*>()) {
        // Only the caption strip is measured. The whole group box would bring in the controls
        // inside it, and their colours would distort the count.
        const int captionWidth = group->fontMetrics().horizontalAdvance(group->title()) + 12;
        texts.emplace_back(group, QRect(group->mapTo(Native(&form), QPoint()), QSize(captionWidth, group->fontMetrics().height())));
    }
    // Fields and buttons are inset by 4 pixels on each side so that their frames do not count as
    // text: a button of 65 by 25 is sampled over 57 by 17.
    for (const QWidget* control : std::initializer_list<const QWidget*>{Native(form.Edit_zRe), Native(form.Edit_zIm), Native(form.Edit_cRe),
                                                                        Native(form.Edit_cIm), Native(form.Beenden),
                                                                        Native(form.ButtonIteriere), Native(form.ButtonReset)})
        texts.emplace_back(control, QRect(control->mapTo(Native(&form), QPoint(4, 4)), control->size() - QSize(8, 8)));
    return texts;
}

TEST_F(Form, EveryTextReadableInADarkTheme)
{
    // As on a light desktop first: what each text's contrast is by design.
    std::map<std::string, double> light;
    {
        const QImage shot = Native(form.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const auto& [widget, area] : TextAreas(*form)) light[widget->objectName().toStdString()] = TextContrast(shot, area);
    }
    const QPalette saved = QApplication::palette();
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
        dark.setColor(role, QColor(45, 45, 48));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
        dark.setColor(role, QColor(240, 240, 240));
    QApplication::setPalette(dark);
    // The form is built again so that its construction runs under the dark palette.
    Start(',');
    const QImage shot = Native(form.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(VELKORA_ARTIFACTS);
    shot.save(VELKORA_ARTIFACTS "/form-dark-theme.png");
    // Restored before the assertions, so a failure below cannot leave later tests with the dark
    // palette.
    QApplication::setPalette(saved);

    // At least 4.5 : 1, or what the window's own fixed colours give on a light
    // desktop (its red texts: 3.3 : 1 on the panel), never less.
    const auto texts = TextAreas(*form);
    // The form has 6 labels, 3 group boxes and 7 fields and buttons, 16 texts in all. The check
    // keeps the loop from passing merely because few texts were found.
    ASSERT_GT(texts.size(), 12u);
    for (const auto& [widget, area] : texts) {
        const std::string name = widget->objectName().toStdString();
        // A text with 3.3 in the light pass must reach 3.29 here, one with 12 only 4.5. The 0.01
        // absorbs small differences in measurement.
        EXPECT_GE(TextContrast(shot, area), std::min(4.5, light[name] - 0.01)) << name;
    }
}

TEST_F(Form, AccessibleNamesTellTheFieldsApart)
{
    // Assistive tools announce a field by this name, and the fields' contents are bare numbers
    // that would not tell them apart. The plot has no text of its own, so any name is accepted for
    // it.
    EXPECT_EQ(Native(form->Edit_cRe)->accessibleName().toStdString(), "Re(c)");
    EXPECT_EQ(Native(form->Edit_cIm)->accessibleName().toStdString(), "Im(c)");
    EXPECT_EQ(Native(form->Edit_zRe)->accessibleName().toStdString(), "Re(z)");
    EXPECT_EQ(Native(form->Edit_zIm)->accessibleName().toStdString(), "Im(z)");
    EXPECT_FALSE(Native(form->PaintBox1)->accessibleName().isEmpty());
}

TEST_F(Form, TabCycleBothWays)
{
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_zRe));
    // Edit_zRe stands at both ends, so the walk also covers the wrap from the last control to the
    // first.
    const std::vector<QWidget*> cycle{Native(form->Edit_zRe),    Native(form->Edit_zIm), Native(form->Beenden), Native(form->ButtonIteriere),
                                      Native(form->ButtonReset), Native(form->Edit_cRe), Native(form->Edit_cIm), Native(form->Edit_zRe)};
    for (size_t i = 1; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i]) << i;
    }
    // The condition tests i before decreasing it, so with 8 entries the body runs for 6 down to 0
    // and the unsigned index is not used after it wraps.
    for (size_t i = cycle.size() - 1; i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i]) << i;
    }
    // The walk leaves the fields with their initial texts, which must be accepted without an error
    // box.
    EXPECT_TRUE(reports.empty());
}

TEST_F(Form, ClicksOnThePlotLabelsAndPanelKeepTheFocus)
{
    Native(form->Edit_zIm)->setFocus(Qt::TabFocusReason);
    // The point 5, 5 is relative to each widget. On Panel1 it is bare panel, since the nearest
    // group box starts at 8, 8.
    for (QWidget* w : std::initializer_list<QWidget*>{Native(form->PaintBox1), Native(form->LabelIter), Native(form->GroupBoxCkomplex),
                                                      Native(form->Panel1)})
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), Native(form->Edit_zIm));
}

TEST_F(Form, BeendenEndsByMouseSpaceAndEnter)
{
    // The fixture's terminator only counts, so the window survives and all three ways can be tried
    // on the same form.
    QTest::mouseClick(Native(form->Beenden), Qt::LeftButton);
    EXPECT_EQ(terminated, 1);
    Native(form->Beenden)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Native(form->Beenden), Qt::Key_Space);
    EXPECT_EQ(terminated, 2);
    QTest::keyClick(Native(form->Beenden), Qt::Key_Return);
    EXPECT_EQ(terminated, 3);
}

TEST_F(Form, EnterClicksAFocusedButton)
{
    Native(form->ButtonIteriere)->setFocus(Qt::TabFocusReason);
    // Qt has separate codes for Return and Enter, and the keypad adds a modifier. Three presses
    // giving n = 3 show that none is lost or counted twice.
    QTest::keyClick(Native(form->ButtonIteriere), Qt::Key_Return);
    QTest::keyClick(Native(form->ButtonIteriere), Qt::Key_Enter);
    QTest::keyClick(Native(form->ButtonIteriere), Qt::Key_Enter, Qt::KeypadModifier);  // Enter on the keypad
    EXPECT_EQ(Caption(form->LabelIter), "n = 3");
    QTest::keyClick(Native(form->ButtonIteriere), Qt::Key_Return, Qt::ControlModifier);  // not with other modifiers
    EXPECT_EQ(Caption(form->LabelIter), "n = 3");
}

TEST_F(Form, PanelStretchesWithTheClientArea)
{
    // The form's maximum equals its minimum, so the limit has to be lifted before resize can take
    // effect. The panel then follows the height from 642 to 800 at its old width, while the plot
    // keeps its place and size.
    Native(form.get())->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Native(form.get())->resize(1000, 800);
    EXPECT_EQ(Native(form->Panel1)->geometry(), QRect(0, 0, 241, 800));
    EXPECT_EQ(Native(form->PaintBox1)->geometry(), QRect(241, 0, 641, 641));
}

TEST_F(Form, ErrorBoxTextAndTitle)
{
    EXPECT_EQ(ErrorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(ErrorBoxText("Fertig."), "Fertig.");
    EXPECT_EQ(ErrorBoxText("Fehler!"), "Fehler!");  // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText("'x' ist kein gültiger Gleitkommawert"), "'x' ist kein gültiger Gleitkommawert.");
    // Each exception becomes one report, in order of the calls. EOverflow is thrown without a text
    // and still yields a German message, while the runtime_error's own text is passed on with a
    // full stop added.
    Dispatch([] { throw EOverflow(); });
    Dispatch([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(reports, (std::vector<std::string>{"Gleitkommaüberlauf.", "boom."}));
    EXPECT_EQ(titles[0], "Velkora");
}

TEST_F(Form, ToolkitTextsInTheUsersLanguage)
{
    QTranslator* german = InstallToolkitTranslations(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_NE(german, nullptr) << "no toolkit translation for German installed";
    // The caller owns the menu that Qt creates here. It is made while the translator is installed,
    // because its entries take their language at creation.
    std::unique_ptr<QMenu> menu(Native(form->Edit_zRe)->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) entries << action->text();
    // The entries are already copied, so the translator can go before the checks, and a failure
    // cannot leave German installed for later tests. Removing it does not delete it, hence the
    // next line.
    QCoreApplication::removeTranslator(german);
    delete german;
    // The entries are joined so that each word needs one search. Ampersands marking access keys
    // are taken out first, since one inside a word would break the match, and contains tolerates a
    // shortcut text after the word.
    const QString all = entries.join('|');
    for (const char* word : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen"})
        EXPECT_TRUE(QString(all).remove('&').contains(QString::fromUtf8(word))) << all.toStdString();
    // The program's own texts stay as they are.
    EXPECT_EQ(Native(form->ButtonIteriere)->text(), "Iteriere");
}

}  // namespace
