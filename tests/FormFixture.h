#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "FormatSettings.h"
#include "UGrafikK.h"
#include "VelkoraU.h"

// The real window, shown offscreen, with error boxes and termination caught.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { Start(','); }

    void TearDown() override
    {
        form.reset();
        SetErrorReporter(nullptr);
        SetTerminator(nullptr);
    }

    void Start(char separator)
    {
        form.reset();
        reports.clear();
        terminated = 0;
        SetDecimalSeparator(separator);
        ResetOrbitState();
        SetErrorReporter([this](const std::string& title, const std::string& text) {
            reports.push_back(text);
            titles.push_back(title);
        });
        SetTerminator([this] { ++terminated; });
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }

    TCanvas& Surface() { return *form->PaintBox1->Canvas(); }
    uint32_t At(int x, int y) { return Surface().Pixel(x, y); }

    void ClickIteriere() { QTest::mouseClick(form->ButtonIteriere, Qt::LeftButton); }
    void ClickReset() { QTest::mouseClick(form->ButtonReset, Qt::LeftButton); }

    // Types into a field (after selecting its text) and leaves it by Tab.
    void TypeAndLeave(TEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    std::string Text(const QLineEdit* field) const { return field->text().toStdString(); }
    std::string Caption(const QLabel* label) const { return label->text().toStdString(); }

    std::unique_ptr<TForm1> form;
    std::vector<std::string> reports, titles;
    int terminated = 0;
};
