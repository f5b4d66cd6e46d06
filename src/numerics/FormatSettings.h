#pragma once

// The decimal separator that numbers are written and read with. The window
// sets it from the user's regional settings at start and on every change.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator for the system's decimal symbol (UTF-8): the symbol itself
// where it is one printable ASCII character, "." otherwise (the number text
// and input work on single bytes).
char SeparatorForDecimalSymbol(const char* symbol);
