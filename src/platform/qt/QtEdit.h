#pragma once

#include <QLineEdit>

#include "QtPort.h"
#include "TEdit.h"

// Tells its field when the focus moved from it to another control of the
// same window.
class QtEditWidget : public QLineEdit {
    Q_OBJECT
public:
    QtEditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {}

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TEdit& edit_;
    // Qt tells the control that was about to get the focus that it lost it
    // when a handler moves the focus back; such a control never had it.
    bool hasFocus_ = false;
};

class QtEditPort : public QtPort {
public:
    explicit QtEditPort(TEdit& edit);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void Restyle() override;
    void SetRefused(const std::string& why) override;
    bool RefusalIsHeard() const override;

private:
    bool refusalHeard_ = false;
};
