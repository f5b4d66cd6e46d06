#include "TPaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas_(0, 0)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetDamageListener([this](const TRect& r) {
        const QRect rect(r.Left, r.Top, r.Width(), r.Height());
        drawn_ += rect;
        update(rect);
    });
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    canvas_.Resize(width(), height());
    if (shown_) canvas_.SetClipRect({0, 0, width(), height()});
}

void TPaintBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shown_ = true;
    canvas_.SetClipRect({0, 0, width(), height()});
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    // A repaint by the window system hands the control's font and colour to
    // the canvas (a clear brush becomes solid by that), as on the original
    // surface; showing what was just drawn is no such repaint.
    if (!(event->region() - drawn_).isEmpty()) {
        canvas_.Font = Font;
        canvas_.Brush.SetColor(Color);
    }
    drawn_ -= event->region();
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.Image(), event->rect());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    // At a scale factor above 1 a plot pixel is a block of device pixels
    // whose positions have fractions; each belongs to the pixel it lies in.
    const QPointF p = event->position();
    if (OnMouseMove) OnMouseMove(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}
