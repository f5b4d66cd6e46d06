/*
 * One file-wide variable holds the separator, '.' until it is set; choosing one from a symbol does
 * not store it.
 */
#include "FormatSettings.h"

namespace {
char g_decimalSeparator = '.';
}

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }

char SeparatorForDecimalSymbol(const char* symbol)
{
    if (symbol && symbol[0] > 0x20 && symbol[0] < 0x7F && symbol[1] == '\0') return symbol[0];
    return '.';
}
