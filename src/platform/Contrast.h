#pragma once

#include <span>

#include "Graphics.h"

// The colours a text takes where the user asks for more contrast, one rule
// for every backend (the page's CSS is made from it too): red on the
// panel's light blue ("Mausposition", "Iteriere") is 3.3:1, dark red 6.3:1.
struct StrongerColor {
    TColor color, stronger;
};
std::span<const StrongerColor> StrongerColors();

// The colour a text of this colour is written in where more contrast is
// asked for: its stronger one, or itself.
TColor WithMoreContrast(TColor color);
