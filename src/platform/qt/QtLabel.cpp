/*
 * Shows a label's caption and font in a QLabel and reports the size its text needs.
 */
#include "QtLabel.h"

#include <QLabel>

#include "QtText.h"

QtLabelPort::QtLabelPort(TLabel& label) : QtPort(label, new QLabel(ParentWidget(label)))
{
    Restyle();
    SetCaption(label.Caption());
}

void QtLabelPort::SetCaption(const std::string& caption) { static_cast<QLabel*>(Widget())->setText(ToQString(caption)); }

std::optional<TPoint> QtLabelPort::PreferredSize() const
{
    // The hint follows the current text and font, not the bounds given to the widget.
    const QSize size = Widget()->sizeHint();
    return TPoint{size.width(), size.height()};
}

void QtLabelPort::Restyle()
{
    QtPort::Restyle();
    SetTextColor(*Widget(), QPalette::WindowText, control_.Font.Color);
}
