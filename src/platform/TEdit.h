#pragma once

#include <QLineEdit>

#include <functional>

// A one-line field whose exit event fires when the focus moves from it to
// another control of the same window: not on switching applications, not for
// a context menu, not on text changes.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    std::function<void()> OnExit;

    // Puts the focus back into the field; inside an exit handler this
    // abandons the focus change under way.
    void SetFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Qt tells the control that was about to get the focus that it lost it
    // when a handler moves the focus back; such a control never had it.
    bool hasFocus_ = false;
};
