// The desktop's side of the browser's bad-input test: each text given to a
// field of the real window as a user gives it (typed, or pasted from the
// clipboard), the field left by Tab, then one click on "Iteriere"; reports
// what the window shows after each.
// Input (stdin), a JSON array: {"separator": ",", "field": "Edit_cRe", "text": "...", "paste": true}
// Output (stdout), a JSON array, one object a case: accepted (the focus left
// the field), the field's text, then after the click: the focus, z's fields,
// the step counter's caption and the error boxes shown.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Application.h"
#include "Fonts.h"
#include "FormatSettings.h"
#include "QtNative.h"
#include "QtText.h"
#include "TFont.h"
#include "VelkoraU.h"

namespace {

std::string FocusName(TForm1& form)
{
    for (TControl* control : form.Components())
        if (QApplication::focusWidget() && NativeWidget(*control) == QApplication::focusWidget()) return control->Name;
    return "";
}

TEdit* FieldNamed(TForm1& form, const std::string& name)
{
    for (TEdit* field : {form.Edit_cRe, form.Edit_cIm, form.Edit_zRe, form.Edit_zIm})
        if (field->Name == name) return field;
    return nullptr;
}

// Typed key by key; a character no key of the keyboard gives comes as the
// text of a key press of its own, as an input method gives it.
void Type(QLineEdit* edit, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        if (character.size() == 1 && character[0].unicode() < 128) {
            QTest::keyClick(edit, character[0].toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SetScreenPixelsPerInch(96);
    InstallFontSubstitutes();
    std::vector<std::string> boxes;
    SetErrorReporter([&boxes](const std::string&, const std::string& text) { boxes.push_back(text); });

    const nlohmann::json cases = nlohmann::json::parse(std::cin);
    nlohmann::json results = nlohmann::json::array();
    for (const auto& c : cases) {
        boxes.clear();
        SetDecimalSeparator(c.at("separator").get<std::string>().at(0));
        ResetOrbitState();
        TForm1 form;
        form.Show();
        Native(&form)->activateWindow();
        if (!QTest::qWaitForWindowActive(Native(&form))) {
            std::fprintf(stderr, "input_reference: the window did not become active\n");
            return 1;
        }
        TEdit* field = FieldNamed(form, c.at("field").get<std::string>());
        if (!field) {
            std::fprintf(stderr, "input_reference: no field %s\n", c.at("field").dump().c_str());
            return 2;
        }
        QLineEdit* edit = Native(field);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        const QString text = ToQString(c.at("text").get<std::string>());
        if (c.value("paste", false)) {
            QApplication::clipboard()->setText(text);
            QTest::keySequence(edit, QKeySequence::Paste);
        } else {
            Type(edit, text);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        nlohmann::json result;
        result["accepted"] = QApplication::focusWidget() != edit;
        result["text"] = ToStdString(edit->text());
        QTest::mouseClick(Native(form.ButtonIteriere), Qt::LeftButton);
        result["focus"] = FocusName(form);
        result["zRe"] = ToStdString(Native(form.Edit_zRe)->text());
        result["zIm"] = ToStdString(Native(form.Edit_zIm)->text());
        result["n"] = ToStdString(Native(form.LabelIter)->text());
        result["boxes"] = boxes;
        results.push_back(result);
    }
    std::cout << results.dump() << '\n';
    return 0;
}
