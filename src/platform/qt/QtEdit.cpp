#include "QtEdit.h"

#include <limits>

#include <QApplication>
#include <QFocusEvent>

#include "Accessibility.h"
#include "QtText.h"

void QtEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    hasFocus_ = true;
}

void QtEditWidget::focusOutEvent(QFocusEvent* event)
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
    edit_.DoExit();
}

QtEditPort::QtEditPort(TEdit& edit) : QtPort(edit, new QtEditWidget(edit, ParentWidget(edit)))
{
    auto* field = static_cast<QLineEdit*>(Widget());
    // The fields take text of any length (the toolkit stops at 32767
    // characters otherwise); a text too long for a number is refused when
    // the field is left, as any other.
    field->setMaxLength(std::numeric_limits<int>::max());
    // The text the description gave, before there was a native field.
    field->setText(ToQString(edit.Text()));
    Restyle();
}

std::string QtEditPort::Text() const { return ToStdString(static_cast<QLineEdit*>(Widget())->text()); }

// Setting the text from code runs no handler: exits fire on focus moves only.
void QtEditPort::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQString(text)); }

// Qt has no state for a refused entry: the field's description says it.
// Where its change is heard, a new refusal needs no announcement; a text
// refused again changes nothing (Qt would send the same description again,
// which Orca 48 drops and Orca 43 would speak again), and is announced.
void QtEditPort::SetRefused(const std::string& why)
{
    const QString reason = ToQString(why);
    refusalHeard_ = false;
    if (Widget()->accessibleDescription() == reason) return;
    Widget()->setAccessibleDescription(reason);
    refusalHeard_ = !reason.isEmpty() && DescriptionChangeIsHeard();
}

bool QtEditPort::RefusalIsHeard() const { return refusalHeard_; }

void QtEditPort::Restyle()
{
    QtPort::Restyle();
    SetTextColor(*Widget(), QPalette::Text, control_.Font.Color);
}
