/*
 * Gives each test a newly built, active window that takes simulated clicks and keys. SetUp calls
 * Start, and a test may call Start again to begin afresh with another decimal separator. Error
 * texts and titles are collected in vectors and termination raises a counter, so tests read these
 * instead of meeting a dialog. The click and typing helpers go through Qt events, so the program's
 * own handlers run.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CanvasImage.h"
#include "Application.h"
#include "FormatSettings.h"
#include "UGrafikK.h"
#include "QtNative.h"
#include "VelkoraU.h"

// The real window, shown offscreen, with error boxes and termination caught.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { Start(','); }

    void TearDown() override
    {
        // The window goes before the hooks are cleared; both hooks capture this fixture and must
        // not outlive it.
        form.reset();
        SetErrorReporter(nullptr);
        SetTerminator(nullptr);
    }

    void Start(char separator)
    {
        form.reset();
        reports.clear();
        terminated = 0;
        // Separator, orbit state and hooks must be set before the form is built, because its
        // construction already reads the default field texts with this separator.
        SetDecimalSeparator(separator);
        ResetOrbitState();
        SetErrorReporter([this](const std::string& title, const std::string& text) {
            reports.push_back(text);
            titles.push_back(title);
        });
        SetTerminator([this] { ++terminated; });
        form = std::make_unique<TForm1>();
        form->Show();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        QApplication::processEvents();
    }

    QWidget* Window() const { return Native(form.get()); }
    TCanvas& Surface() { return *form->PaintBox1->Canvas(); }
    uint32_t At(int x, int y) { return Surface().Pixel(x, y); }

    void ClickIteriere() { QTest::mouseClick(Native(form->ButtonIteriere), Qt::LeftButton); }
    void ClickReset() { QTest::mouseClick(Native(form->ButtonReset), Qt::LeftButton); }

    // Types into a field (after selecting its text) and leaves it by Tab.
    void TypeAndLeave(TEdit* control, const QString& text)
    {
        QLineEdit* field = Native(control);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // What the field and the label show.
    std::string Text(const TEdit* field) const { return Native(field)->text().toStdString(); }
    std::string Caption(const TLabel* label) const { return Native(label)->text().toStdString(); }

    std::unique_ptr<TForm1> form;
    std::vector<std::string> reports, titles;
    int terminated = 0;
};
