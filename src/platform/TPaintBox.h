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

private:
    TCanvas canvas_;
    // What our own drawing asked to be shown; a paint of anything else is a
    // repaint by the window system.
    QRegion drawn_;
    bool shown_ = false;
};
