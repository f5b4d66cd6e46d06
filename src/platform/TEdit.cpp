#include "TEdit.h"

#include <QApplication>
#include <QFocusEvent>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::SetFocus()
{
    // A hidden window cannot take the focus; the request is dropped there.
    if (window()->isVisible()) setFocus(Qt::OtherFocusReason);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    hasFocus_ = true;
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;  // the field keeps the focus within its window
    if (!hasFocus_) return;
    hasFocus_ = false;
    QWidget* next = QApplication::focusWidget();
    if (next == this || !next || next->window() != window()) return;
    if (OnExit) OnExit();
}
