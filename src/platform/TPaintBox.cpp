/*
 * Joins a canvas to a control: changes to the image invalidate the port, and new bounds resize the
 * canvas.
 */
#include "TPaintBox.h"

#include "Application.h"

TPaintBox::TPaintBox() : TControl(ControlKind::PaintBox), canvas_(0, 0)
{
    Color = clWhite;
    canvas_.SetDamageListener([this](const TRect& r) {
        if (Port()) Port()->Invalidate(r);
    });
}

void TPaintBox::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (!Handling()) return;
    Dispatch([=, this] {
        if (OnMouseMove) OnMouseMove(this, shift, x, y);
    });
}

void TPaintBox::Shown()
{
    shown_ = true;
    canvas_.SetClipRect({0, 0, canvas_.Width(), canvas_.Height()});
}

void TPaintBox::BoundsChanged()
{
    canvas_.Resize(Width(), Height());
    // Resizing only shrinks the clip, so a larger box needs it set again; before the first showing
    // it stays empty.
    if (shown_) canvas_.SetClipRect({0, 0, Width(), Height()});
}

void TPaintBox::RepaintedBySystem()
{
    canvas_.Font = Font;
    canvas_.Brush.SetColor(Color);
}
