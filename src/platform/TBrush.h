#pragma once

#include "Graphics.h"

// The brush's colour and style are coupled: a colour set while the style is
// clear makes the brush solid, and a clear style makes the colour white.
class TBrush {
public:
    TColor Color() const { return color_; }
    TBrushStyle Style() const { return style_; }

    void SetColor(TColor color)
    {
        color_ = color;
        if (style_ == bsClear) style_ = bsSolid;
    }
    void SetStyle(TBrushStyle style)
    {
        style_ = style;
        if (style == bsClear) color_ = clWhite;
    }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};
