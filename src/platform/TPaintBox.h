#pragma once

#include "TCanvas.h"
#include "TControl.h"

// A control without a picture of its own in the original toolkit; here it
// shows its canvas's pixels, so a repaint never loses what was drawn. The
// canvas can be drawn on only once the control has been shown.
class TPaintBox : public TControl {
public:
    TPaintBox();

    TCanvas* Canvas() { return &canvas_; }

    TMouseMoveEvent OnMouseMove;

    // Called by the backend.
    void MouseMove(TShiftState shift, int32_t x, int32_t y);
    void Shown();
    // The window system asked for a repaint of something the canvas did not
    // change: the control's font and colour go to the canvas (a clear brush
    // becomes solid by that), as on the original surface.
    void RepaintedBySystem();

protected:
    void BoundsChanged() override;

private:
    TCanvas canvas_;
    bool shown_ = false;
};
