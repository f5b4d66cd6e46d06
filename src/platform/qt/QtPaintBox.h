#pragma once

#include <QRegion>
#include <QWidget>

#include "QtPort.h"
#include "TPaintBox.h"

// Shows a paint box's canvas and reports the pointer over it.
class QtPaintBoxWidget : public QWidget {
    Q_OBJECT
public:
    QtPaintBoxWidget(TPaintBox& box, QWidget* parent);

    // What our own drawing asked to be shown.
    void ShowDrawn(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the pointer is, with the fraction that a scale factor above 1
    // gives it; the toolkit rounds the position it hands to the widget.
    QPointF PointerPosition(const QMouseEvent& event) const;
    static QPoint PixelOf(QPointF position);
    void ReportMove(QPointF position);

    TPaintBox& box_;
    // What our own drawing asked to be shown; a paint of anything else is a
    // repaint by the window system.
    QRegion drawn_;
    // The last pointer position over the top-level window, unrounded, in
    // this control's logical pixels.
    QPointF pointer_;
    bool pointerKnown_ = false;
    // The window's last move was over the plot and reported from there.
    bool reported_ = false;
};

class QtPaintBoxPort : public QtPort {
public:
    explicit QtPaintBoxPort(TPaintBox& box);
    void Invalidate(const TRect& rect) override;
};
