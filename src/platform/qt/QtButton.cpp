/*
 * Ties a TButton to a native push button: caption and text colour go down to the widget, and its
 * clicked signal comes back as the control's Click().
 */
#include "QtButton.h"

#include <QKeyEvent>

#include "QtText.h"

void QtButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad comes with the keypad modifier; it counts the same.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        click();
        return;
    }
    // Enter with a modifier such as Ctrl goes this way too, as do Space and all other keys.
    QPushButton::keyPressEvent(event);
}

QtButtonPort::QtButtonPort(TButton& button) : QtPort(button, new QtButtonWidget(ParentWidget(button)))
{
    SetCaption(button.Caption());
    Restyle();
    // The button is captured by reference, so it must outlive the widget's last click.
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, Widget(), [&button] { button.Click(); });
}

void QtButtonPort::SetCaption(const std::string& caption)
{
    static_cast<QPushButton*>(Widget())->setText(ToQString(caption));
}

void QtButtonPort::Restyle()
{
    QtPort::Restyle();
    SetTextColor(*Widget(), QPalette::ButtonText, control_.Font.Color);
}
