#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>

#include "TCanvas.h"

// A control without a picture of its own in the original toolkit; here it
// shows its canvas's image, so a repaint never loses what was drawn. The
// canvas can be drawn on only once the control has been shown.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas* Canvas() { return &canvas_; }

    // The control's own font and colour, which a repaint puts on the canvas.
    TFont Font;
    TColor Color = clWhite;

    std::function<void(int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the pointer is, with the fraction that a scale factor above 1
    // gives it; the toolkit rounds the position it hands to the widget.
    QPointF PointerPosition(const QMouseEvent& event) const;
    static QPoint PixelOf(QPointF position);
    void ReportMove(QPointF position);

    TCanvas canvas_;
    // What our own drawing asked to be shown; a paint of anything else is a
    // repaint by the window system.
    QRegion drawn_;
    bool shown_ = false;
    // The last pointer position over the top-level window, unrounded, in
    // this control's logical pixels.
    QPointF pointer_;
    bool pointerKnown_ = false;
};
