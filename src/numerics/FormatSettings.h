#pragma once

// The decimal separator that numbers are written and read with. The window
// sets it from the user's regional settings at start and on every change.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
