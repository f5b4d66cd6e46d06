#pragma once

#include <QPushButton>

#include "QtPort.h"
#include "TButton.h"

// Enter on the keypad, and Return, press a focused button as Space does.
class QtButtonWidget : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class QtButtonPort : public QtPort {
public:
    explicit QtButtonPort(TButton& button);
    void SetCaption(const std::string& caption) override;
    void Restyle() override;
};
