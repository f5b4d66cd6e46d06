/*
 * Plain bundle of line-drawing settings, by default a solid black line of width 1.
 */
#pragma once

#include "Graphics.h"

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};
