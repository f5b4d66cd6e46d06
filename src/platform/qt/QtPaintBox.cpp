#include "QtPaintBox.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {

// To assistive technology the plot is an image (with its description), not
// an empty filler as a plain widget would be.
QAccessibleInterface* PlotAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QtPaintBoxWidget") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

QtPaintBoxWidget::QtPaintBoxWidget(TPaintBox& box, QWidget* parent) : QWidget(parent), box_(box)
{
    static const bool installed = (QAccessible::installFactory(PlotAccessible), true);
    (void)installed;
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtPaintBoxWidget::ShowDrawn(const QRect& rect)
{
    drawn_ += rect;
    update(rect);
}

void QtPaintBoxWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's own mouse events still carry the fraction of a position
    // between logical pixels; installing twice is harmless.
    if (QWindow* window = this->window()->windowHandle()) window->installEventFilter(this);
    box_.Shown();
}

void QtPaintBoxWidget::paintEvent(QPaintEvent* event)
{
    if (!(event->region() - drawn_).isEmpty()) box_.RepaintedBySystem();
    drawn_ -= event->region();
    const TCanvas& canvas = *box_.Canvas();
    // The canvas's own pixels, shown without a copy.
    const QImage image(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                       static_cast<qsizetype>(canvas.Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
}

bool QtPaintBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<const QMouseEvent*>(event);
        const QPoint offset = mapTo(window(), QPoint(0, 0));
        pointer_ = move->position() - QPointF(offset);
        pointerKnown_ = true;
        // Every move over the plot is reported from here, where the position
        // keeps its fraction: the widget's own event may never come (a device
        // pixel of the last column or row can round beyond the plot, and
        // Qt 6.8 hands the widget no move whose rounded position is the last
        // one's). With a button held, the widget that took the press has the
        // pointer, as ever.
        reported_ = move->buttons() == Qt::NoButton && !QWidget::mouseGrabber() && isVisible() &&
                    rect().contains(PixelOf(pointer_));
        if (reported_) ReportMove(pointer_);
    }
    return QWidget::eventFilter(watched, event);
}

QPoint QtPaintBoxWidget::PixelOf(QPointF position)
{
    // At a scale factor above 1 a plot pixel is a block of device pixels
    // whose positions have fractions; each belongs to the pixel it lies in.
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

void QtPaintBoxWidget::ReportMove(QPointF position)
{
    const QPoint pixel = PixelOf(position);
    box_.MouseMove(0, pixel.x(), pixel.y());
}

QPointF QtPaintBoxWidget::PointerPosition(const QMouseEvent& event) const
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

void QtPaintBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF precise = PointerPosition(*event);
    // The window's event that this one comes from was reported already.
    if (reported_ && precise == pointer_ && event->buttons() == Qt::NoButton) {
        reported_ = false;
        return;
    }
    // The pointer on a neighbour's device pixel that rounds onto the plot's
    // first column or row is not over the plot.
    if (rect().contains(event->position().toPoint()) && !rect().contains(PixelOf(precise))) return;
    ReportMove(precise);
}

QtPaintBoxPort::QtPaintBoxPort(TPaintBox& box) : QtPort(box, new QtPaintBoxWidget(box, ParentWidget(box))) {}

void QtPaintBoxPort::Invalidate(const TRect& r)
{
    static_cast<QtPaintBoxWidget*>(Widget())->ShowDrawn(
        QRect(r.Left, r.Top, static_cast<int>(r.Width()), static_cast<int>(r.Height())));
}
