/*
 * Links a TForm to its Qt window in both directions. The widget hands paint, resize and show
 * events to the form after Qt's own handling; the port carries caption, bounds, colour and tab
 * order back to the widget. ControlsCreated needs the children's widgets, so their ports must
 * exist by then.
 */
#include "QtForm.h"

#include <QPalette>

#include "Accessibility.h"
#include "QtText.h"

void QtFormWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    form_.Paint();
}

void QtFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.Resized(width(), height());
}

void QtFormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window opens with the focus on its first tab stop.
    if (firstShow_)
        if (TControl* first = form_.FirstFocus())
            if (QWidget* widget = NativeWidget(*first)) widget->setFocus(Qt::ActiveWindowFocusReason);
    // Cleared even when no stop was found, so a later show leaves the focus alone.
    firstShow_ = false;
}

QtFormPort::QtFormPort(TForm& form) : QtPort(form, new QtFormWidget(form)), form_(form)
{
    SetCaption(form.Caption());
    SetBounds(form.BoundsRect());
    Restyle();
}

void QtFormPort::SetCaption(const std::string& caption) { Widget()->setWindowTitle(QString::fromStdString(caption)); }

void QtFormPort::Announce(const std::string& text) { AnnounceFrom(*Widget(), ToQString(text)); }

void QtFormPort::SetBounds(const TRect& bounds)
{
    // The client area's size; where the window stands is the window
    // system's choice until the program places it.
    const QSize size(static_cast<int>(bounds.Width()), static_cast<int>(bounds.Height()));
    // setFixedSize makes minimum and maximum equal, so the user cannot resize a bsSingle form.
    if (form_.BorderStyle == bsSingle) {
        if (Widget()->minimumSize() != size || Widget()->maximumSize() != size) Widget()->setFixedSize(size);
    } else if (Widget()->size() != size) {
        Widget()->resize(size);
    }
}

void QtFormPort::Restyle()
{
    QtPort::Restyle();
    if (form_.Color == clBtnFace) return;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(form_.Color));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(true);
}

void QtFormPort::ControlsCreated()
{
    const auto stops = form_.TabStops();
    // Links neighbours in pairs: stops A, B, C give A to B, then B to C. With fewer than two stops
    // nothing is linked.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(NativeWidget(*stops[i - 1]), NativeWidget(*stops[i]));
}

void QtFormPort::Show() { Widget()->show(); }
