/*
 * Carries a control's state to the Qt widget behind it. The constructor takes over the widget and
 * copies name, geometry, accessibility texts and focus policy; later changes arrive through the
 * setters. It leaves the font to Restyle, which it does not call.
 */
#include "QtPort.h"

#include "Fonts.h"

#include <QFont>
#include <QString>

QtPort::QtPort(TControl& control, QWidget* widget) : control_(control), widget_(widget)
{
    widget->setObjectName(QString::fromStdString(control.Name));
    widget->setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    if (!control.AccessibleName.empty()) widget->setAccessibleName(QString::fromStdString(control.AccessibleName));
    if (!control.AccessibleDescription().empty())
        widget->setAccessibleDescription(QString::fromStdString(control.AccessibleDescription()));
    // A negative TabOrder takes the control out of both tab and click focus; the form's window is
    // exempt.
    if (control.TabOrder < 0 && control.Kind() != ControlKind::Form) widget->setFocusPolicy(Qt::NoFocus);
}

// The QPointer turns null if a Qt parent has already deleted this widget, and deleting null does
// nothing.
QtPort::~QtPort() { delete widget_; }

void QtPort::SetBounds(const TRect& bounds)
{
    widget_->setGeometry(bounds.Left, bounds.Top, static_cast<int>(bounds.Width()), static_cast<int>(bounds.Height()));
}

void QtPort::SetFocus()
{
    // A hidden window cannot take the focus; the request is dropped there.
    if (widget_->window()->isVisible()) widget_->setFocus(Qt::OtherFocusReason);
}

void QtPort::SetAccessibleDescription(const std::string& description)
{
    // The toolkit tells assistive technology of the change itself.
    widget_->setAccessibleDescription(QString::fromStdString(description));
}

void QtPort::Restyle() { widget_->setFont(ToQFont(control_.Font)); }

QWidget* NativeWidget(const TControl& control)
{
    // The cast gives null for a control without a port as well as for a port of another kind.
    const auto* port = dynamic_cast<const QtPort*>(control.Port());
    return port ? port->Widget() : nullptr;
}

// Without a parent port this is null, and a widget made with it becomes a window of its own, so
// parents need their ports first.
QWidget* ParentWidget(const TControl& control) { return control.Parent() ? NativeWidget(*control.Parent()) : nullptr; }

QFont ToQFont(const TFont& font)
{
    QFont qfont = FormFont(QString::fromStdString(font.Name), font.Size());
    qfont.setBold((font.Style & fsBold) != 0);
    qfont.setItalic((font.Style & fsItalic) != 0);
    qfont.setUnderline((font.Style & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return qfont;
}

QColor ToQColor(TColor color) { return QColor::fromRgb(ToPixel(color)); }
