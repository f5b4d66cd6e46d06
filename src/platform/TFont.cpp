/*
 * Converts font sizes between points, 72 to the inch, and pixels, using one resolution shared by
 * all fonts.
 */
#include "TFont.h"

#include <cstdlib>

namespace {

int g_pixelsPerInch = 96;

// numerator / denominator rounded to the nearest integer, halves away from zero.
int DivideRounded(long long numerator, long long denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const long long n = std::llabs(numerator), d = std::llabs(denominator);
    // Adds half the divisor before dividing: 5 / 2 becomes (10 + 2) / 4 = 3.
    const long long q = (2 * n + d) / (2 * d);
    return static_cast<int>(negative ? -q : q);
}

}  // namespace

int ScreenPixelsPerInch() { return g_pixelsPerInch; }
void SetScreenPixelsPerInch(int dpi) { g_pixelsPerInch = dpi > 0 ? dpi : 96; }

int TFont::Size() const { return DivideRounded(-static_cast<long long>(height_) * 72, g_pixelsPerInch); }

void TFont::SetSize(int points)
{
    // At 96 per inch, 8 points give 768 / 72 = 10.67, so height -11; Size turns that into 792 / 96
    // = 8.25, so 8.
    height_ = -DivideRounded(static_cast<long long>(points) * g_pixelsPerInch, 72);
}
