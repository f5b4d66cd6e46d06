#pragma once

#include <QPushButton>

// A push button clicked by mouse, by Space, and by Enter (either one) while it
// has the focus.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
