#include "TPaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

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
    // The window's own mouse events still carry the fraction of a position
    // between logical pixels; installing twice is harmless.
    if (QWindow* window = this->window()->windowHandle()) window->installEventFilter(this);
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

bool TPaintBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<const QMouseEvent*>(event);
        const QPoint offset = mapTo(window(), QPoint(0, 0));
        pointer_ = move->position() - QPointF(offset);
        pointerKnown_ = true;
        // A device pixel of the plot's last column or row can round to a
        // logical position beyond it, and the toolkit then hands the move to
        // the form: the plot hears of it here. (With a button held, the
        // widget that took the press has the pointer, as ever.)
        const QPoint rounded = move->position().toPoint() - offset;
        if (move->buttons() == Qt::NoButton && !QWidget::mouseGrabber() && isVisible() &&
            rect().contains(PixelOf(pointer_)) && !rect().contains(rounded))
            ReportMove(pointer_);
    }
    return QWidget::eventFilter(watched, event);
}

QPoint TPaintBox::PixelOf(QPointF position)
{
    // At a scale factor above 1 a plot pixel is a block of device pixels
    // whose positions have fractions; each belongs to the pixel it lies in.
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

void TPaintBox::ReportMove(QPointF position)
{
    const QPoint pixel = PixelOf(position);
    if (OnMouseMove) OnMouseMove(pixel.x(), pixel.y());
}

QPointF TPaintBox::PointerPosition(const QMouseEvent& event) const
{
    // The widget's event comes from the window's last one, its position
    // rounded to whole logical pixels on the way (at 2x, the lower-right
    // device pixel of a plot pixel would read the next one); the window's
    // keeps the fraction. An event that did not come that way (sent to the
    // widget itself) is taken as it is.
    const QPointF rounded = event.position();
    if (pointerKnown_ && std::abs(pointer_.x() - rounded.x()) <= 0.5 && std::abs(pointer_.y() - rounded.y()) <= 0.5)
        return pointer_;
    return rounded;
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF precise = PointerPosition(*event);
    // The pointer on a neighbour's device pixel that rounds onto the plot's
    // first column or row is not over the plot.
    if (rect().contains(event->position().toPoint()) && !rect().contains(PixelOf(precise))) return;
    ReportMove(precise);
}
