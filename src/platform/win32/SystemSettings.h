#pragma once

#include "Graphics.h"

// The user's settings that the window follows while it runs.

// The decimal symbol of the user's regional settings, through the core's
// rule, into the number text and input.
void ReadDecimalSeparator();

// Whether high contrast is on; read again with ReadHighContrast, which says
// whether it changed.
bool HighContrast();
bool ReadHighContrast();

// The colour a text of this colour is written in now: the program's own, or
// its stronger one (Contrast.h) where high contrast is on.
TColor ContrastTextColor(TColor color);
