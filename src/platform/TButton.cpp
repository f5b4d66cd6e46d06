#include "TButton.h"

#include <QKeyEvent>

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad comes with the keypad modifier; it counts the same.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
