/*
 * Paints a group box with a faint rounded frame of its own below the caption, then has the Qt
 * style draw the rest.
 */
#include "TGroupBox.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

#include <algorithm>

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);

    // Below the caption, where the style places its own frame.
    constexpr int captionGap = 4;
    const int captionHeight = std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                                       option.fontMetrics.height());
    const QRect frame = option.rect.adjusted(0, captionHeight + captionGap, 0, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x75, 0x75, 0x75, 50));
    painter.setBrush(QColor(0, 0, 0, 3));
    // Half a pixel inwards puts the one-pixel pen on pixel centres; otherwise antialiasing would
    // smear the straight edges over two rows.
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.restore();

    // Otherwise the style would draw its own frame as well.
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}
