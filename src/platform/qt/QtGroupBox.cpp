#include "QtGroupBox.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

#include <algorithm>

#include "QtText.h"

QtGroupBoxPort::QtGroupBoxPort(TGroupBox& box) : QtPort(box, new QtGroupBoxWidget(ParentWidget(box)))
{
    SetCaption(box.Caption());
    Restyle();
}

void QtGroupBoxPort::SetCaption(const std::string& caption)
{
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(caption));
}

void QtGroupBoxPort::Restyle()
{
    QtPort::Restyle();
    SetTextColor(*Widget(), QPalette::WindowText, control_.Font.Color);
}

void QtGroupBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);

    // Below the caption, where the style places its own frame.
    constexpr int captionGap = 4;
    const int captionHeight = std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                                       option.fontMetrics.height());
    const QRect frame = option.rect.adjusted(0, captionHeight + captionGap, 0, 0);
    // Plain spans rather than an antialiased path: the box is repainted under
    // every child that changes. The corner pixels stay out, which rounds the
    // corners as the style's frame does.
    const QColor line(0x75, 0x75, 0x75, 50), inside(0, 0, 0, 3);
    const int l = frame.left(), t = frame.top(), r = frame.right(), b = frame.bottom();
    painter.fillRect(QRect(QPoint(l + 1, t), QPoint(r - 1, t)), line);
    painter.fillRect(QRect(QPoint(l + 1, b), QPoint(r - 1, b)), line);
    painter.fillRect(QRect(QPoint(l, t + 1), QPoint(l, b - 1)), line);
    painter.fillRect(QRect(QPoint(r, t + 1), QPoint(r, b - 1)), line);
    painter.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(r - 1, b - 1)), inside);

    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}
